#pragma once

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>

/// The rules of the screenshot gallery that need no window: capture types,
/// the texts of its data panel and of its printed line, and which pictures
/// it may decode.
namespace Captures
{

/// The file pattern of the screenshot folder's list.
QString pattern();

/// The screenshot folder: the stored `Capturas` value (with or without a
/// trailing separator; a relative one is taken under the program folder), or
/// "roms/data/screenshots" of the program folder when none is stored.
QString folder(const QString &stored);

/// The type of a capture: its file name's text after the first dot up to the
/// next dot or the end, in lower case.
QString type(const QString &fileName);

/// The icon key of a type: the type itself for the four known ones, else
/// UnknownIcon.
QString iconKey(const QString &type);
inline constexpr char UnknownIcon[] = "unknown";

/// "JPEG BitMap", ...; empty for a type outside the four.
QString formatName(const QString &type);

/// Width, "x", height and the word for pixels, as "240x160 pixels" with an accent on the i.
QString dimensionsText(int width, int height);
/// What a PNG capture shows instead of its dimensions: "Uh?" after an inverted question mark.
QString pngDimensionsText();

/// Whole thousands of bytes followed by "KB": 12345 bytes give "12KB".
QString sizeText(qint64 bytes);

/// The print question: the language text, a blank, the file name and ". OK?" (inverted mark before OK).
QString printQuestion(const QString &printing, const QString &fileName);

/// The printed line: "<title>[<printed1> <file> <printed2> <date>]", the date
/// in the locale's short form.
QString printedLine(const QString &galleryTitle, const QString &printed1, const QString &fileName,
                    const QString &printed2, const QDate &date, const QLocale &locale = QLocale());

/// The picture formats the gallery decodes, as their content shows them.
enum class Format { None, Bmp, Gif, Jpeg };

/// The format of a picture by its first bytes (at least HeadSize of them
/// when the file has that many); None for anything else, PNG included.
Format formatOf(const QByteArray &head);
inline constexpr int HeadSize = 18;

/// The name a picture reader knows the format by ("bmp", "gif", "jpeg"); empty for None.
QByteArray readerName(Format format);

} // namespace Captures
