// Backgrounds of the mini-mode window and of the jump-to-game search, in the
// main window's slate colours.

#include "AssetGen.h"
#include "Skin.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace
{

// The title label's own colour (0x644D4E as the window stores it).
const QColor TitleBack(0x4e, 0x4d, 0x64);

// Body and a title strip `stripHeight` high whose accent line is its last row.
void base(QPainter &p, const QSize &size, int stripHeight)
{
    Skin::body(p, QRect(QPoint(0, 0), size), size.height() - 1);
    Skin::titleBand(p, size.width(), stripHeight, true);
    p.setPen(Skin::Accent);
    p.drawLine(0, stripHeight - 1, size.width() - 1, stripHeight - 1);
}

// 300 x 134: the top strip (23 high, all that shows collapsed) with a slot
// for the scrolling title, then the data panel and the tool column.
QImage miniSkin()
{
    const QSize size(300, 134);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    base(p, size, 23);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Skin::Edge, 1));
    p.setBrush(TitleBack);
    p.drawRect(QRect(23, 1, 157, 20));
    p.setRenderHint(QPainter::Antialiasing);
    Skin::well(p, QRectF(5, 27, 256, 102), Skin::Deep);
    Skin::well(p, QRectF(266, 27, 29, 102), Skin::Panel);
    // Rule under the number and format line.
    p.setPen(QPen(Skin::Accent, 1));
    p.drawLine(QPointF(11, 57.5), QPointF(254, 57.5));
    Skin::edge(p, size.width(), size.height());
    return img;
}

// 450 x 274: title bar, the options on the left, the two boxes on the right
// and the search button's strip along the bottom.
QImage searchSkin()
{
    const QSize size(450, 274);
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    base(p, size, 27);
    Skin::well(p, QRectF(12, 38, 204, 176), Skin::Deep);
    Skin::well(p, QRectF(228, 38, 210, 176), Skin::Panel);
    p.setPen(QPen(Skin::Accent, 1));
    p.drawLine(QPointF(236, 112.5), QPointF(430, 112.5));
    Skin::well(p, QRectF(12, 222, 426, 42), Skin::Panel);
    Skin::edge(p, size.width(), size.height());
    return img;
}

void generate(const QString &root)
{
    AssetGen::save(miniSkin(), root, QStringLiteral("res/skins/MiniRix.png"), "PNG", 9);
    AssetGen::save(searchSkin(), root, QStringLiteral("res/skins/AdvSearch.png"), "PNG", 9);
}

static AssetGen::Register reg("minirix", &generate);

} // namespace
