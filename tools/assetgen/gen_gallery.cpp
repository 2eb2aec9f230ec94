// Screenshot gallery art: the skins of the gallery and of the enlarged view,
// the five capture type icons and the picture shown for PNG captures.

#include "AssetGen.h"
#include "Skin.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{

// Places follow res/designs/Compartir.json.
QImage gallerySkin()
{
    // The left well spans x 6..180 and y 32..380. The right column runs from x 188 to 488, which
    // leaves the same 6-pixel margin as on the left of the 494-wide window.
    QImage img = Skin::window(494, 386);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Skin::well(p, QRect(6, 32, 174, 348), Skin::Deep);
    Skin::well(p, QRect(188, 32, 300, 202), Skin::Deep);
    Skin::well(p, QRect(188, 240, 300, 86), Skin::Panel);
    // The two accent rules split the info well (y 240..326) into rows 240..266, 266..290 and
    // 290..326.
    p.setPen(QPen(Skin::Accent, 1));
    p.drawLine(196, 266, 480, 266);
    p.drawLine(196, 290, 480, 290);
    // The gradient spans y 332..380, the same span as the bar drawn below, so its first and last
    // stops fall on the bar's top and bottom edges.
    QLinearGradient bar(0, 332, 0, 380);
    bar.setColorAt(0, Skin::BarTop);
    bar.setColorAt(1, Skin::BarBottom);
    p.setBrush(bar);
    p.setPen(QPen(Skin::Line, 1));
    // Half-pixel corners centre the 1-pixel pen on whole pixels. 188.5 + 299 ends at 487.5, under
    // the right edge of the wells above.
    p.drawRoundedRect(QRectF(188.5, 332.5, 299, 47), 4, 4);
    return img;
}

QImage enlargedSkin()
{
    QImage img = Skin::window(500, 400);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // This single well is inset 4 pixels on the left, right and bottom: 4 + 492 = 496 and 30 + 366
    // = 396 in the 500 x 400 window.
    Skin::well(p, QRect(4, 30, 492, 366), Skin::Deep);
    return img;
}

// A sheet with a folded corner and the type's word on a coloured band.
QImage typeIcon(const QString &word, const QColor &band)
{
    // The image is ARGB and filled transparent, so everything outside the sheet's outline stays
    // see-through.
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline cuts the top-right corner from (20, 2) to (27, 9), and the darker triangle drawn
    // next fills exactly that cut as the fold.
    QPainterPath sheet;
    sheet.moveTo(6, 2);
    sheet.lineTo(20, 2);
    sheet.lineTo(27, 9);
    sheet.lineTo(27, 30);
    sheet.lineTo(6, 30);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(0x70, 0x78, 0x88), 1));
    p.setBrush(QColor(0xf2, 0xf4, 0xf8));
    p.drawPath(sheet);
    p.setBrush(QColor(0xc8, 0xcf, 0xdc));
    p.drawPolygon(QPolygonF({QPointF(20, 2), QPointF(20, 9), QPointF(27, 9)}));
    // A little landscape: this is a picture.
    p.setPen(Qt::NoPen);
    // The sky runs from y 11 to 19 and the hill's base lies on its bottom edge. The band drawn
    // afterwards starts at y 20, so it covers only the sheet's foot.
    p.setBrush(QColor(0x8c, 0xc0, 0xe8));
    p.drawRect(QRectF(9, 11, 15, 8));
    p.setBrush(QColor(0x4c, 0x9a, 0x5a));
    p.drawPolygon(QPolygonF({QPointF(9, 19), QPointF(14, 14), QPointF(18, 19)}));
    p.setBrush(band);
    p.drawRoundedRect(QRectF(2, 20, 28, 10), 2, 2);
    // Words longer than three characters get the smaller size. Every word that generate passes has
    // at most three characters, so each is drawn at 8.
    p.setFont(Skin::font(word.size() > 3 ? 7 : 8));
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 20, 28, 10), Qt::AlignCenter, word);
    return img;
}

