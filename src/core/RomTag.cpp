/*
 * Shows, adds, replaces and removes the tag line kept at the end of a ROM file. Reading goes
 * through readWindow and RomTagPlace, which find the line and its fields among the last bytes of
 * the file; showTag and showNoTag then fill Program::Shown and the view. Every write goes through
 * writeTag or RemoveROMTag in a fixed order: open an existing regular file, prepare and check the
 * fields, locate the current tag, choose where the image ends, check that the new end reads back
 * as exactly the new line, then write and sync, putting the old end back on failure. Each failure
 * comes back as a RomTagResult with a translated message.
 */
#include "core/RomTag.h"

#include "core/Codec.h"
#include "core/FailureText.h"
#include "core/FileWrite.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/RegularFile.h"
#include "core/RomTagCheck.h"
#include "core/RomTagPlace.h"
#include "core/RomTagView.h"
#include "core/ShownName.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace
{

using RomTagPlace::Place;
using RomTagPlace::Tail;

// The byte that ends each field of a line: the same U+00A7 character that checkField refuses
// inside a field.
constexpr char SectionSign = '\xA7';
// The number of bytes of AuthorMarkBytes that make up the author mark.
constexpr qsizetype AuthorMarkSize = 6;

// For example, format "GameBoy" with size 1500 gives "GameBoy [1500KB]".
QString formatText(const ShownTag &tag)
{
    return tag.RomTagFormat + QStringLiteral(" [") + QString::number(tag.RomTagSize) + QStringLiteral("KB]");
}

bool isZip(const QString &path)
{
    return Paths::romType(path) == 4;
}

void showTag(const QString &path, const RomTagPlace::Fields &f, RomTagView &view)
{
    ShownTag &tag = Program::Shown;
    tag.RomTagCompany = Codec::decode(f.company);
    tag.RomTagTitle = Codec::decode(f.title);
    tag.RomTagDate = Codec::decode(f.date);
    tag.RomTagInfo = Codec::decode(f.info);
    // The size is rounded to the nearest thousand, with a half going to the even count: 1,500,500
    // bytes give 1500, and 1,501,500 give 1502.
    tag.RomTagSize = qint32(RomTag::thousandsHalfEven(f.romLength));

    view.setGameAutor(tag.RomTagCompany);
    view.setGameDate(tag.RomTagDate);
    view.setGameTitle(tag.RomTagTitle);
    view.setGameInfo(tag.RomTagInfo);
    view.setEditID3Company(tag.RomTagCompany);
    view.setEditID3Title(tag.RomTagTitle);
    view.setEditID3Info(tag.RomTagInfo);

    tag.RomTagExt = Paths::typeWord(path);
    // guessSystem reads RomTagSize, so it must come after the size is set above.
    RomTag::guessSystem(tag, path);
    view.setGameFormat(formatText(tag));
}

void showNoTag(const QString &path, qint64 length, RomTagView &view)
{
    ShownTag &tag = Program::Shown;
    const QString notAvailable = LangText(QStringLiteral("globals"), QStringLiteral("nodisp"));
    view.setGameTitle(notAvailable);
    view.setGameAutor(QString());
    view.setEditID3Company(QString());
    view.setEditID3Title(QString());
    view.setEditID3Info(QString());
    view.setGameDate(QString());
    view.setGameInfo(notAvailable);

    // Rounded down here, unlike the tagged size.
    tag.RomTagSize = qint32(qMin<qint64>(length / 1000, std::numeric_limits<qint32>::max()));
    RomTag::guessSystem(tag, path);
    // This is set after guessSystem, so for any file but a ZIP the name's type word replaces the
    // extension that the size suggested.
    tag.RomTagExt = isZip(path) ? QStringLiteral(".zip") : Paths::typeWord(path);
    view.setGameFormat(formatText(tag));

    // The text fields are cleared last, so nothing of a previously shown tag stays in
    // Program::Shown.
    tag.RomTagCompany.clear();
    tag.RomTagDate.clear();
    tag.RomTagTitle.clear();
    tag.RomTagInfo.clear();
}

// Reads the end of a file for the display and the presence test: the window and
// nothing before it.
bool readWindow(const QString &path, Tail &tail, Place &place)
{
    QFile file;
    if (RegularFile::open(file, path) != RegularFile::Refusal::None)
        return false;
    // The window starts empty at the end of the file; reachBack then widens it back to Reach bytes
    // before the end.
    tail.length = file.size();
    tail.base = tail.length;
    if (!RomTagPlace::reachBack(file, tail, tail.length - RomTagPlace::Reach))
        return false;
    place = RomTagPlace::placeIn(tail.bytes, tail.base, tail.length);
    return true;
}

QString shownName(const QString &path)
{
    return ShownName::escaped(Paths::fileName(path));
}

// A field's caption without its colon, to name the field inside a sentence.
QString fieldName(const QString &caption, const char *english)
{
    // For example, "Company:" gives "Company"; a caption that is empty or only ":" falls back to
    // the English word.
    QString name = caption.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.isEmpty() ? QLatin1String(english) : name.trimmed();
}

std::function<void(const QString &)> &beforeOpen()
{
    // A function-local static, so the hook exists before any use; it stays empty until setHook
    // sets it.
    static std::function<void(const QString &)> hook;
    return hook;
}

RomTagResult gone(const QString &path)
{
    return RomTagResult::failure(
        RomTagResult::FileMissing,
        FailureText::orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("taggone")),
                               "The file %1 does not exist: it was deleted or moved. Nothing was written.")
            .arg(shownName(path)));
}

