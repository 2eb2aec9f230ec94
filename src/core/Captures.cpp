/*
 * Helpers for the screenshot gallery that need no window: where captures live, how a file's type
 * maps to an icon and a format name, the texts shown and printed, and which picture formats are
 * recognised from a file's opening bytes. formatOf and readerName work as a pair, the name being
 * the format a reader is asked to decode.
 */
#include "core/Captures.h"

#include "core/Paths.h"

#include <QDir>

namespace Captures
{

QString pattern()
{
    return QStringLiteral("*.jpg;*.gif;*.bmp;*.png");
}

QString folder(const QString &stored)
{
    // A blank or whitespace-only stored value falls back to the default folder; a stored path goes
    // through Paths::fromData before the relative-or-absolute test.
    if (stored.trimmed().isEmpty())
        return Paths::inProgram(QStringLiteral("roms/data/screenshots"));
    const QString path = Paths::fromData(stored.trimmed());
    return QDir::cleanPath(QDir::isRelativePath(path) ? Paths::inProgram(path) : path);
}

QString type(const QString &fileName)
{
    return Paths::typeWord(fileName).toLower();
}

QString iconKey(const QString &type)
{
    // Only a type that formatName knows keeps its own icon, so "jpeg" gets UnknownIcon while "jpg"
    // does not.
    return formatName(type).isEmpty() ? QString::fromLatin1(UnknownIcon) : type;
}

QString formatName(const QString &type)
{
    if (type == u"jpg")
        return QStringLiteral("JPEG BitMap");
    if (type == u"gif")
        return QStringLiteral("Graphic Interchange Format");
    if (type == u"bmp")
        return QStringLiteral("BitMaP");
    if (type == u"png")
        return QStringLiteral("Portable Network Graphics");
    return QString();
}

QString dimensionsText(int width, int height)
{
    return QString::number(width) + u'x' + QString::number(height) + QString::fromUtf8(" p\xC3\xADxels");
}

QString pngDimensionsText()
{
    return QString::fromUtf8("\xC2\xBFUh?");
}

QString sizeText(qint64 bytes)
{
    // Integer division drops the remainder: 999 bytes show as 0KB and 1999 as 1KB.
    return QString::number(bytes / 1000) + QStringLiteral("KB");
}

namespace
{

// The language texts end in ":" and the reader trims them: the blank before what follows is ours.
QString leadIn(const QString &text)
{
    // An empty text stays empty, so no stray blank starts the line.
    return text.isEmpty() || text.endsWith(u' ') ? text : text + u' ';
}

} // namespace

QString printQuestion(const QString &printing, const QString &fileName)
{
    return leadIn(printing) + fileName + QString::fromUtf8(". \xC2\xBFOK?");
}

QString printedLine(const QString &galleryTitle, const QString &printed1, const QString &fileName,
                    const QString &printed2, const QDate &date, const QLocale &locale)
{
    return galleryTitle + u'[' + leadIn(printed1) + fileName + u' ' + printed2 + u' ' +
           locale.toString(date, QLocale::ShortFormat) + u']';
}

namespace
{

quint32 le32(const QByteArray &b, int at)
{
    // Reads four bytes from `at` as a little-endian value; each byte goes through quint8 first so
    // a high byte does not sign-extend.
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}

// "BM" alone starts plenty of text files: the info header's size must be one
// a bitmap really has.
bool isBmp(const QByteArray &head)
{
    // The HeadSize check makes sure bytes 14 to 17 exist before le32 reads them.
    if (head.size() < HeadSize || !head.startsWith("BM"))
        return false;
    switch (le32(head, 14)) {
    case 12:
    case 16:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124:
        return true;
    default:
        return false;
    }
}

} // namespace

Format formatOf(const QByteArray &head)
{
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return Format::Gif;
    if (head.startsWith("\xFF\xD8\xFF"))
        return Format::Jpeg;
    if (isBmp(head))
        return Format::Bmp;
    // PNG, any other start and a head shorter than the signatures all give None.
    return Format::None;
}

QByteArray readerName(Format format)
{
    switch (format) {
    case Format::Bmp:
        return "bmp";
    case Format::Gif:
        return "gif";
    case Format::Jpeg:
        return "jpeg";
    case Format::None:
        break;
    }
    return QByteArray();
}

} // namespace Captures