// A handheld console whose screen shows "PNG" crossed out: such captures are not shown.
QImage pngPlaceholder()
{
    const int w = 460, h = 265;
    // The image is opaque RGB32 filled with Skin::Deep, so that colour shows everywhere outside
    // the rounded shell.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Skin::Deep);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF body(40, 12, 380, 241);
    QLinearGradient shell(0, body.top(), 0, body.bottom());
    shell.setColorAt(0, QColor(0x6a, 0x5c, 0xb8));
    shell.setColorAt(1, QColor(0x48, 0x3c, 0x8c));
    p.setPen(QPen(QColor(0x2a, 0x22, 0x58), 2));
    p.setBrush(shell);
    p.drawRoundedRect(body, 60, 60);

    // The screen with its bezel.
    const QRectF bezel(130, 36, 200, 150);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x22, 0x22, 0x2c));
    p.drawRoundedRect(bezel, 12, 12);
    // Insetting the bezel by 18 and 16 pixels gives a 164 x 118 screen at (148, 52), centred at
    // (230, 111).
    const QRectF screen = bezel.adjusted(18, 16, -18, -16);
    p.setBrush(QColor(0x9b, 0xbc, 0x0f));
    p.drawRect(screen);
    p.setFont(Skin::font(34));
    p.setPen(QColor(0x0f, 0x38, 0x0f));
    // The text box is raised 16 pixels, which centres the word near y 95 and leaves the lower part
    // of the screen for the cross.
    p.drawText(screen.adjusted(0, -16, 0, -16), Qt::AlignCenter, QStringLiteral("PNG"));
    p.setPen(QPen(QColor(0xc8, 0x30, 0x30), 6, Qt::SolidLine, Qt::RoundCap));
    // Moving 30 below the screen centre puts the mark at (230, 141). Arms of 12 reach y 153,
    // inside the screen's bottom at 170.
    const QPointF mark = screen.center() + QPointF(0, 30);
    p.drawLine(mark + QPointF(-12, -12), mark + QPointF(12, 12));
    p.drawLine(mark + QPointF(12, -12), mark + QPointF(-12, 12));

    // Cross pad on the left, A and B on the right, shoulder lights.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1e, 0x1e, 0x26));
    // A horizontal bar and a vertical bar overlap on the square x 78..94, y 112..128 to form the
    // cross pad.
    p.drawRoundedRect(QRectF(62, 112, 48, 16), 3, 3);
    p.drawRoundedRect(QRectF(78, 96, 16, 48), 3, 3);
    p.setBrush(QColor(0xd2, 0x3c, 0x5a));
    p.drawEllipse(QPointF(378, 106), 13, 13);
    p.drawEllipse(QPointF(352, 132), 13, 13);
    p.setBrush(QColor(0x2a, 0x22, 0x58));
    p.drawRoundedRect(QRectF(188, 212, 30, 9), 4, 4);
    p.drawRoundedRect(QRectF(242, 212, 30, 9), 4, 4);
    p.setBrush(QColor(0xe0, 0x40, 0x40));
    p.drawEllipse(QPointF(118, 60), 4, 4);
    return img;
}

void generate(const QString &root)
{
    AssetGen::save(gallerySkin(), root, QStringLiteral("res/skins/Compartir.png"), "PNG", 9);
    AssetGen::save(enlargedSkin(), root, QStringLiteral("res/skins/AmpliCaptura.png"), "PNG", 9);
    AssetGen::save(pngPlaceholder(), root, QStringLiteral("res/gallery/placeholder.png"), "PNG", 9);
    // Each entry holds the file name key, the word shown on the band and the band colour. The
    // unknown type is drawn with a question mark.
    const struct {
        const char *key;
        const char *word;
        QColor band;
    } icons[] = {
        {"jpg", "JPG", QColor(0xc0, 0x50, 0x30)},   {"gif", "GIF", QColor(0x2e, 0x9e, 0x6e)},
        {"bmp", "BMP", QColor(0x3a, 0x6e, 0xa5)},   {"png", "PNG", QColor(0x80, 0x50, 0xb0)},
        {"unknown", "?", QColor(0x70, 0x70, 0x78)},
    };
    // Files are named after key, for example res/gallery/jpg.png, while word is what appears on
    // the icon.
    for (const auto &icon : icons)
        AssetGen::save(typeIcon(QString::fromLatin1(icon.word), icon.band), root,
                       QStringLiteral("res/gallery/%1.png").arg(QString::fromLatin1(icon.key)), "PNG", 9);
}

AssetGen::Register reg("gallery", &generate);

} // namespace