RomTagResult notAFile(const QString &path)
{
    return RomTagResult::failure(RomTagResult::NotWritable,
                                 FailureText::orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("tagnotfile")),
                                                        "%1 is not a file; no ROM.TAG was written.")
                                     .arg(shownName(path)));
}

RomTagResult openForWriting(const QString &path, QFile &file)
{
    // The path is checked before opening, so a missing path and a folder each get their own
    // message; the check after opening covers what was actually opened.
    const QFileInfo info(path);
    if (!info.exists())
        return gone(path);
    if (!info.isFile())
        return notAFile(path);
    file.setFileName(path);
    // The hook runs between the check and the open, the moment when the file can still be changed.
    if (beforeOpen())
        beforeOpen()(path);
    // Unbuffered: a write that fails must not leave bytes waiting in a buffer
    // that would make the rollback fail in turn. Never created: a ROM deleted
    // since the check must not come back as a file holding only a tag.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::ExistingOnly)) {
        // An open that failed because the file vanished in the meantime is reported as gone, not
        // as unwritable.
        if (!QFileInfo::exists(path))
            return gone(path);
        return RomTagResult::failure(
            RomTagResult::NotWritable,
            FailureText::orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("tagcantwrite")),
                                   "The file %1 cannot be written (%2). Nothing was written.")
                .arg(shownName(path), FailureText::reason(FileError::of(file))));
    }
    // A pipe or a device swapped in since the check would be waited on, or written.
    if (!RegularFile::isRegular(file)) {
        file.close();
        return notAFile(path);
    }
    return RomTagResult::success();
}

// Blanks the empty fields in place, as the callers expect to see them afterwards,
// then refuses what the line cannot carry.
RomTagResult prepareFields(QString &title, QString &company, const QString &date, QString &info)
{
    // Only company, title and info become a single space when empty; the date is checked below but
    // never blanked.
    for (QString *field : {&company, &title, &info}) {
        if (field->isEmpty())
            *field = QStringLiteral(" ");
    }
    // Each field is paired with its caption in the current language, so that a refusal can name
    // it.
    const std::pair<QString, const QString *> named[] = {
        {fieldName(LangText(QStringLiteral("MainMenu"), QStringLiteral("gamecompany")), "company"), &company},
        {fieldName(LangText(QStringLiteral("MainMenu"), QStringLiteral("gametitle")), "title"), &title},
        {fieldName(LangText(QStringLiteral("MainMenu"), QStringLiteral("gamedate")), "date"), &date},
        {fieldName(LangText(QStringLiteral("MainMenu"), QStringLiteral("gameinfo")), "info"), &info}};
    for (const auto &[name, text] : named) {
        // The readers know this one company with a section sign in it.
        if (text == &company && company == RomTag::AuthorMark())
            continue;
        // checkField refuses a section sign, an ending that would complete the marker, and any
        // character the code page lacks.
        const QString problem = RomTag::checkField(name, *text);
        if (!problem.isEmpty())
            return RomTagResult::failure(RomTagResult::BadField, problem);
    }
    // A company and title that together spell the author mark would read back shifted
    // in other programs, which know no second reading.
    const QByteArray probe = RomTag::buildLine(company, title, date, info, QStringLiteral("0"));
    // The probe, with "0" as its length, is read back past its marker as a reader would; the
    // fields fail when company or title come back different.
    const auto back = RomTagPlace::readFields(QByteArrayView(probe).sliced(RomTag::MarkerSize), false);
    if (!back || Codec::decode(back->company) != company || Codec::decode(back->title) != title)
        return RomTagResult::failure(
            RomTagResult::BadField,
            FailureText::orEnglish(
                LangText(QStringLiteral("Files"), QStringLiteral("tagreadsasmark")),
                "The company \"%1\" and the title \"%2\" together read as the mark \"%3\" and cannot be "
                "stored in the ROM.TAG. Nothing was written.")
                .arg(company, title, RomTag::AuthorMark()));
    return RomTagResult::success();
}

