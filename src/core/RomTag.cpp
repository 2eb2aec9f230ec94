#include "core/RomTag.h"

#include "core/Codec.h"
#include "core/FileWrite.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/RomTagCheck.h"
#include "core/RomTagView.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <limits>
#include <optional>

namespace
{

constexpr char SectionSign = '\xA7';
constexpr qsizetype AuthorMarkSize = 6;
// The presence test reads this much at a time, so its memory stays flat.
constexpr qint64 ScanBlock = 1 << 20;
// The writers look for the last marker backwards, block by block.
constexpr qint64 BackBlock = 64 * 1024;
// The writers act only on lines the display can read: no tag line reaches
// further back from its end than this.
constexpr qint64 MaxTagLine = RomTagCheck::MaxReadableLine;

QByteArrayView marker()
{
    return QByteArrayView(RomTag::Marker, RomTag::MarkerSize);
}

// memchr runs to the marker's last byte at memory speed; in a ROM that byte comes
// about once in 256, so few places need a closer look.
bool containsMarker(const char *data, qint64 size)
{
    constexpr qint64 Last = RomTag::MarkerSize - 1;
    if (size < RomTag::MarkerSize)
        return false;
    const char *p = data + Last;
    const char *end = data + size;
    while (p < end) {
        p = static_cast<const char *>(std::memchr(p, SectionSign, size_t(end - p)));
        if (!p)
            return false;
        if (std::memcmp(p - Last, RomTag::Marker, size_t(Last)) == 0)
            return true;
        ++p;
    }
    return false;
}

struct TagFields {
    QByteArray company;
    QByteArray title;
    QByteArray date;
    QByteArray info;
    QByteArray lengthText;
    qsizetype lengthEnd = 0;   // offset just past the length field in the tag text
    bool lengthClosed = false; // a section sign ends the length field, not the end of the text
};

bool startsWithAuthorMark(QByteArrayView text)
{
    return text.startsWith(QByteArrayView(RomTag::AuthorMarkBytes, AuthorMarkSize));
}

// Splits the text after a marker at the section sign; a company equal to the
// author mark holds a section sign itself, which moves every later field by one.
std::optional<TagFields> splitTag(QByteArrayView text, bool authored)
{
    const qsizetype lengthIndex = authored ? 5 : 4;
    QList<QByteArrayView> pieces;
    qsizetype start = 0;
    bool closed = false;
    while (pieces.size() <= lengthIndex) {
        const qsizetype sep = text.indexOf(SectionSign, start);
        closed = sep >= 0;
        if (!closed) {
            pieces.append(text.sliced(start));
            start = text.size();
            break;
        }
        pieces.append(text.sliced(start, sep - start));
        start = sep + 1;
    }
    if (pieces.size() <= lengthIndex)
        return std::nullopt;
    TagFields f;
    f.company = authored ? QByteArray(RomTag::AuthorMarkBytes, AuthorMarkSize) : pieces[0].toByteArray();
    const int shift = authored ? 1 : 0;
    f.title = pieces[1 + shift].toByteArray();
    f.date = pieces[2 + shift].toByteArray();
    f.info = pieces[3 + shift].toByteArray();
    f.lengthText = pieces[lengthIndex].toByteArray();
    f.lengthEnd = start;
    f.lengthClosed = closed;
    return f;
}

bool isDigits(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Digits only; a value too large for the program is no number to it either.
std::optional<qint64> parseLength(QByteArrayView text)
{
    if (!isDigits(text) || text.size() > 18)
        return std::nullopt;
    return text.toLongLong();
}

QString formatText(const ShownTag &tag)
{
    return tag.RomTagFormat + QStringLiteral(" [") + QString::number(tag.RomTagSize) + QStringLiteral("KB]");
}

bool isZip(const QString &path)
{
    return Paths::romType(path) == 4;
}

// Reads the display window: the 1024 bytes that end one byte before the end of the file.
std::optional<TagFields> readDisplayTag(QFile &file, qint64 length)
{
    if (length < RomTag::MinTaggedSize || !file.seek(length - RomTag::WindowSize - 1))
        return std::nullopt;
    const QByteArray window = file.read(RomTag::WindowSize);
    if (window.size() != RomTag::WindowSize)
        return std::nullopt;
    const qsizetype at = window.indexOf(marker());
    if (at < 0)
        return std::nullopt;
    QByteArrayView text = QByteArrayView(window).sliced(at + RomTag::MarkerSize);
    const qsizetype next = text.indexOf(marker());
    if (next >= 0)
        text = text.first(next);
    return splitTag(text, startsWithAuthorMark(text));
}

void showTag(const QString &path, const TagFields &f, qint64 kb, RomTagView &view)
{
    ShownTag &tag = Program::Shown;
    tag.RomTagCompany = Codec::decode(f.company);
    tag.RomTagTitle = Codec::decode(f.title);
    tag.RomTagDate = Codec::decode(f.date);
    tag.RomTagInfo = Codec::decode(f.info);
    tag.RomTagSize = qint32(kb);

    view.setGameAutor(tag.RomTagCompany);
    view.setGameDate(tag.RomTagDate);
    view.setGameTitle(tag.RomTagTitle);
    view.setGameInfo(tag.RomTagInfo);
    view.setEditID3Company(tag.RomTagCompany);
    view.setEditID3Title(tag.RomTagTitle);
    view.setEditID3Info(tag.RomTagInfo);

    tag.RomTagExt = Paths::typeWord(path);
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
    tag.RomTagExt = isZip(path) ? QStringLiteral(".zip") : Paths::typeWord(path);
    view.setGameFormat(formatText(tag));

    tag.RomTagCompany.clear();
    tag.RomTagDate.clear();
    tag.RomTagTitle.clear();
    tag.RomTagInfo.clear();
}

// Offset of the last marker that lies wholly before `limit` and starts at or
// after `floor` in an open file, or -1.
qint64 lastMarkerBefore(QFile &file, qint64 limit, qint64 floor)
{
    floor = qMax<qint64>(0, floor);
    qint64 pos = limit;
    QByteArray buf;
    while (pos > floor) {
        const qint64 start = qMax<qint64>(floor, pos - BackBlock);
        // Reach a few bytes into the block read before, for a marker split between them.
        const qint64 end = qMin(limit, pos + RomTag::MarkerSize - 1);
        if (!file.seek(start))
            return -1;
        buf = file.read(end - start);
        if (buf.size() != end - start)
            return -1;
        const qsizetype at = buf.lastIndexOf(marker());
        if (at >= 0)
            return start + at;
        pos = start;
    }
    return -1;
}

QString shownName(const QString &path)
{
    return Paths::fileName(path);
}

std::function<void(const QString &)> &beforeOpen()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

RomTagResult gone(const QString &path)
{
    return RomTagResult::failure(
        RomTagResult::FileMissing,
        QStringLiteral("The file %1 does not exist: it was deleted or moved. Nothing was written.")
            .arg(shownName(path)));
}

RomTagResult openForWriting(const QString &path, QFile &file)
{
    const QFileInfo info(path);
    if (!info.exists())
        return gone(path);
    if (!info.isFile())
        return RomTagResult::failure(RomTagResult::NotWritable,
                                     QStringLiteral("%1 is not a file; no tag was written.").arg(shownName(path)));
    file.setFileName(path);
    if (beforeOpen())
        beforeOpen()(path);
    // Unbuffered: a write that fails must not leave bytes waiting in a buffer
    // that would make the rollback fail in turn. Never created: a ROM deleted
    // since the check must not come back as a file holding only a tag.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::ExistingOnly)) {
        if (!QFileInfo::exists(path))
            return gone(path);
        return RomTagResult::failure(
            RomTagResult::NotWritable,
            QStringLiteral("The file %1 cannot be written (%2).").arg(shownName(path), file.errorString()));
    }
    return RomTagResult::success();
}

// Blanks the empty fields in place, as the callers expect to see them afterwards,
// then refuses what the line cannot carry.
RomTagResult prepareFields(QString &title, QString &company, const QString &date, QString &info)
{
    for (QString *field : {&company, &title, &info}) {
        if (field->isEmpty())
            *field = QStringLiteral(" ");
    }
    const std::pair<const char *, const QString *> named[] = {
        {"company", &company}, {"title", &title}, {"date", &date}, {"info", &info}};
    for (const auto &[name, text] : named) {
        // The readers know this one company with a section sign in it.
        if (text == &company && company == RomTag::AuthorMark())
            continue;
        const QString problem = RomTag::checkField(QString::fromLatin1(name), *text);
        if (!problem.isEmpty())
            return RomTagResult::failure(RomTagResult::BadField, problem);
    }
    // A company and title that together spell the author mark would read back shifted.
    const QByteArray probe = RomTag::buildLine(company, title, date, info, QStringLiteral("0"));
    const QByteArrayView text = QByteArrayView(probe).sliced(RomTag::MarkerSize);
    const auto back = splitTag(text, startsWithAuthorMark(text));
    if (!back || Codec::decode(back->company) != company || Codec::decode(back->title) != title)
        return RomTagResult::failure(
            RomTagResult::BadField,
            QStringLiteral("The company \"%1\" and the title \"%2\" together read as the mark \"%3\" and cannot "
                           "be stored in the tag. Nothing was written.")
                .arg(company, title, RomTag::AuthorMark()));
    return RomTagResult::success();
}

// The fields of a whole tag line: the length field closed by a section sign, then
// nothing but the line end.
std::optional<TagFields> cleanTag(QByteArrayView text, bool authored)
{
    auto fields = splitTag(text, authored);
    // The sign before the end of the text may close an earlier field: an empty,
    // unclosed length would pass for a whole line and hide the plain reading.
    if (!fields || !fields->lengthClosed)
        return std::nullopt;
    for (char c : text.sliced(fields->lengthEnd)) {
        if (c != '\r' && c != '\n')
            return std::nullopt;
    }
    return fields;
}

// The fields of a whole tag line, from the text after its marker. A company that
// merely begins like the author mark was written by older copies; when the mark's
// reading makes no sense, the plain one still lets the user fix the tag.
std::optional<TagFields> wholeLine(QByteArrayView text)
{
    std::optional<TagFields> fields = cleanTag(text, startsWithAuthorMark(text));
    if (!fields && startsWithAuthorMark(text))
        fields = cleanTag(text, false);
    return fields;
}

// A tag whose marker stands at its own stored length ends the image there,
// whatever follows its closed length field.
std::optional<TagFields> lineAtStoredLength(QByteArrayView text, qint64 at)
{
    for (bool authored : {startsWithAuthorMark(text), false}) {
        const auto fields = splitTag(text, authored);
        if (fields && fields->lengthClosed && parseLength(fields->lengthText) == at)
            return fields;
    }
    return std::nullopt;
}

// True when a line ends in `text` and something else than line ends follows it.
bool moreAfterALine(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n')
        ++i;
    for (; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            return true;
    }
    return false;
}

bool readRange(QFile &file, qint64 from, qint64 to, QByteArray &bytes)
{
    if (!file.seek(from))
        return false;
    bytes = file.read(to - from);
    return bytes.size() == to - from;
}

struct OldTag {
    qint64 at = -1;   // where the first marker starts: the end of the ROM image
    QByteArray bytes; // the tag lines, marker to end of file
    QByteArray lengthText;
};

RomTagResult notAtEnd(const QString &path)
{
    return RomTagResult::failure(
        RomTagResult::TagNotAtEnd,
        QStringLiteral("The tag found in %1 is not at the end of the file; it was left alone.").arg(shownName(path)));
}

RomTagResult damaged(const QString &path)
{
    return RomTagResult::failure(
        RomTagResult::DamagedTag,
        QStringLiteral("The tag of %1 is damaged; the file was left unchanged.").arg(shownName(path)));
}

RomTagResult readFailed(const QString &path, const QFile &file)
{
    return RomTagResult::failure(
        RomTagResult::ReadFailed,
        QStringLiteral("The file %1 cannot be read (%2).").arg(shownName(path), file.errorString()));
}

// Moves `old` back over whole tag lines written one after another before it, so
// the image ends where the first of them starts.
void takeEarlierLines(QFile &file, OldTag &old)
{
    QByteArray bytes;
    for (;;) {
        const qint64 prev = lastMarkerBefore(file, old.at, old.at - MaxTagLine);
        if (prev < 0 || !readRange(file, prev, old.at, bytes))
            return;
        const auto fields = wholeLine(QByteArrayView(bytes).sliced(RomTag::MarkerSize));
        if (!fields || !isDigits(fields->lengthText))
            return;
        old.bytes.prepend(bytes);
        old.at = prev;
        old.lengthText = fields->lengthText;
    }
}

// The tag the writers may cut: the file's last marker, followed by the fields and
// nothing but line ends (or anything, when the marker stands at its stored length),
// together with the whole tag lines right before it. Anything else is left alone.
RomTagResult findOldTag(const QString &path, QFile &file, OldTag &old)
{
    const qint64 size = file.size();
    // Only the reach of the display is read; the rest of the file is looked at
    // only to say why nothing was done.
    old.at = lastMarkerBefore(file, size, size - MaxTagLine);
    if (old.at < 0) {
        if (HasROMTag(path))
            return notAtEnd(path);
        return RomTagResult::failure(
            RomTagResult::NoTag,
            QStringLiteral("No tag was found in %1; the file was left unchanged.").arg(shownName(path)));
    }
    if (!readRange(file, old.at, size, old.bytes))
        return readFailed(path, file);

    const QByteArrayView text = QByteArrayView(old.bytes).sliced(RomTag::MarkerSize);
    std::optional<TagFields> fields = wholeLine(text);
    if (!fields)
        fields = lineAtStoredLength(text, old.at);
    if (!fields)
        return moreAfterALine(text) ? notAtEnd(path) : damaged(path);
    if (!isDigits(fields->lengthText))
        return RomTagResult::failure(
            RomTagResult::DamagedTag,
            QStringLiteral("The tag of %1 is damaged: its length \"%2\" is not a number; the file was left unchanged.")
                .arg(shownName(path), Codec::decode(fields->lengthText)));
    old.lengthText = fields->lengthText;
    takeEarlierLines(file, old);
    return RomTagResult::success();
}

// A line the display cannot find again is never written.
RomTagResult tooLong(const QString &path, const QByteArray &line)
{
    QString text = LangText(QStringLiteral("Files"), QStringLiteral("tagtoolong"));
    if (text.isEmpty())
        text = QStringLiteral("The tag of %1 would take %2 bytes, and only %3 fit: it could not be read back. "
                              "Shorten the title or the info. Nothing was written.");
    return RomTagResult::failure(RomTagResult::TooLong,
                                 text.arg(shownName(path)).arg(line.size()).arg(RomTagCheck::MaxReadableLine));
}

RomTagResult writeFailed(const QString &path, const QFile &file)
{
    return RomTagResult::failure(
        RomTagResult::WriteFailed,
        QStringLiteral("Writing the tag of %1 failed (%2).").arg(shownName(path), file.errorString()));
}

// Writes `line` at `at`, the end of the ROM image, over `previous` (the old
// tail); on failure puts `previous` back, so the file is as it was.
RomTagResult writeTail(const QString &path, QFile &file, qint64 at, const QByteArray &line, const QByteArray &previous)
{
    const bool placed = file.seek(at);
    if (placed && FileWrite::writeFully(file, line) && file.resize(at + line.size()))
        return RomTagResult::success();
    RomTagResult failed = writeFailed(path, file);
    // Only the old bytes that were overwritten go back: that needs no room the file did
    // not have, where the whole old tail might not fit under a limit any more.
    const qint64 written = placed ? qBound<qint64>(0, file.pos() - at, line.size()) : 0;
    const QByteArray overwritten = previous.left(written);
    if (!(file.seek(at) && FileWrite::writeFully(file, overwritten) && file.resize(at + previous.size())))
        failed.message += QStringLiteral(" Its old end could not be put back (%1).").arg(file.errorString());
    return failed;
}

} // namespace

