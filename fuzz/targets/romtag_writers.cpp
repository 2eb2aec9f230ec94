// ROM.TAG writers: a failure leaves the file as it was, byte for byte, also when
// the disk stops a write part-way; a success leaves exactly the ROM image and the
// line of the given fields, which reads back (display, presence test, an
// unchanged replace) and whose removal gives the image back. Replace and remove
// act only on a last tag line within the display's reach of the end, and take
// the whole tag lines right before it with it (each within that reach of the
// next), so an image that itself ends in tag lines loses them. No line longer
// than the display reads is written.
//
// Input: a first line "<op><filler><company>\t<title>\t<date>\t<info>" where op
// is A (append), R (replace) or D (remove) and filler is a byte giving 16-byte
// units of filler put before the rest; in the fields \x01 and \x02 stand for
// characters the code page cannot hold. The rest of the input ends the file.
// A lower-case op runs the writer under a file-size limit near the file's end,
// at an offset drawn from the input, as a full disk would stop it.

#include "FuzzSupport.h"
#include "RomTagFuzz.h"

#include "core/Codec.h"
#include "core/RomTag.h"

#include <QRegularExpression>

#include <csignal>
#include <sys/resource.h>

namespace
{

using namespace TagBytes;

struct Fields {
    QString company, title, date, info;
};

// The longest line the display reads back, marker to line end.
constexpr qsizetype Reach = 1025;

struct Case {
    char op = 'A';
    bool limited = false;
    qint64 limit = 0;
    Fields fields;
    QByteArray file;
};

QString fieldText(const QByteArray &bytes)
{
    QString text = Codec::decode(bytes);
    text.replace(QChar(0x01), QChar(0x263A));
    text.replace(QChar(0x02), QChar(0x0100));
    return text;
}

Case readCase(const QByteArray &in)
{
    Case c;
    const qsizetype end = in.indexOf('\n');
    const QByteArray head = end < 0 ? in : in.left(end);
    const char op = head.isEmpty() ? 'A' : head[0];
    c.limited = op == 'a' || op == 'r' || op == 'd';
    const char upper = c.limited ? char(op - 'a' + 'A') : op;
    c.op = upper == 'R' || upper == 'D' ? upper : 'A';
    const int filler = head.size() > 1 ? static_cast<unsigned char>(head[1]) : 0;
    const QList<QByteArray> parts = head.mid(2).split('\t');
    QString *targets[] = {&c.fields.company, &c.fields.title, &c.fields.date, &c.fields.info};
    for (qsizetype i = 0; i < 4 && i < parts.size(); ++i)
        *targets[i] = fieldText(parts[i]);
    c.file = QByteArray(filler * 16, '\xFF') + (end < 0 ? QByteArray() : in.mid(end + 1));
    // Anywhere from a reach before the end, where a replace starts writing, to past the longest line.
    c.limit = qMax<qint64>(0, c.file.size() - 2 * Reach + qint64(qHash(in, 7) % (4 * Reach)));
    return c;
}

// Empty company, title and info are written as one blank.
Fields blanked(Fields f)
{
    for (QString *field : {&f.company, &f.title, &f.info}) {
        if (field->isEmpty())
            *field = QStringLiteral(" ");
    }
    return f;
}

QByteArray lineStart(const Fields &f)
{
    QByteArray line = Marker;
    for (const QString *field : {&f.company, &f.title, &f.date, &f.info})
        line += Codec::encode(*field) + Sign;
    return line;
}

QByteArray line(const Fields &f, qint64 romLength)
{
    return lineStart(f) + QByteArray::number(romLength) + Sign + "\r\n";
}

bool storable(const QString &text)
{
    return !text.contains(QChar(0xA7)) && Codec::firstUnencodable(text).isNull();
}

QString describe(const Case &c)
{
    return QStringLiteral(
               "op %1%8, company \"%2\", title \"%3\", date \"%4\", info \"%5\", file of %6 bytes ending\n%7")
        .arg(QChar(c.op))
        .arg(c.fields.company, c.fields.title, c.fields.date, c.fields.info)
        .arg(c.file.size())
        .arg(Fuzz::escaped(c.file.right(300)))
        .arg(c.limited ? QStringLiteral(" (file-size limit %1)").arg(c.limit) : QString());
}

// A field ending in the marker's letters would put a second marker into the line:
// the writers refuse it, as they refuse the separator.
bool endsInMarkerText(const Fields &f)
{
    for (const QString *field : {&f.company, &f.title, &f.date, &f.info}) {
        if (field->endsWith(QLatin1String("ID3TAG")))
            return true;
    }
    return false;
}

// Fields an append has no reason to refuse: each one storable, and no company and
// title that together read as the author mark.
bool appendable(const Fields &f, qint64 romLength)
{
    if (line(f, romLength).size() > Reach)
        return false;
    const bool markCompany = f.company == RomTag::AuthorMark();
    return (storable(f.company) || markCompany) && storable(f.title) && storable(f.date) && storable(f.info) &&
           (markCompany || !lineStart(f).startsWith(Marker + Author)) && !endsInMarkerText(f);
}

// The text after a marker is a whole tag line: the fields, the length in digits
// closed by the sign, then nothing but line ends. Text that begins with the author
// mark has one field more (the mark's own sign parts it).
bool wholeLine(const QByteArray &afterMarker)
{
    static const QRegularExpression plain(QStringLiteral("^(?:[^\\x{A7}]*\\x{A7}){4}[0-9]+\\x{A7}[\\r\\n]*\\z"));
    static const QRegularExpression authored(
        QStringLiteral("^Y\\x{F6}\\x{A7}PaL(?:[^\\x{A7}]*\\x{A7}){4}[0-9]+\\x{A7}[\\r\\n]*\\z"));
    const QString text = QString::fromLatin1(afterMarker);
    return plain.match(text).hasMatch() || authored.match(text).hasMatch();
}

// Where the tag that replace and remove take starts, the file's last tag line
// starting at `last`: the whole tag lines right before it go with it.
qsizetype tagStart(const QByteArray &file, qsizetype last)
{
    qsizetype at = last;
    while (at >= Marker.size()) {
        const qsizetype prev = file.lastIndexOf(Marker, at - Marker.size());
        if (prev < 0 || at - prev > Reach || !wholeLine(file.mid(prev + Marker.size(), at - prev - Marker.size())))
            break;
        at = prev;
    }
    return at;
}

// What a replace wrote after the image: the line with the old length text, or the image's length.
void checkReplaced(const QByteArray &after, qsizetype at, const Fields &f, const QString &context)
{
    const QByteArray start = lineStart(f);
    const QByteArray tail = after.mid(at);
    FUZZ_CHECK(tail.startsWith(start) && tail.endsWith(QByteArray(1, Sign) + "\r\n"), context);
    const QByteArray length = tail.mid(start.size(), tail.size() - start.size() - 3);
    bool isNumber = !length.isEmpty();
    for (char ch : length)
        isNumber = isNumber && ch >= '0' && ch <= '9';
    FUZZ_CHECK(isNumber && length.toLongLong() == at, context);
}

// The file holds `image` and then the line of `f`.
void checkReadsBack(const QString &path, const QByteArray &image, const Fields &f, const QString &context)
{
    const QByteArray written = line(f, image.size());
    const QByteArray file = image + written;
    FUZZ_CHECK(Fuzz::readFile(path) == file, context);
    FUZZ_CHECK(HasROMTag(path), context);

    // The display reads the kilobyte before the last byte; it must find this line when
    // the line's marker is the first one there.
    const qsizetype windowStart = file.size() - 1025;
    if (file.size() >= 2048 && windowStart <= image.size() && file.indexOf(Marker, windowStart) == image.size()) {
        RecordingView v;
        ShowROMTag(path, v);
        FUZZ_CHECK(v.shown["GameAutor"] == f.company && v.shown["GameTitle"] == f.title, context);
        FUZZ_CHECK(v.shown["GameDate"] == f.date && v.shown["GameInfo"] == f.info, context);
        FUZZ_CHECK(v.shown["GameFormat"].endsWith(QStringLiteral(" [%1KB]").arg(halfEven(image.size()))), context);
    }

    // Tag lines ending the image go with the written line.
    const qsizetype at = tagStart(file, image.size());
    QString title = f.title, company = f.company, date = f.date, info = f.info;
    const RomTagResult same = ReplaceROMTag(path, title, company, date, info);
    FUZZ_CHECK(same.ok(), context + QStringLiteral("\nreplace: ") + same.message);
    const QByteArray replaced = Fuzz::readFile(path);
    if (at == image.size())
        FUZZ_CHECK(replaced == file, context);
    else
        checkReplaced(replaced, at, f, context + QStringLiteral("\nthe image ends in tag lines"));
    FUZZ_CHECK(replaced.left(at) == image.left(at), context);

    const RomTagResult removed = RemoveROMTag(path);
    FUZZ_CHECK(removed.ok(), context + QStringLiteral("\nremove: ") + removed.message);
    FUZZ_CHECK(Fuzz::readFile(path) == image.left(at), context);
}

// A file-size limit for the process while it lives (none for a negative size): a
// write past it fails with EFBIG, as on a full disk, instead of ending the process.
// Lifted before anything else is written, so the fuzzer's own files are never stopped.
class FileLimit
{
public:
    explicit FileLimit(qint64 bytes)
    {
        if (bytes < 0)
            return;
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = rlim_t(bytes);
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileLimit()
    {
        if (m_set)
            setrlimit(RLIMIT_FSIZE, &m_previous);
    }
    FileLimit(const FileLimit &) = delete;
    FileLimit &operator=(const FileLimit &) = delete;

private:
    rlimit m_previous{};
    bool m_set = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::useLanguageFile();
    const Case c = readCase(Fuzz::bytes(data, size));
    const QString context = describe(c);
    const QString path = Fuzz::scratchPath(QStringLiteral("game.gba"));
    Fuzz::writeFile(path, c.file);

    Fields given = c.fields;
    RomTagResult r;
    {
        FileLimit limit(c.limited ? c.limit : -1);
        if (c.op == 'D')
            r = RemoveROMTag(path);
        else if (c.op == 'R')
            r = ReplaceROMTag(path, given.title, given.company, given.date, given.info);
        else
            r = AppendROMTag(path, given.title, given.company, given.date, given.info);
    }
    const QByteArray after = Fuzz::readFile(path);
    if (!r.ok()) {
        FUZZ_CHECK(after == c.file, context + QStringLiteral("\nfailed: ") + r.message);
        FUZZ_CHECK(!r.message.isEmpty(), context);
        // Putting back what was overwritten needs no room beyond it: it never fails.
        FUZZ_CHECK(!r.message.contains(QLatin1String("could not be put back")), context + r.message);
        FUZZ_CHECK(c.op != 'A' || c.limited || !appendable(blanked(c.fields), c.file.size()),
                   context + QStringLiteral("\nfailed: ") + r.message);
        return 0;
    }
    FUZZ_CHECK(r.message.isEmpty(), context);

    const qsizetype lastMarker = c.file.lastIndexOf(Marker);
    // Nothing beyond the display's reach is acted on.
    FUZZ_CHECK(c.op == 'A' || (lastMarker >= 0 && c.file.size() - lastMarker <= Reach), context);
    const qsizetype at = lastMarker < 0 ? -1 : tagStart(c.file, lastMarker);
    if (c.op == 'D') {
        FUZZ_CHECK(at >= 0 && after == c.file.left(at), context);
        return 0;
    }

    const Fields f = blanked(c.fields);
    FUZZ_CHECK(given.company == f.company && given.title == f.title && given.date == f.date && given.info == f.info,
               context);
    FUZZ_CHECK(storable(f.company) || f.company == RomTag::AuthorMark(), context);
    FUZZ_CHECK(storable(f.title) && storable(f.date) && storable(f.info), context);
    FUZZ_CHECK(after.size() - (c.op == 'R' ? at : c.file.size()) <= Reach, context);
    if (c.op == 'R') {
        FUZZ_CHECK(at >= 0 && after.left(at) == c.file.left(at), context);
        checkReplaced(after, at, f, context);
        Fuzz::writeFile(path, c.file.left(at) + line(f, at));
        checkReadsBack(path, c.file.left(at), f, context);
    } else {
        FUZZ_CHECK(after == c.file + line(f, c.file.size()), context);
        checkReadsBack(path, c.file, f, context);
    }
    return 0;
}
