// Main window art: the skin, the type icons, the tray icons and a small
// animated banner used by the tests.

#include "AssetGen.h"
#include "Skin.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <unordered_map>

namespace
{

QImage skin()
{
    QImage img = Skin::window(478, 504);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Logo bead left of the title.
    Skin::bead(p, QPointF(9, 13), Skin::AccentLight, Skin::Accent);

    // Banner frame, icon bar, list, panels, status strip.
    Skin::well(p, QRect(4, 27, 470, 58), Skin::Deep, 3);
    // The gradient spans y 86..116, matching the icon bar's rounded rectangle that is drawn with
    // it.
    QLinearGradient bar(0, 86, 0, 116);
    bar.setColorAt(0, Skin::BarTop);
    bar.setColorAt(1, Skin::BarBottom);
    p.setBrush(bar);
    p.setPen(QPen(Skin::Line, 1));
    // The half-pixel origin centres the 1-pixel pen. 4.5 + 469 ends at 473.5, level with the
    // banner well's right edge at 474.
    p.drawRoundedRect(QRectF(4.5, 86.5, 469, 30), 4, 4);

    // The list well spans y 136..470 and the panel spans 140..464. The heading rules drawn below
    // sit at 135, just above the list, and at 160, inside the panel.
    Skin::well(p, QRect(6, 136, 236, 334), Skin::Deep);
    Skin::well(p, QRect(246, 140, 226, 324), Skin::Panel);
    // Heading underlines.
    p.setPen(QPen(Skin::Accent, 1));
    p.drawLine(8, 135, 240, 135);
    p.drawLine(248, 160, 470, 160);

    // Status strip under both columns.
    p.setPen(QPen(Skin::Line, 1));
    p.setBrush(Skin::Panel);
    // Both strips end at y 500.5 even though they start at 472.5 and 466.5, so each begins about
    // two pixels below the well above it.
    p.drawRoundedRect(QRectF(6.5, 472.5, 236, 28), 4, 4);
    p.drawRoundedRect(QRectF(246.5, 466.5, 226, 34), 4, 4);
    return img;
}

QImage typeIcon(const QString &word, const QColor &body)
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // ZIP gets a folder with white text placed low on it. Any other word gets a cartridge with
    // dark text on its label.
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
        // The rungs sit at y 9, 12, ... 24. Odd rows start at x 15 and even rows at 17, so the
        // teeth alternate along the zipper.
        for (int y = 9; y < 26; y += 3)
            p.drawLine(y % 2 ? 15 : 17, y, 19, y);
    } else {
        // A cartridge with a label and contacts.
        QPainterPath cart;
        cart.addRoundedRect(QRectF(4, 2, 24, 28), 3, 3);
        p.setPen(QPen(body.darker(170), 1));
        p.setBrush(body);
        p.drawPath(cart);
        p.setBrush(Skin::CartLabel);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(7, 6, 18, 13));
        p.setBrush(Skin::CartContacts);
        // The contacts sit at x 8, 11, ... 23, six in all. The last one ends at 25, inside the
        // cartridge's right edge at 28.
        for (int x = 8; x < 25; x += 3)
            p.drawRect(QRectF(x, 25, 2, 4));
    }
    // GBA, GBC and ZIP have three letters and get size 8; GB has two and gets 10.
    p.setFont(Skin::font(word.size() > 2 ? 8 : 10));
    p.setPen(word == u"ZIP" ? QColor(Qt::white) : body.darker(200));
    // A top of 6 puts the word on the label (y 6..19). ZIP's top of 14 puts it on the folder body
    // below the tab.
    p.drawText(QRect(4, word == u"ZIP" ? 14 : 6, 24, 13), Qt::AlignCenter, word);
    return img;
}

QImage trayIcon(const QColor &c)
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The centre (11, 9) lies up and left of the tile's middle, so the lighter stop forms a
    // highlight in that corner.
    QRadialGradient g(11, 9, 26);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(1, c.darker(130));
    p.setBrush(g);
    p.setPen(QPen(c.darker(200), 1.5));
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 7, 7);
    p.setFont(Skin::font(20));
    p.setPen(Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("K"));
    return img;
}

QList<QImage> bannerFrames()
{
    QList<QImage> frames;
    // There are four frames. The lighter column, 117 wide, moves through x 0, 117, 234 and 351, so
    // over one loop it crosses all 468 pixels once.
    for (int i = 0; i < 4; ++i) {
        QImage img(468, 56, QImage::Format_RGB32);
        img.fill(QColor(0, 51, 102));
        QPainter p(&img);
        p.fillRect(QRect(i * 117, 0, 117, 56), QColor(0, 102, 153));
        p.setFont(Skin::font(22));
        p.setPen(Qt::white);
        p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Kestrix"));
        frames.append(img);
    }
    return frames;
}

void generate(const QString &root)
{
    AssetGen::save(skin(), root, QStringLiteral("res/skins/main.png"));

    AssetGen::save(typeIcon(QStringLiteral("GBA"), Skin::CartGba), root, QStringLiteral("res/icons/gba.png"));
    AssetGen::save(typeIcon(QStringLiteral("GB"), Skin::CartGb), root, QStringLiteral("res/icons/gb.png"));
    AssetGen::save(typeIcon(QStringLiteral("GBC"), Skin::CartGbc), root, QStringLiteral("res/icons/gbc.png"));
    AssetGen::save(typeIcon(QStringLiteral("ZIP"), Skin::Zip), root, QStringLiteral("res/icons/zip.png"));

    // One tray icon per colour, N.dat in the order the settings window names them:
    // Normal (untinted), Red, Blue, Green, Yellow, Orange, Purple.
    const QColor tray[] = {QColor(0x7f, 0x8c, 0x8d), QColor(0xc0, 0x39, 0x2b), QColor(0x2a, 0x64, 0xd6),
                           QColor(0x27, 0xae, 0x60), QColor(0xe0, 0xb0, 0x20), QColor(0xe6, 0x7e, 0x22),
                           QColor(0x8e, 0x44, 0xad)};
    // The seven entries of tray are saved as 0.dat to 6.dat in array order. Because the extension
    // is .dat, the format is named explicitly as "PNG".
    for (int i = 0; i < 7; ++i)
        AssetGen::save(trayIcon(tray[i]), root, QStringLiteral("data/tray/%1.dat").arg(i), "PNG");

    AssetGen::writeFile(root, QStringLiteral("tests/library/data/banner.gif"), AssetGen::gif(bannerFrames(), 25));
}

AssetGen::Register reg("mainwin", &generate);

} // namespace