namespace RomTag
{

QString AuthorMark()
{
    return Codec::decode(QByteArrayView(AuthorMarkBytes, AuthorMarkSize));
}

QByteArray buildLine(const QString &company, const QString &title, const QString &date, const QString &info,
                     const QString &romLength)
{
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
        return QStringLiteral("The %1 \"%2\" cannot be stored in the tag: the character \"\u00A7\" separates "
                              "its fields. Nothing was written.")
            .arg(fieldName, text);
    // The separator written after the field would complete the marker: the line would hold two tags.
    const QString markerText = Codec::decode(QByteArrayView(Marker, MarkerSize - 1));
    if (text.endsWith(markerText))
        return QStringLiteral("The %1 \"%2\" cannot be stored in the tag: it ends in \"%3\", which the tag reads "
                              "as the start of another tag. Nothing was written.")
            .arg(fieldName, text, markerText);
    const QChar bad = Codec::firstUnencodable(text);
    if (!bad.isNull())
        return QStringLiteral("The %1 \"%2\" cannot be stored in the tag: the character \"%3\" (U+%4) has no "
                              "place in its code page. Nothing was written.")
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
    const QFileInfo info(path);
    qint64 length = info.isFile() ? info.size() : 0;
    std::optional<TagFields> fields;
    QFile file(path);
    if (info.isFile() && file.open(QIODevice::ReadOnly)) {
        length = file.size();
        fields = readDisplayTag(file, length);
        file.close();
    }
    if (fields) {
        const auto romLength = parseLength(fields->lengthText);
        if (romLength) {
            const qint64 kb = RomTag::thousandsHalfEven(*romLength);
            if (kb <= std::numeric_limits<qint32>::max()) {
                showTag(path, *fields, kb, view);
                return;
            }
        }
    }
    showNoTag(path, length, view);
}

bool HasROMTag(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 Carry = RomTag::MarkerSize - 1;
    QByteArray buf(ScanBlock + Carry, Qt::Uninitialized);
    qint64 kept = 0;
    for (;;) {
        const qint64 got = file.read(buf.data() + kept, ScanBlock);
        if (got <= 0)
            return false;
        const qint64 have = kept + got;
        if (containsMarker(buf.constData(), have))
            return true;
        // Keep the block's last bytes: a marker may continue in the next one.
        kept = qMin(Carry, have);
        std::memmove(buf.data(), buf.constData() + have - kept, size_t(kept));
    }
}

RomTagResult AppendROMTag(const QString &path, QString &title, QString &company, QString &date, QString &info)
{
    QFile file;
    RomTagResult r = openForWriting(path, file);
    if (!r)
        return r;
    const qint64 length = file.size();
    r = prepareFields(title, company, date, info);
    if (!r)
        return r;
    const QByteArray line = RomTag::buildLine(company, title, date, info, QString::number(length));
    if (line.size() > RomTagCheck::MaxReadableLine)
        return tooLong(path, line);
    return writeTail(path, file, length, line, QByteArray());
}

RomTagResult AppendROMTag(const QString &path)
{
    PendingTag &p = Program::Pending;
    return AppendROMTag(path, p.TagTitle, p.TagCompany, p.TagDate, p.TagInfo);
}

RomTagResult ReplaceROMTag(const QString &path, QString &title, QString &company, QString &date, QString &info)
{
    QFile file;
    RomTagResult r = openForWriting(path, file);
    if (!r)
        return r;
    r = prepareFields(title, company, date, info);
    if (!r)
        return r;
    OldTag old;
    r = findOldTag(path, file, old);
    if (!r)
        return r;
    // The stored length stays as it was written, unless it disagrees with where the image ends.
    const QString length =
        parseLength(old.lengthText) == old.at ? QString::fromLatin1(old.lengthText) : QString::number(old.at);
    const QByteArray line = RomTag::buildLine(company, title, date, info, length);
    if (line.size() > RomTagCheck::MaxReadableLine)
        return tooLong(path, line);
    return writeTail(path, file, old.at, line, old.bytes);
}

RomTagResult ReplaceROMTag(const QString &path)
{
    PendingTag &p = Program::Pending;
    return ReplaceROMTag(path, p.TagTitle, p.TagCompany, p.TagDate, p.TagInfo);
}

RomTagResult RemoveROMTag(const QString &path)
{
    QFile file;
    RomTagResult r = openForWriting(path, file);
    if (!r)
        return r;
    OldTag old;
    r = findOldTag(path, file, old);
    if (!r)
        return r;
    if (!file.resize(old.at))
        return writeFailed(path, file);
    return RomTagResult::success();
}
