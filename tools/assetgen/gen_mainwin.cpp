// Main window art: the skin, the type icons, the tray icons and a small
// animated banner used by the tests.

#include "AssetGen.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <unordered_map>

namespace
{

const QColor kSlate(0x23, 0x2b, 0x38);
const QColor kSlateDark(0x16, 0x1c, 0x26);
const QColor kDeep(0x10, 0x15, 0x1d);
const QColor kLine(0x3b, 0x4a, 0x63);
const QColor kAccent(0x3a, 0x6e, 0xa5);
const QColor kAccentLight(0x6f, 0xa8, 0xdc);

QFont font(int px, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// A framed, slightly sunken area of the skin.
void well(QPainter &p, const QRect &r, const QColor &fill, int radius = 4)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    p.setBrush(fill);
    p.setPen(QPen(kLine, 1));
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

QImage skin()
{
    QImage img(478, 504, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient body(0, 0, 0, 504);
    body.setColorAt(0, QColor(0x2c, 0x36, 0x47));
    body.setColorAt(1, kSlate);
    p.fillRect(img.rect(), body);

    // Title bar with its gloss line.
    QLinearGradient title(0, 0, 0, 26);
    title.setColorAt(0, QColor(0x2f, 0x4f, 0x78));
    title.setColorAt(1, kSlateDark);
    p.fillRect(QRect(0, 0, 478, 26), title);
    p.setPen(QColor(255, 255, 255, 40));
    p.drawLine(0, 0, 477, 0);
    p.setPen(kAccent);
    p.drawLine(0, 26, 477, 26);
    // Logo bead left of the title.
    QRadialGradient bead(8, 10, 6);
    bead.setColorAt(0, kAccentLight);
    bead.setColorAt(1, kAccent);
    p.setPen(Qt::NoPen);
    p.setBrush(bead);
    p.drawEllipse(QPointF(9, 13), 5, 5);

    // Banner frame, icon bar, list, panels, status strip.
    well(p, QRect(4, 27, 470, 58), kDeep, 3);
    QLinearGradient bar(0, 86, 0, 116);
    bar.setColorAt(0, QColor(0x4e, 0x4d, 0x64));
    bar.setColorAt(1, QColor(0x3a, 0x39, 0x4c));
    p.setBrush(bar);
    p.setPen(QPen(kLine, 1));
    p.drawRoundedRect(QRectF(4.5, 86.5, 469, 30), 4, 4);

    well(p, QRect(6, 136, 236, 334), kDeep);
    well(p, QRect(246, 140, 226, 324), QColor(0x1b, 0x22, 0x30));
    // Heading underlines.
    p.setPen(QPen(kAccent, 1));
    p.drawLine(8, 135, 240, 135);
    p.drawLine(248, 160, 470, 160);

    // Status strip under both columns.
    p.setPen(QPen(kLine, 1));
    p.setBrush(QColor(0x1b, 0x22, 0x30));
    p.drawRoundedRect(QRectF(6.5, 472.5, 236, 28), 4, 4);
    p.drawRoundedRect(QRectF(246.5, 466.5, 226, 34), 4, 4);

    // Window edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x0a, 0x0d, 0x12), 1));
    p.drawRect(QRectF(0.5, 0.5, 477, 503));
    return img;
}

QImage typeIcon(const QString &word, const QColor &body)
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (word == u"ZIP") {
        // A folder with a zipper.
        p.setPen(QPen(body.darker(160), 1));
        p.setBrush(body);
        QPainterPath path;
        path.moveTo(2, 8);
        path.lineTo(12, 8);
        path.lineTo(15, 5);
        path.lineTo(29, 5);
        path.lineTo(29, 27);
        path.lineTo(2, 27);
        path.closeSubpath();
        p.drawPath(path);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
        for (int y = 9; y < 26; y += 3)
            p.drawLine(y % 2 ? 15 : 17, y, 19, y);
    } else {
        // A cartridge with a label and contacts.
        QPainterPath cart;
        cart.addRoundedRect(QRectF(4, 2, 24, 28), 3, 3);
        p.setPen(QPen(body.darker(170), 1));
        p.setBrush(body);
        p.drawPath(cart);
        p.setBrush(QColor(0xee, 0xee, 0xf2));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(7, 6, 18, 13));
        p.setBrush(QColor(0xd4, 0xaf, 0x37));
        for (int x = 8; x < 25; x += 3)
            p.drawRect(QRectF(x, 25, 2, 4));
    }
    p.setFont(font(word.size() > 2 ? 8 : 10));
    p.setPen(word == u"ZIP" ? QColor(Qt::white) : body.darker(200));
    p.drawText(QRect(4, word == u"ZIP" ? 14 : 6, 24, 13), Qt::AlignCenter, word);
    return img;
}

QImage trayIcon(const QColor &c)
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(11, 9, 26);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c.darker(130));
    p.setBrush(g);
    p.setPen(QPen(c.darker(200), 1.5));
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 7, 7);
    p.setFont(font(20));
    p.setPen(Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("K"));
    return img;
}

