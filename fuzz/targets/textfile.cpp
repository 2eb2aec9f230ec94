// Line reader and writer: the lines hold every byte but the line ends, one line
// per line end (CR LF, lone CR, lone LF) plus an unended tail, and what is
// written reads back as the same lines.

#include "FuzzSupport.h"

#include "core/Codec.h"
#include "core/TextFile.h"

namespace
{

QByteArray withoutLineEnds(const QByteArray &in)
{
    QByteArray out;
    for (char c : in) {
        if (c != '\r' && c != '\n')
            out += c;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in = Fuzz::bytes(data, size);
    const QList<QByteArray> lines = TextFile::splitLines(in);

    QByteArray all;
    for (const QByteArray &l : lines) {
        FUZZ_CHECK(!l.contains('\r') && !l.contains('\n'), Fuzz::escaped(in));
        all += l;
    }
    FUZZ_CHECK(all == withoutLineEnds(in), Fuzz::escaped(in));
    FUZZ_CHECK(lines.size() == Fuzz::plainLines(in).size(), Fuzz::escaped(in));
    for (const char *end : {"\r\n", "\r", "\n"})
        FUZZ_CHECK(TextFile::splitLines(Fuzz::joined(lines, end)) == lines, Fuzz::escaped(in));

    QStringList text;
    for (const QByteArray &l : lines)
        text.append(Codec::decode(l));
    const QString path = Fuzz::scratchPath(QStringLiteral("lines.dat"));
    FUZZ_CHECK(TextFile::writeLines(path, text), path);
    const QByteArray written = Fuzz::readFile(path);
    FUZZ_CHECK(written == Fuzz::joined(lines, "\r\n"), Fuzz::escaped(in));
    FUZZ_CHECK(TextFile::readLines(path) == text, Fuzz::escaped(in));
    FUZZ_CHECK(TextFile::readAll(path) == Codec::decode(written), Fuzz::escaped(in));
    return 0;
}
