// Background of the message window: a yellow card with a dark frame and a
// question badge on the left.

#include "AssetGen.h"
#include "Skin.h"

#include <QImage>
#include <QPainter>

namespace
{

void generate(const QString &root)
{
    const int w = 330, h = 120;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(255, 255, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, w - 2, h - 2);
    p.setPen(QPen(QColor(200, 160, 0), 1));
    p.drawRect(4, 4, w - 9, h - 9);

    // The badge.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(QRectF(15, 29, 34, 34));
    p.setBrush(QColor(78, 77, 100));
    p.drawEllipse(QRectF(12, 26, 34, 34));
    p.setFont(Skin::font(24));
    p.setPen(QColor(255, 255, 0));
    p.drawText(QRectF(12, 26, 34, 34), Qt::AlignCenter, QStringLiteral("?"));
    p.end();

    AssetGen::save(img, root, QStringLiteral("res/skins/KestMsg.png"), "PNG", 9);
}

static AssetGen::Register reg("kestmsg", &generate);

} // namespace
