// ZIP browser art: its skin, the waiting panel shown while an archive is
// unpacked, and the icon of entries that are no ROM.

#include "AssetGen.h"
#include "Skin.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{

QImage skin()
{
    QImage img = Skin::window(552, 426);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A small zip bead where the main window has its logo.
    Skin::bead(p, QPointF(9, 13), Skin::Zip.lighter(130), Skin::Zip.darker(120));
    Skin::well(p, QRectF(8, 34, 300, 384), Skin::Deep);
    Skin::well(p, QRectF(316, 34, 228, 384), Skin::Panel);
    p.setPen(QPen(Skin::Accent, 1));
    p.drawLine(QPointF(10, 33), QPointF(306, 33));
    p.drawLine(QPointF(318, 33), QPointF(542, 33));
    return img;
}

QImage waitingPanel()
{
    const int w = 300, h = 100;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Skin::Slate);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, Skin::TitleTop);
    g.setColorAt(1, Skin::SlateDark);
    p.setPen(QPen(Skin::AccentLight, 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 8, 8);
    // An hourglass-like zipper strip along the bottom.
    p.setPen(QPen(Skin::Zip, 2));
    for (int x = 20; x < w - 20; x += 8)
        p.drawLine(QPointF(x, 84), QPointF(x + 4, x % 16 ? 80 : 88));
    return img;
}

QImage unknownIcon()
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A sheet with a folded corner and a question mark.
    QPainterPath sheet;
    sheet.moveTo(7, 2);
    sheet.lineTo(20, 2);
    sheet.lineTo(26, 8);
    sheet.lineTo(26, 30);
    sheet.lineTo(7, 30);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(0x70, 0x74, 0x80), 1));
    p.setBrush(QColor(0xdc, 0xde, 0xe4));
    p.drawPath(sheet);
    p.setBrush(QColor(0xb0, 0xb4, 0xbe));
    p.drawPolygon(QPolygonF{QPointF(20, 2), QPointF(20, 8), QPointF(26, 8)});
    p.setFont(Skin::font(16));
    p.setPen(QColor(0x50, 0x54, 0x60));
    p.drawText(QRect(7, 8, 19, 20), Qt::AlignCenter, QStringLiteral("?"));
    return img;
}

void generate(const QString &root)
{
    AssetGen::save(skin(), root, QStringLiteral("res/skins/ZIP_Viewer.png"), "PNG", 9);
    AssetGen::save(waitingPanel(), root, QStringLiteral("res/skins/zip_waiting.png"), "PNG", 9);
    AssetGen::save(unknownIcon(), root, QStringLiteral("res/icons/unknown.png"));
}

static AssetGen::Register reg("zipviewer", &generate);

} // namespace
