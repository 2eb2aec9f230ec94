// Intro and settings-window art: the shaped intro picture with its movie,
// and the settings window's background.

#include "AssetGen.h"
#include "Skin.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{

const QColor kKey(0xFF, 0x00, 0xFF); // cut away by the window's shape
// 460 x 265: a rounded plate with a frame for the movie at 134, 66.
QImage splash()
{
    QImage img(460, 265, QImage::Format_RGB32);
    img.fill(kKey);
    QPainter p(&img);
    // No antialiasing: the edge must be either the key colour or the plate.
    QPainterPath plate;
    plate.addRoundedRect(QRectF(8, 8, 444, 249), 36, 36);
    QLinearGradient body(0, 8, 0, 257);
    body.setColorAt(0, Skin::TitleTop);
    body.setColorAt(1, Skin::Slate);
    p.fillPath(plate, body);
    p.setPen(QPen(Skin::AccentLight, 2));
    p.drawPath(plate);
    p.fillRect(QRect(130, 62, 199, 129), Skin::Line);
    p.fillRect(QRect(133, 65, 193, 123), Skin::Deep);
    p.setPen(Qt::white);
    p.setFont(Skin::font(26));
    p.drawText(QRect(8, 14, 444, 44), Qt::AlignCenter, QStringLiteral("Kestrix"));
    p.setFont(Skin::font(11, false));
    p.setPen(Skin::AccentLight);
    p.drawText(QRect(8, 196, 444, 24), Qt::AlignCenter, QString::fromUtf8("Game Boy \xC2\xB7 Color \xC2\xB7 Advance"));
    return img;
}

// 191 x 121: a cartridge sliding into view, then the name.
QList<QImage> introFrames()
{
    QList<QImage> frames;
    for (int i = 0; i < 8; ++i) {
        QImage img(191, 121, QImage::Format_RGB32);
        img.fill(Skin::Deep);
        QPainter p(&img);
        const int x = 20 + i * 12;
        p.fillRect(QRect(x, 22, 56, 70), Skin::CartGb);
        p.fillRect(QRect(x + 8, 30, 40, 30), Skin::Accent);
        p.fillRect(QRect(x, 84, 56, 8), QColor(0x66, 0x66, 0x66));
        if (i >= 4) {
            p.setPen(Qt::white);
            p.setFont(Skin::font(14));
            p.drawText(QRect(0, 96, 191, 22), Qt::AlignCenter, QStringLiteral("Kestrix"));
        }
        frames.append(img);
    }
    return frames;
}

// 400 x 420: the settings window.
QImage settings()
{
    QImage img = Skin::plate(400, 420);
    QPainter p(&img);
    for (const QRect &r :
         {QRect(8, 34, 384, 150), QRect(8, 190, 384, 52), QRect(8, 248, 384, 96), QRect(8, 350, 384, 62)})
        Skin::box(p, r);
    return img;
}

void generate(const QString &root)
{
    AssetGen::save(splash(), root, QStringLiteral("res/skins/splash.png"));
    AssetGen::writeFile(root, QStringLiteral("data/intro.dat"), AssetGen::gif(introFrames(), 30));
    AssetGen::save(settings(), root, QStringLiteral("res/skins/confgen.png"));
}

AssetGen::Register reg("intro", &generate);

} // namespace