RomTagResult noTag(const QString &path)
{
    return RomTagResult::failure(
        RomTagResult::NoTag,
        FailureText::orEnglish(
            LangText(QStringLiteral("Files"), QStringLiteral("tagnone")),
            "Kestrix shows no ROM.TAG for %1, so there is none to change. The file was left as it was.")
            .arg(shownName(path)));
}

// Used when no tag is found in a file shorter than MinTaggedSize, where the display never looks
// for one.
RomTagResult shortFile(const QString &path, qint64 length)
{
    return RomTagResult::failure(
        RomTagResult::TooShort,
        FailureText::orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("tagshortfile")),
                               "%1 is %2 bytes long, and Kestrix shows a ROM.TAG only in a file of "
                               "%3 bytes or more: it shows none to change. The file was left as it was.")
            .arg(shownName(path))
            .arg(length)
            .arg(RomTag::MinTaggedSize));
}

// Used when the file as written would be shorter than MinTaggedSize, so the new tag could never be
// shown.
RomTagResult shortResult(const QString &path, qint64 length)
{
    return RomTagResult::failure(
        RomTagResult::TooShort,
        FailureText::orEnglish(
            LangText(QStringLiteral("Files"), QStringLiteral("tagshortresult")),
            "With this ROM.TAG, %1 would be %2 bytes long, and Kestrix shows a ROM.TAG only in a file of %3 "
            "bytes or more: it would never be shown. Nothing was written.")
            .arg(shownName(path))
            .arg(length)
            .arg(RomTag::MinTaggedSize));
}

// Used when checkCut finds a negative cut: data other than tag lines follows the tag.
RomTagResult notAtEnd(const QString &path)
{
    return RomTagResult::failure(
        RomTagResult::TagNotAtEnd,
        FailureText::orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("tagnotatend")),
                               "The ROM.TAG of %1 is not at the end of the file: other data "
                               "follows it, and Kestrix does not cut it. The file was left as "
                               "it was.")
            .arg(shownName(path)));
}

// Used when the new end would make the display find a line other than the one written, or find a
// tag after a removal.
RomTagResult otherMarker(const QString &path)
{
    return RomTagResult::failure(RomTagResult::OtherMarker,
                                 FailureText::orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("tagclash")),
                                                        "The end of %1 holds other data that reads as the start of a "
                                                        "ROM.TAG: after this change Kestrix would not show the file's "
                                                        "ROM.TAG as it is. The file was left as it was.")
                                     .arg(shownName(path)));
}

// The file's own error goes into the message as the reason.
RomTagResult readFailed(const QString &path, const QFile &file)
{
    return RomTagResult::failure(
        RomTagResult::ReadFailed,
        FailureText::orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("tagcantread")),
                               "The file %1 cannot be read (%2). Nothing was written.")
            .arg(shownName(path), FailureText::reason(FileError::of(file))));
}

// A line the display cannot find again is never written.
RomTagResult tooLong(const QString &path, const QByteArray &line)
{
    const QString text = FailureText::orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("tagtoolong")),
                                                "The tag of %1 would take %2 bytes, and only %3 fit: it could not be "
                                                "read back. Shorten the title or the info. Nothing was written.");
    return RomTagResult::failure(RomTagResult::TooLong,
                                 text.arg(shownName(path)).arg(line.size()).arg(RomTagCheck::MaxReadableLine));
}

