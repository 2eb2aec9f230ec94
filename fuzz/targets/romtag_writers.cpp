// ROM.TAG writers act on exactly the tag the display shows. After any writer the
// file is either unchanged or the display of the result shows exactly the tag the
// writer wrote (none after a remove), and the bytes before the cut are the old
// bytes. What is cut is the shown tag's line and the tag lines written right after
// it or before it (each within the display's reach of the next), never other bytes;
// with no tag shown (none is in a file under 2048 bytes), remove and replace change
// nothing and append adds a line only where the display then shows it. A
// write is refused only where a plain model of this rule refuses it, and a failure,
// also where the disk stops a write part-way, leaves the file as it was, byte for
// byte. A written tag reads back, is replaced by the same and removed again.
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

// Fields no writer refuses: each one storable, and no company and title that
// together read as the author mark.
bool writable(const Fields &f)
{
    const bool markCompany = f.company == RomTag::AuthorMark();
    return (storable(f.company) || markCompany) && storable(f.title) && storable(f.date) && storable(f.info) &&
           (markCompany || !lineStart(f).startsWith(Marker + Author)) && !endsInMarkerText(f);
}

bool lineEndsOnly(const QByteArray &text)
{
    for (char ch : text) {
        if (ch != '\r' && ch != '\n')
            return false;
    }
    return true;
}

// The text after a marker is a whole tag line: the fields, the length closed by the
// sign, then nothing but line ends.
std::optional<Reading> wholeLine(const QByteArray &text)
{
    const auto r = readTag(text);
    if (!r || !r->closed || !lineEndsOnly(r->rest))
        return std::nullopt;
    return r;
}

// From `at` to the end of the file, nothing but whole tag lines, the first of them
// read as the display read it.
bool onlyTagLines(const QByteArray &file, qsizetype at, const Reading &shown)
{
    bool first = true;
    while (at < file.size()) {
        if (file.indexOf(Marker, at) != at)
            return false;
        const QByteArray text = textAfter(file, at, file.size());
        const auto r = wholeLine(text);
        if (!r || (first && (r->company != shown.company || r->title != shown.title || r->date != shown.date ||
                             r->info != shown.info)))
            return false;
        first = false;
        at += Marker.size() + text.size();
    }
    return true;
}

struct Expected {
    qsizetype cut = -1;
    QByteArray after; ///< what the file holds after the writer
};

// What a writer does by the rule, or nothing when it must refuse. `f` is blanked.
std::optional<Expected> predict(char op, const QByteArray &before, const Fields &f)
{
    if (op != 'D' && !writable(f))
        return std::nullopt;
    Expected e;
    e.cut = before.size();
    QByteArray length = QByteArray::number(e.cut);
    if (op != 'A') {
        const WindowTag shown = windowTag(before);
        if (shown.at < 0 || !onlyTagLines(before, shown.at, shown.fields))
            return std::nullopt;
        // Whole tag lines right before it go with it.
        e.cut = shown.at;
        QByteArray digits = shown.fields.digits;
        while (e.cut >= Marker.size()) {
            const qsizetype prev = before.lastIndexOf(Marker, e.cut - Marker.size());
            const auto r = prev < 0 || e.cut - prev > Reach
                               ? std::nullopt
                               : wholeLine(before.mid(prev + Marker.size(), e.cut - prev - Marker.size()));
            if (!r)
                break;
            e.cut = prev;
            digits = r->digits;
        }
        if (op == 'D') {
            e.after = before.left(e.cut);
            if (windowTag(e.after).at >= 0)
                return std::nullopt;
            return e;
        }
        // The stored length text stays when it names the image's end.
        length = digits.toLongLong() == e.cut ? digits : QByteArray::number(e.cut);
    }
    const QByteArray line = lineStart(f) + length + Sign + "\r\n";
    if (line.size() > Reach)
        return std::nullopt;
    e.after = before.left(e.cut) + line;
    if (windowTag(e.after).at != e.cut)
        return std::nullopt;
    return e;
}

RomTagResult run(char op, const QString &path, Fields &given)
{
    if (op == 'D')
        return RemoveROMTag(path);
    if (op == 'R')
        return ReplaceROMTag(path, given.title, given.company, given.date, given.info);
    return AppendROMTag(path, given.title, given.company, given.date, given.info);
}

// The display of the file shows exactly the fields of `f`, or no tag without them.
void checkShown(const QString &path, const QByteArray &file, qsizetype cut, const Fields *f, const QString &context)
{
    const WindowTag w = windowTag(file);
    FUZZ_CHECK(w.at == (f ? cut : -1), context);
    FUZZ_CHECK(HasROMTag(path) == bool(f), context);
    if (file.size() < 2048)
        return;
    RecordingView v;
    ShowROMTag(path, v);
    if (!f) {
        FUZZ_CHECK(v.shown["GameTitle"] == Fuzz::NotAvailable && v.shown["GameAutor"].isEmpty(), context);
        return;
    }
    FUZZ_CHECK(v.shown["GameAutor"] == f->company && v.shown["GameTitle"] == f->title, context);
    FUZZ_CHECK(v.shown["GameDate"] == f->date && v.shown["GameInfo"] == f->info, context);
}

// One more writer on the file, which must do just what the rule says.
void checkAgainstRule(char op, const QString &path, const Fields &f, const QString &context)
{
    const QByteArray before = Fuzz::readFile(path);
    Fields given = f;
    const RomTagResult r = run(op, path, given);
    const auto expected = predict(op, before, f);
    const QString what = context + QStringLiteral("\nthen %1: ").arg(QChar(op)) + r.message;
    FUZZ_CHECK(r.ok() == bool(expected), what);
    FUZZ_CHECK(Fuzz::readFile(path) == (expected ? expected->after : before), what);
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
        r = run(c.op, path, given);
    }
    const QByteArray after = Fuzz::readFile(path);
    const Fields f = blanked(c.fields);
    const auto expected = predict(c.op, c.file, f);
    if (!r.ok()) {
        FUZZ_CHECK(after == c.file, context + QStringLiteral("\nfailed: ") + r.message);
        FUZZ_CHECK(!r.message.isEmpty(), context);
        // Putting back what was overwritten needs no room beyond it: it never fails.
        FUZZ_CHECK(!r.message.contains(QLatin1String("could not be put back")), context + r.message);
        FUZZ_CHECK(c.limited || !expected, context + QStringLiteral("\nfailed: ") + r.message);
        return 0;
    }
    FUZZ_CHECK(r.message.isEmpty(), context);
    FUZZ_CHECK(expected, context + QStringLiteral("\nthe rule refuses this write"));
    FUZZ_CHECK(after == expected->after, context);
    // The bytes before the cut are the old ones, and the display shows what was written.
    const qsizetype cut = expected->cut;
    FUZZ_CHECK(after.left(cut) == c.file.left(cut), context);
    checkShown(path, after, cut, c.op == 'D' ? nullptr : &f, context);
    if (c.op == 'D')
        return 0;

    FUZZ_CHECK(given.company == f.company && given.title == f.title && given.date == f.date && given.info == f.info,
               context);
    // Written, it reads back: a replace by the same and a remove do as the rule says.
    checkAgainstRule('R', path, f, context);
    checkAgainstRule('D', path, f, context);
    return 0;
}
