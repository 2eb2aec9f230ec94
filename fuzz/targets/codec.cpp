// Windows-1252 codec: every byte string survives decode then encode, and text
// keeps every character the code page holds, '?' standing for each other one.

#include "FuzzSupport.h"

#include "core/Codec.h"

#include <QHash>

#include <cstring>

namespace
{

// The characters the code page holds, each with its byte, taken from the decoder.
const QHash<char16_t, char> &byteOf()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int b = 0; b < 256; ++b) {
            const QString one = Codec::decode(QByteArray(1, char(b)));
            FUZZ_CHECK(one.size() == 1, QStringLiteral("byte %1").arg(b));
            FUZZ_CHECK(!t.contains(one[0].unicode()),
                       QStringLiteral("two bytes decode to U+%1").arg(one[0].unicode(), 4, 16));
            t.insert(one[0].unicode(), char(b));
        }
        return t;
    }();
    return table;
}

void bytesRoundTrip(const QByteArray &in)
{
    const QString text = Codec::decode(in);
    FUZZ_CHECK(text.size() == in.size(), Fuzz::escaped(in));
    bool ok = false;
    FUZZ_CHECK(Codec::encode(text, &ok) == in, Fuzz::escaped(in));
    FUZZ_CHECK(ok, Fuzz::escaped(in));
    FUZZ_CHECK(Codec::firstUnencodable(text).isNull(), Fuzz::escaped(in));
}

void textRoundTrip(const QByteArray &in)
{
    // The input read as UTF-16 code units, so any character can turn up.
    QString text(in.size() / 2, Qt::Uninitialized);
    std::memcpy(text.data(), in.constData(), size_t(text.size()) * sizeof(QChar));
    bool ok = false;
    const QByteArray out = Codec::encode(text, &ok);
    FUZZ_CHECK(out.size() == text.size(), text);
    qsizetype firstBad = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto it = byteOf().constFind(text[i].unicode());
        const bool held = it != byteOf().constEnd();
        FUZZ_CHECK(Codec::canEncode(text[i]) == held, QStringLiteral("U+%1").arg(text[i].unicode(), 4, 16));
        FUZZ_CHECK(out[i] == (held ? *it : '?'), QStringLiteral("U+%1 at %2").arg(text[i].unicode(), 4, 16).arg(i));
        if (!held && firstBad < 0)
            firstBad = i;
    }
    FUZZ_CHECK(ok == (firstBad < 0), text);
    FUZZ_CHECK(Codec::firstUnencodable(text) == (firstBad < 0 ? QChar() : text[firstBad]), text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in = Fuzz::bytes(data, size);
    bytesRoundTrip(in);
    textRoundTrip(in);
    return 0;
}