RomTagResult writeFailed(const QString &path, const FileError &error)
{
    return RomTagResult::failure(
        RomTagResult::WriteFailed,
        FailureText::orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("tagwritefailed")),
                               "Writing the ROM.TAG of %1 failed (%2).")
            .arg(shownName(path), FailureText::reason(error)));
}

// Writes `line` at `at`, the end of the ROM image, over `previous` (the old
// tail); on failure puts `previous` back, so the file is as it was.
RomTagResult writeTail(const QString &path, QFile &file, qint64 at, const QByteArray &line, const QByteArray &previous)
{
    const bool placed = file.seek(at);
    // The resize drops whatever of the old tail lies past the new line; with an empty line it cuts
    // the file at `at`, which removes the tag.
    const bool written = placed && FileWrite::writeFully(file, line) && file.resize(at + line.size());
    // Bytes the disk could not keep are no tag written.
    const int unsynced = written ? FileWrite::sync(file) : 0;
    if (written && unsynced == 0)
        return RomTagResult::success();
    // The sync error is named when the write itself went through; otherwise the file's own error
    // is named.
    RomTagResult failed = writeFailed(path, unsynced != 0 ? FileError::fromCode(unsynced) : FileError::of(file));
    // Only the old bytes that were overwritten go back: that needs no room the file did
    // not have, where the whole old tail might not fit under a limit any more. After a
    // failed sync the file may have been cut shorter too: all of it goes back.
    const qint64 overwrittenBytes = placed ? qBound<qint64>(0, file.pos() - at, line.size()) : 0;
    // Example: a 100-byte line written over a 60-byte old tail that fails after 40 bytes puts back
    // only the first 40 old bytes, and the resize restores the length to at + 60.
    const QByteArray overwritten = written ? previous : previous.left(overwrittenBytes);
    // A failed restore is added to the message; the result keeps the WriteFailed kind.
    if (!(file.seek(at) && FileWrite::writeFully(file, overwritten) && file.resize(at + previous.size())))
        failed.message +=
            u' ' + FailureText::orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("tagnotrestored")),
                                          "Its old end could not be put back (%1).")
                       .arg(FailureText::reason(FileError::of(file)));
    return failed;
}

// What a writer may take away: the tag the display reads, and only when nothing but
// tag lines follows it.
RomTagResult checkCut(const QString &path, const Tail &tail, const Place &place)
{
    // Without a tag, the refusal depends on the length: a file too short for the display gets its
    // own message.
    if (!place.found())
        return tail.length < RomTag::MinTaggedSize ? shortFile(path, tail.length) : noTag(path);
    // A negative cut means bytes other than tag lines follow the tag.
    if (place.cut < 0)
        return notAtEnd(path);
    return RomTagResult::success();
}

// The file cut at `cut` with `line` written there must show exactly that line (no
// tag at all for an empty line): the user would otherwise see another tag, or none,
// after a write that reported success.
RomTagResult checkResult(const QString &path, QFile &file, Tail &tail, qint64 cut, const QByteArray &line)
{
    // An empty line (a removal) is exempt, since an untagged file of any length is fine. Example:
    // a cut of 1000 with a 70-byte line gives 1070, which is refused when MinTaggedSize is larger.
    if (!line.isEmpty() && cut + line.size() < RomTag::MinTaggedSize)
        return shortResult(path, cut + line.size());
    // The window must reach Reach bytes before the cut, so that `after` sees what the display will
    // read at the new end.
    if (!RomTagPlace::reachBack(file, tail, cut - RomTagPlace::Reach))
        return readFailed(path, file);
    const Place result = RomTagPlace::after(tail, cut, line);
    // After a removal no tag may be found at all; after a write the tag found must start at cut,
    // which means it is the new line itself.
    if (line.isEmpty() ? result.found() : result.at != cut)
        return otherMarker(path);
    return RomTagResult::success();
}

enum class Write { Append, Replace, Save };

