// Web-link art: the skins of the link directory, the personal-link dialog and
// the ROM web search, and the two link icons ("system" and "perso").

#include "AssetGen.h"
#include "Skin.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace
{

const QColor Gold(0xf0, 0xc0, 0x30);

// The window with its logo bead.
QImage frame(int w, int h)
{
    QImage img = Skin::window(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Each skin in this file gets the bead at (11, 13) before its own wells are drawn.
    Skin::bead(p, QPointF(11, 13), Skin::AccentLight, Skin::Accent);
    return img;
}

void globe(QPainter &p, const QPointF &c, qreal r, const QColor &body)
{
    // The gradient is centred r/3 up and left of the middle, so the light stop gives an upper-left
    // highlight. Pens get thicker when r exceeds 10, as for openPlate's 22-pixel globe.
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0, body.lighter(150));
    g.setColorAt(1, body.darker(140));
    p.setBrush(g);
    p.setPen(QPen(body.darker(200), r > 10 ? 1.5 : 1));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 170), r > 10 ? 1.2 : 0.8));
    // A narrower ellipse, 0.45 r wide and full height, serves as the meridian.
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    // The latitude lines at half the radius end at 0.85 r. The circle's half-width there is about
    // 0.866 r, so the lines stop just inside the rim.
    p.drawLine(QPointF(c.x() - r * 0.85, c.y() - r * 0.5), QPointF(c.x() + r * 0.85, c.y() - r * 0.5));
    p.drawLine(QPointF(c.x() - r * 0.85, c.y() + r * 0.5), QPointF(c.x() + r * 0.85, c.y() + r * 0.5));
}

void star(QPainter &p, const QPointF &c, qreal r)
{
    QPainterPath path;
    // Ten points starting at the top, 36 degrees apart and alternating between r and 0.45 r, trace
    // a five-pointed star.
    for (int i = 0; i < 10; ++i) {
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const qreal d = i % 2 ? r * 0.45 : r;
        const QPointF pt(c.x() + d * std::cos(a), c.y() + d * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    p.setBrush(Gold);
    p.setPen(QPen(Gold.darker(220), 1));
    p.drawPath(path);
}

QImage icon(bool personal)
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (personal) {
        // The globe spans 0.5..13.5. The star of radius 4.5 at (11.5, 11.5) overlaps its lower
        // right, and its points reach about x 15.8 and y 15.1, still inside the 16-pixel tile.
        globe(p, QPointF(7, 7.5), 6.5, QColor(0x3f, 0x9a, 0x5a));
        star(p, QPointF(11.5, 11.5), 4.5);
    } else {
        globe(p, QPointF(8, 8), 7, Skin::Accent);
    }
    return img;
}

// The open area: a plate with a globe and an arrow leaving it.
void openPlate(QPainter &p, const QRect &r)
{
    QLinearGradient plate(0, r.top(), 0, r.bottom());
    plate.setColorAt(0, Skin::BarTop);
    plate.setColorAt(1, Skin::BarBottom);
    p.setBrush(plate);
    p.setPen(QPen(Skin::Line, 1));
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    // For the directory's plate (282, 184, 224, 64), QRect::center gives (393, 215). The globe
    // therefore sits at (379, 216), and radius 22 keeps it within y 194..238, inside the plate.
    const QPointF c(r.center().x() - 14, r.center().y() + 1);
    globe(p, c, 22, Skin::Accent);
    QPainterPath arrow;
    // The arrow starts at x 397, over the globe's right edge at 401. It is drawn after the globe,
    // so it lies on top.
    const qreal x = c.x() + 18, y = c.y() - 4;
    arrow.moveTo(x, y + 10);
    arrow.lineTo(x + 30, y - 8);
    arrow.lineTo(x + 26, y - 16);
    arrow.lineTo(x + 46, y - 14);
    arrow.lineTo(x + 36, y + 4);
    arrow.lineTo(x + 33, y - 3);
    arrow.lineTo(x + 6, y + 16);
    arrow.closeSubpath();
    p.setBrush(Gold);
    p.setPen(QPen(Gold.darker(230), 1.2));
    p.drawPath(arrow);
}

QImage directory()
{
    QImage img = frame(520, 396);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Skin::well(p, QRect(6, 32, 262, 320), Skin::Deep);
    Skin::well(p, QRect(274, 32, 240, 320), Skin::Panel);
    openPlate(p, QRect(282, 184, 224, 64));
    p.setPen(QPen(Skin::Accent, 1));
    // The accent rule sits at y 277, below the open plate, which ends at 248.
    p.drawLine(282, 277, 506, 277);
    p.setPen(QPen(Skin::Line, 1));
    p.setBrush(Skin::Panel);
    p.drawRoundedRect(QRectF(6.5, 358.5, 507, 32), 4, 4);
    return img;
}

QImage dialog(int w, int h)
{
    QImage img = frame(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A well of w - 12 by h - 38 placed at (6, 32) leaves 6 pixels on the left, right and bottom.
    // For example, 340 x 184 gives a 328 x 146 well.
    Skin::well(p, QRect(6, 32, w - 12, h - 38), Skin::Panel);
    return img;
}

void generate(const QString &root)
{
    AssetGen::save(directory(), root, QStringLiteral("res/skins/URL.png"), "PNG", 9);
    AssetGen::save(dialog(340, 184), root, QStringLiteral("res/skins/AddPersonalWeb.png"), "PNG", 9);
    AssetGen::save(dialog(360, 184), root, QStringLiteral("res/skins/SearchROM.png"), "PNG", 9);
    AssetGen::save(icon(false), root, QStringLiteral("res/icons/link_system.png"), "PNG", 9);
    AssetGen::save(icon(true), root, QStringLiteral("res/icons/link_perso.png"), "PNG", 9);
}

static AssetGen::Register reg("weblinks", &generate);

} // namespace
