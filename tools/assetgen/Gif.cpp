// A minimal animated GIF writer: Qt reads GIF but cannot write it.
#include "AssetGen.h"

#include <QList>

namespace
{

// Builds the 256-entry palette: a 6x6x6 cube in steps of 51, in red-major order so index
// r*36+g*6+b matches it, then 40 greys.
QList<QRgb> gifPalette()
{
    QList<QRgb> pal;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                pal.append(qRgb(r * 51, g * 51, b * 51));
    while (pal.size() < 256) {
        // Spreads the greys evenly: at size 216 v is 0, at size 255 it is 39*255/39 = 255.
        const int v = (pal.size() - 216) * 255 / 39;
        pal.append(qRgb(v, v, v));
    }
    return pal;
}

// Packs variable-width codes least significant bit first, the order a GIF's LZW stream uses.
class BitWriter
{
public:
    void put(int code, int bits)
    {
        // Ors the code in above the pending bits and emits whole bytes; e.g. put(256, 9) on an
        // empty writer emits 0x00 and keeps one bit pending.
        m_acc |= quint32(code) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            m_bytes.append(char(m_acc & 0xFF));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    QByteArray finish()
    {
        // The last partial byte is padded with zero bits.
        if (m_count > 0)
            m_bytes.append(char(m_acc & 0xFF));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_acc = 0;
    int m_count = 0;
};

// Compresses 8-bit indices with LZW: codes 256 and 257 are clear and end, new entries start at
// 258, and each key pairs a prefix code (under 4096) with the next byte.
QByteArray lzw(const QByteArray &pixels)
{
    const int clear = 256, eoi = 257;
    BitWriter out;
    std::unordered_map<quint32, int> dict;
    int size = 9, last = eoi;
    out.put(clear, size);
    int prefix = quint8(pixels.at(0));
    for (qsizetype i = 1; i < pixels.size(); ++i) {
        const int k = quint8(pixels.at(i));
        const quint32 key = (quint32(prefix) << 8) | quint32(k);
        const auto it = dict.find(key);
        if (it != dict.end()) {
            prefix = it->second;
            continue;
        }
        out.put(prefix, size);
        dict.emplace(key, ++last);
        // Width grows once the newest code reaches 1 << size: assigning 512 moves 9 bits to 10,
        // never past 12.
        if (last >= (1 << size) && size < 12)
            ++size;
        // At 4095 the table is full: a clear code goes out at the current width and both sides
        // restart at 9 bits.
        if (last == 4095) {
            out.put(clear, size);
            dict.clear();
            size = 9;
            last = eoi;
        }
        prefix = k;
    }
    out.put(prefix, size);
    // The reader adds one more entry on the last code and may widen first.
    if (last + 1 >= (1 << size) && size < 12)
        ++size;
    out.put(eoi, size);
    return out.finish();
}

void le16(QByteArray &b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

} // namespace

QByteArray AssetGen::gif(const QList<QImage> &frames, int delayCs)
{
    const QList<QRgb> pal = gifPalette();
    // Every frame is taken to have the first frame's size, used for the screen and each image
    // descriptor.
    const int w = frames.first().width(), h = frames.first().height();
    QByteArray b("GIF89a");
    le16(b, w);
    le16(b, h);
    b.append(char(0xF7)).append(char(0)).append(char(0));
    for (QRgb c : pal)
        b.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    // The application extension asks viewers to repeat the frames.
    b.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const QImage &frame : frames) {
        b.append("\x21\xF9\x04\x00", 4);
        le16(b, delayCs);
        b.append(char(0)).append(char(0));
        b.append(char(0x2C));
        le16(b, 0);
        le16(b, 0);
        le16(b, w);
        le16(b, h);
        b.append(char(0));
        QByteArray idx;
        idx.reserve(w * h);
        const QImage img = frame.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb c = img.pixel(x, y);
                // Rounds each channel to the nearest cube step: 25 gives 0, 26 gives 1, 255 gives
                // 5.
                auto q = [](int v) { return (v + 25) / 51; };
                idx.append(char(q(qRed(c)) * 36 + q(qGreen(c)) * 6 + q(qBlue(c))));
            }
        // Minimum code size 8, matching lzw's clear code 256.
        b.append(char(8));
        const QByteArray data = lzw(idx);
        // Compressed data goes out in sub-blocks of at most 255 bytes, each led by its length; the
        // zero byte after ends the frame.
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray chunk = data.mid(at, 255);
            b.append(char(chunk.size())).append(chunk);
        }
        b.append(char(0));
    }
    b.append(char(0x3B));
    return b;
}