// Shared by Append, Replace and Save. The field strings are in-out: prepareFields may set them to
// a space.
RomTagResult writeTag(const QString &path, QString &title, QString &company, QString &date, QString &info, Write how)
{
    QFile file;
    // The file is opened first, so a missing or non-regular file is reported before any message
    // about a field.
    RomTagResult r = openForWriting(path, file);
    if (!r)
        return r;
    r = prepareFields(title, company, date, info);
    if (!r)
        return r;
    Tail tail;
    Place place;
    if (!RomTagPlace::locate(file, tail, place))
        return readFailed(path, file);
    // Append puts the line after everything in the file, and stores the file's whole length as the
    // ROM length.
    qint64 cut = tail.length;
    QString length = QString::number(cut);
    // Save replaces a tag when the display finds one and appends otherwise; Replace refuses when
    // there is none.
    if (how == Write::Replace || (how == Write::Save && place.found())) {
        r = checkCut(path, tail, place);
        if (!r)
            return r;
        cut = place.cut;
        // The stored length stays as it was written, unless it disagrees with where the image ends.
        if (place.fields.romLength == cut)
            length = QString::fromLatin1(place.fields.lengthText);
        else
            length = QString::number(cut);
    }
    const QByteArray line = RomTag::buildLine(company, title, date, info, length);
    // Measured on the encoded bytes, with the marker and CR LF included.
    if (line.size() > RomTagCheck::MaxReadableLine)
        return tooLong(path, line);
    r = checkResult(path, file, tail, cut, line);
    if (!r)
        return r;
    // The old tail from cut to the end. checkResult has widened the window to before cut, so
    // tail.bytes covers all of it.
    return writeTail(path, file, cut, line, tail.bytes.mid(cut - tail.base));
}

} // namespace

namespace RomTag
{

QString AuthorMark()
{
    // Decoded on each call from the raw bytes, so it compares directly with decoded field text.
    return Codec::decode(QByteArrayView(AuthorMarkBytes, AuthorMarkSize));
}

QByteArray buildLine(const QString &company, const QString &title, const QString &date, const QString &info,
                     const QString &romLength)
{
    // The line layout is the marker, then company, title, date, info and length, each ended by the
    // separator, then CR LF.
    QByteArray line(Marker, MarkerSize);
    for (const QString *field : {&company, &title, &date, &info, &romLength}) {
        line += Codec::encode(*field);
        line += SectionSign;
    }
    line += "\r\n";
    return line;
}

QString checkField(const QString &fieldName, const QString &text)
{
    const qsizetype sign = text.indexOf(QChar(0xA7));
    if (sign >= 0)
        return FailureText::orEnglish(LangText(QStringLiteral("Files"), QStringLiteral("tagsign")),
                                      "The %1 field (\"%2\") cannot be stored in the ROM.TAG: the character \"\xA7\" "
                                      "separates its fields. Nothing was written.")
            .arg(fieldName, text);
    // The separator written after the field would complete the marker: the line would hold two tags.
    const QString markerText = Codec::decode(QByteArrayView(Marker, MarkerSize - 1));
    // markerText is the marker without its last byte, the separator, so a field ending in it
    // becomes a whole marker once its own separator follows.
    if (text.endsWith(markerText))
        return FailureText::orEnglish(
                   LangText(QStringLiteral("Files"), QStringLiteral("tagendsmarker")),
                   "The %1 field (\"%2\") cannot be stored in the ROM.TAG: it ends in \"%3\", which reads "
                   "as the start of another ROM.TAG. Nothing was written.")
            .arg(fieldName, text, markerText);
    const QChar bad = Codec::firstUnencodable(text);
    // firstUnencodable gives a null QChar when every character fits the code page.
    if (!bad.isNull())
        return FailureText::orEnglish(
                   LangText(QStringLiteral("Files"), QStringLiteral("tagcodepage")),
                   "The %1 field (\"%2\") cannot be stored in the ROM.TAG: the character \"%3\" (U+%4) "
                   "has no place in its code page. Nothing was written.")
            .arg(fieldName, text, QString(bad), QStringLiteral("%1").arg(bad.unicode(), 4, 16, QChar(u'0')).toUpper());
    return QString();
}

void setHook(std::function<void(const QString &path)> hook)
{
    beforeOpen() = std::move(hook);
}

qint64 thousandsHalfEven(qint64 bytes)
{
    qint64 kb = bytes / 1000;
    const qint64 rest = bytes % 1000;
    // A half rounds toward the even count: 2,500 bytes give 2, 3,500 give 4, and 1,501 give 2.
    if (rest > 500 || (rest == 500 && (kb & 1)))
        ++kb;
    return kb;
}

void guessSystem(ShownTag &tag, const QString &path)
{
    if (isZip(path)) {
        tag.RomTagFormat = QStringLiteral("Formato .ZIP");
        tag.RomTagExt = QStringLiteral(".zip");
        return;
    }
    const qint32 kb = tag.RomTagSize;
    // The sizes are in kB. 1024 and below, 2048 and 4096 fall outside every range and go to the
    // name below.
    if (kb >= 1025 && kb <= 2047) {
        tag.RomTagFormat = QStringLiteral("GameBoy");
        tag.RomTagExt = QStringLiteral(".gb");
    } else if (kb >= 2049 && kb <= 4095) {
        tag.RomTagFormat = QStringLiteral("GameBoy Color");
        tag.RomTagExt = QStringLiteral(".gbc");
    } else if (kb >= 4097) {
        tag.RomTagFormat = QStringLiteral("GameBoy Advance");
        tag.RomTagExt = QStringLiteral(".gba");
    } else {
        // The size says nothing; the name may, and the previous game's system never applies.
        tag.RomTagExt = Paths::typeWord(path);
        // Code 4 (ZIP) was handled above, so default covers only unknown types.
        switch (Paths::romType(path)) {
        case 1:
            tag.RomTagFormat = QStringLiteral("GameBoy Advance");
            break;
        case 2:
            tag.RomTagFormat = QStringLiteral("GameBoy");
            break;
        case 3:
            tag.RomTagFormat = QStringLiteral("GameBoy Color");
            break;
        default:
            tag.RomTagFormat = LangText(QStringLiteral("globals"), QStringLiteral("unknown"));
            break;
        }
    }
}

} // namespace RomTag

