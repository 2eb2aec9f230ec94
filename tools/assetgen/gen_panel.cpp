// Control panel, language manager and About window art: their backgrounds
// and the credits movie.

#include "AssetGen.h"
#include "Skin.h"

#include <QColor>
#include <QPainter>

namespace
{

// Colours the GIF palette holds exactly, so the movie meets its frame without a seam.
const QColor kMovieBack(26, 26, 26);
const QColor kMovieText(102, 153, 204);

// 460 x 314: five rows of button and description, return at the foot.
QImage controlPanel()
{
    QImage img = Skin::plate(460, 314);
    QPainter p(&img);
    for (int i = 0; i < 5; ++i)
        Skin::box(p, QRect(8, 38 + i * 46, 443, 42));
    return img;
}

// 420 x 252: the list on the left, the description and buttons on the right.
QImage languages()
{
    QImage img = Skin::plate(420, 252);
    QPainter p(&img);
    Skin::box(p, QRect(10, 34, 177, 207));
    Skin::box(p, QRect(192, 34, 219, 84));
    Skin::box(p, QRect(192, 126, 219, 115));
    return img;
}

// A Game Boy cartridge, the window's emblem.
void cartridge(QPainter &p, const QRect &r)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Skin::CartGb);
    p.drawRoundedRect(r, 6, 6);
    p.setBrush(Skin::Accent);
    p.drawRoundedRect(r.adjusted(10, 12, -10, -r.height() / 2), 3, 3);
    p.setBrush(QColor(0x66, 0x66, 0x66));
    for (int x = r.left() + 10; x < r.right() - 8; x += 8)
        p.drawRect(QRect(x, r.bottom() - 10, 4, 8));
    p.setRenderHint(QPainter::Antialiasing, false);
}

// 420 x 290: name and version on the left with the emblem, the movie frame on the right.
QImage about()
{
    QImage img = Skin::plate(420, 290);
    QPainter p(&img);
    Skin::box(p, QRect(202, 36, 204, 148), kMovieBack);
    cartridge(p, QRect(40, 118, 64, 76));
    p.setPen(QPen(Skin::Line, 1));
    p.drawLine(16, 196, 404, 196);
    return img;
}

// 196 x 140: names that scroll up and come round again.
QList<QImage> creditFrames()
{
    const QStringList lines = {QStringLiteral("Kestrix"), QStringLiteral("Game Boy ROM manager"),
                               QStringLiteral("Qt 6"),    QStringLiteral("libzip"),
                               QStringLiteral("DejaVu"),  QStringLiteral("mGBA")};
    const int lineHeight = 24;
    const int cycle = int(lines.size()) * lineHeight;
    const int step = 8;
    QList<QImage> frames;
    for (int offset = 0; offset < cycle; offset += step) {
        QImage img(196, 140, QImage::Format_RGB32);
        img.fill(kMovieBack);
        QPainter p(&img);
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < lines.size(); ++i) {
                const int y = 16 + i * lineHeight + round * cycle - offset;
                p.setFont(Skin::font(i == 0 ? 16 : 12, i == 0));
                p.setPen(i == 0 ? QColor(Qt::white) : kMovieText);
                p.drawText(QRect(0, y, 196, lineHeight), Qt::AlignCenter, lines.at(i));
            }
        }
        // Top and bottom bands keep the text from popping in and out.
        p.fillRect(QRect(0, 0, 196, 10), kMovieBack);
        p.fillRect(QRect(0, 130, 196, 10), kMovieBack);
        frames.append(img);
    }
    return frames;
}

void generate(const QString &root)
{
    AssetGen::save(controlPanel(), root, QStringLiteral("res/skins/confignew.png"));
    AssetGen::save(languages(), root, QStringLiteral("res/skins/sellang.png"));
    AssetGen::save(about(), root, QStringLiteral("res/skins/about.png"));
    AssetGen::writeFile(root, QStringLiteral("data/credits.dat"), AssetGen::gif(creditFrames(), 12));
}

AssetGen::Register reg("panel", &generate);

} // namespace
