/*
 * Paints the slate window look that every generated window shares, onto a caller's QPainter or
 * into a fresh RGB32 image. window and plate stack the same layers in order: body fills
 * everything, titleBar paints over the top 27 rows, and the edge goes last so it lies over both.
 * window antialiases and uses the glossy bar; plate does neither, so its one-pixel lines fall
 * exactly on pixel rows. The other helpers draw single pieces (well, bead, box) and change the
 * painter's pen and brush without restoring them.
 */
#include "Skin.h"

#include <QLinearGradient>
#include <QRadialGradient>

QFont Skin::font(int px, bool bold)
{
    // One fixed family for every skin; only pixel size and weight vary.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

void Skin::well(QPainter &p, const QRectF &r, const QColor &fill, qreal radius)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    // A translucent dark rim, one pixel larger on each side, goes under the fill and shows as a
    // shadow around the frame.
    p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    p.setBrush(fill);
    p.setPen(QPen(Line, 1));
    // Inset by half a pixel so the one-pixel antialiased stroke covers whole pixels instead of
    // blurring across two.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void Skin::body(QPainter &p, const QRect &r, qreal fadeEnd)
{
    // Rows from r.top() to fadeEnd fade from SlateTop to Slate; rows below fadeEnd keep plain
    // Slate.
    QLinearGradient g(0, r.top(), 0, fadeEnd);
    g.setColorAt(0, SlateTop);
    g.setColorAt(1, Slate);
    p.fillRect(r, g);
}

void Skin::titleBand(QPainter &p, int width, int height, bool gloss)
{
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, TitleTop);
    g.setColorAt(1, SlateDark);
    p.fillRect(QRect(0, 0, width, height), g);
    if (gloss) {
        p.setPen(QColor(255, 255, 255, 40));
        p.drawLine(0, 0, width - 1, 0);
    }
}

void Skin::titleBar(QPainter &p, int width, bool gloss)
{
    titleBand(p, width, 26, gloss);
    p.setPen(Accent);
    // Row 26 lies just below the band, which covers rows 0 to 25.
    p.drawLine(0, 26, width - 1, 26);
}

void Skin::bead(QPainter &p, const QPointF &centre, const QColor &light, const QColor &dark)
{
    QRadialGradient g(8, 10, 6);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, 5, 5);
}

void Skin::edge(QPainter &p, int width, int height)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Edge, 1));
    // The half-pixel offset puts the antialiased stroke exactly on the outermost row and column.
    p.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
}

QImage Skin::window(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    body(p, img.rect(), height);
    titleBar(p, width);
    edge(p, width, height);
    return img;
}

QImage Skin::plate(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    body(p, img.rect(), height);
    titleBar(p, width, false);
    p.setPen(Edge);
    // Without antialiasing a one-pixel rect covers width+1 by height+1 pixels, so width-1 and
    // height-1 land it on the image's last column and row.
    p.drawRect(QRect(0, 0, width - 1, height - 1));
    return img;
}

void Skin::box(QPainter &p, const QRect &r, const QColor &fill)
{
    p.setPen(QPen(Line, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, 4, 4);
    // The brush is cleared so that later outlines drawn with this painter are not filled.
    p.setBrush(Qt::NoBrush);
}
