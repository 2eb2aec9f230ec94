#include "core/Codec.h"

#include <array>

namespace
{

// 0x80..0x9F; the five holes keep their own value so that every byte
// survives a decode/encode round trip.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int byteFor(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

namespace Codec
{

QString decode(QByteArrayView bytes)
{
    // Latin-1 is the code page but for 32 bytes: widen the whole (Qt does it in
    // wide steps, which counts for a 16 MiB cache), then mend those few.
    QString out = QString::fromLatin1(bytes);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (d[i] >= 0x80 && d[i] < 0xA0)
            d[i] = kHigh[d[i] - 0x80];
    }
    return out;
}

QByteArray encode(QStringView text, bool *ok)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    bool all = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteFor(text[i].unicode());
        if (b < 0)
            all = false;
        out[i] = static_cast<char>(b < 0 ? '?' : b);
    }
    if (ok)
        *ok = all;
    return out;
}

bool canEncode(QChar c)
{
    return byteFor(c.unicode()) >= 0;
}

QChar firstUnencodable(QStringView text)
{
    for (QChar c : text) {
        if (!canEncode(c))
            return c;
    }
    return QChar();
}

} // namespace Codec