void ShowROMTag(const QString &path, RomTagView &view)
{
    Program::Shown.RomTagExt = Paths::typeWord(path);
    Tail tail;
    Place place;
    if (readWindow(path, tail, place)) {
        if (place.found())
            showTag(path, place.fields, view);
        else
            showNoTag(path, tail.length, view);
        return;
    }
    // A file that cannot be opened or read back is shown as untagged, with the size from its
    // directory entry when it is a file and 0 otherwise.
    const QFileInfo info(path);
    showNoTag(path, info.isFile() ? info.size() : 0, view);
}

bool HasROMTag(const QString &path)
{
    Tail tail;
    Place place;
    // This uses the same window as the display, so it is true exactly when ShowROMTag would show a
    // tag.
    return readWindow(path, tail, place) && place.found();
}

RomTagResult AppendROMTag(const QString &path, QString &title, QString &company, QString &date, QString &info)
{
    return writeTag(path, title, company, date, info, Write::Append);
}

RomTagResult AppendROMTag(const QString &path)
{
    PendingTag &p = Program::Pending;
    // Writes the pending tag; its empty title, company and info may come back as a single space.
    return AppendROMTag(path, p.TagTitle, p.TagCompany, p.TagDate, p.TagInfo);
}

RomTagResult ReplaceROMTag(const QString &path, QString &title, QString &company, QString &date, QString &info)
{
    return writeTag(path, title, company, date, info, Write::Replace);
}

RomTagResult ReplaceROMTag(const QString &path)
{
    PendingTag &p = Program::Pending;
    return ReplaceROMTag(path, p.TagTitle, p.TagCompany, p.TagDate, p.TagInfo);
}

RomTagResult SaveROMTag(const QString &path, QString &title, QString &company, QString &date, QString &info)
{
    return writeTag(path, title, company, date, info, Write::Save);
}

RomTagResult SaveROMTag(const QString &path)
{
    PendingTag &p = Program::Pending;
    return SaveROMTag(path, p.TagTitle, p.TagCompany, p.TagDate, p.TagInfo);
}

RomTagResult RemoveROMTag(const QString &path)
{
    QFile file;
    RomTagResult r = openForWriting(path, file);
    if (!r)
        return r;
    Tail tail;
    Place place;
    if (!RomTagPlace::locate(file, tail, place))
        return readFailed(path, file);
    // A removal is an empty line written at cut: checkResult then requires that no tag be found in
    // the shortened file, and writeTail cuts the file there.
    r = checkCut(path, tail, place);
    if (r)
        r = checkResult(path, file, tail, place.cut, QByteArray());
    if (!r)
        return r;
    return writeTail(path, file, place.cut, QByteArray(), tail.bytes.mid(place.cut - tail.base));
}