// --- A minimal animated GIF writer (Qt reads GIF but cannot write it). ---

QList<QRgb> gifPalette()
{
    QList<QRgb> pal;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                pal.append(qRgb(r * 51, g * 51, b * 51));
    while (pal.size() < 256) {
        const int v = (pal.size() - 216) * 255 / 39;
        pal.append(qRgb(v, v, v));
    }
    return pal;
}

class BitWriter
{
public:
    void put(int code, int bits)
    {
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
        if (m_count > 0)
            m_bytes.append(char(m_acc & 0xFF));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_acc = 0;
    int m_count = 0;
};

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
        if (last >= (1 << size) && size < 12)
            ++size;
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

QByteArray gif(const QList<QImage> &frames, int delayCs)
{
    const QList<QRgb> pal = gifPalette();
    const int w = frames.first().width(), h = frames.first().height();
    QByteArray b("GIF89a");
    le16(b, w);
    le16(b, h);
    b.append(char(0xF7)).append(char(0)).append(char(0));
    for (QRgb c : pal)
        b.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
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
                auto q = [](int v) { return (v + 25) / 51; };
                idx.append(char(q(qRed(c)) * 36 + q(qGreen(c)) * 6 + q(qBlue(c))));
            }
        b.append(char(8));
        const QByteArray data = lzw(idx);
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray chunk = data.mid(at, 255);
            b.append(char(chunk.size())).append(chunk);
        }
        b.append(char(0));
    }
    b.append(char(0x3B));
    return b;
}

QList<QImage> bannerFrames()
{
    QList<QImage> frames;
    for (int i = 0; i < 4; ++i) {
        QImage img(468, 56, QImage::Format_RGB32);
        img.fill(QColor(0, 51, 102));
        QPainter p(&img);
        p.fillRect(QRect(i * 117, 0, 117, 56), QColor(0, 102, 153));
        p.setFont(font(22));
        p.setPen(Qt::white);
        p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Kestrix"));
        frames.append(img);
    }
    return frames;
}

void generate(const QString &root)
{
    AssetGen::save(skin(), root, QStringLiteral("res/skins/main.png"));

    AssetGen::save(typeIcon(QStringLiteral("GBA"), QColor(0x5b, 0x4e, 0xa8)), root,
                   QStringLiteral("res/icons/gba.png"));
    AssetGen::save(typeIcon(QStringLiteral("GB"), QColor(0x9a, 0x9a, 0xa0)), root, QStringLiteral("res/icons/gb.png"));
    AssetGen::save(typeIcon(QStringLiteral("GBC"), QColor(0x2e, 0x9e, 0x6e)), root,
                   QStringLiteral("res/icons/gbc.png"));
    AssetGen::save(typeIcon(QStringLiteral("ZIP"), QColor(0xd9, 0xa4, 0x41)), root,
                   QStringLiteral("res/icons/zip.png"));

    // One tray icon per colour; the program names them N.dat.
    const QColor tray[] = {QColor(0x3a, 0x6e, 0xa5), QColor(0xc0, 0x39, 0x2b), QColor(0x27, 0xae, 0x60),
                           QColor(0xe0, 0xb0, 0x20), QColor(0x8e, 0x44, 0xad), QColor(0xe6, 0x7e, 0x22),
                           QColor(0x7f, 0x8c, 0x8d)};
    for (int i = 0; i < 7; ++i)
        AssetGen::save(trayIcon(tray[i]), root, QStringLiteral("data/tray/%1.dat").arg(i), "PNG");

    AssetGen::writeFile(root, QStringLiteral("tests/library/data/banner.gif"), gif(bannerFrames(), 25));
}

AssetGen::Register reg("mainwin", &generate);

} // namespace
