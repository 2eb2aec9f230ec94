// Button pictures: small pixel icons drawn without antialiasing, so that their
// edges stay crisp on the dark button faces and never blend with the mask
// colour. No pixel is pure black, because most buttons use black as mask.

#include "AssetGen.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <functional>

namespace
{

// Icon colours shared by all buttons; none is pure black, so no pixel matches the mask colour.
const QColor Ink(232, 232, 236);
const QColor Dim(150, 150, 160);
const QColor Red(220, 70, 60);
const QColor Gold(255, 200, 60);
const QColor Green(90, 200, 90);
const QColor Blue(90, 150, 235);
const QColor Cyan(80, 210, 230);

using Painter = std::function<void(QPainter &, const QColor &accent)>;

// Draws one size x size icon on a transparent background with antialiasing off and writes it as
// res/buttons/<name>.png.
void save(const QString &root, const QString &name, int size, const Painter &paint, const QColor &accent)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        // The painter lives in its own block so painting has ended before the image is saved.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        paint(p, accent);
    }
    AssetGen::save(img, root, QStringLiteral("res/buttons/") + name + QStringLiteral(".png"));
}

void box(QPainter &p, int x, int y, int w, int h, const QColor &c)
{
    p.fillRect(x, y, w, h, c);
}

void outline(QPainter &p, int x, int y, int w, int h, const QColor &c)
{
    p.setPen(c);
    p.setBrush(Qt::NoBrush);
    // A non-antialiased one-pixel rect covers one pixel more than its size, so w-1 and h-1 make
    // the outline fill exactly w by h pixels.
    p.drawRect(x, y, w - 1, h - 1);
}

void poly(QPainter &p, const QPolygon &points, const QColor &c)
{
    p.setPen(c);
    // Pen and brush share the colour so the polygon's edge pixels match its fill.
    p.setBrush(c);
    p.drawPolygon(points);
}

void thick(QPainter &p, QPoint a, QPoint b, const QColor &c, int width = 2)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(a, b);
}

void magnifier(QPainter &p, int s, const QColor &glass, const QColor &handle)
{
    // For s = 16: lens radius 5 centred at (6, 6), handle from (10, 10) to (13, 13); icons of 24
    // or more get a 3-pixel handle.
    const int r = s * 5 / 16;
    p.setPen(QPen(glass, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPoint(s * 6 / 16, s * 6 / 16), r, r);
    thick(p, QPoint(s * 10 / 16, s * 10 / 16), QPoint(s - 3, s - 3), handle, s >= 24 ? 3 : 2);
}

void arrowLeft(QPainter &p, int s, const QColor &c)
{
    // For s = 16 the points are (4, 8), (11, 3) and (11, 12); arrowRight mirrors them to (11, 8),
    // (5, 3), (5, 12).
    poly(p, QPolygon({QPoint(s / 4, s / 2), QPoint(s * 11 / 16, s / 5), QPoint(s * 11 / 16, s - s / 5 - 1)}), c);
}

void arrowRight(QPainter &p, int s, const QColor &c)
{
    poly(p, QPolygon({QPoint(s - s / 4 - 1, s / 2), QPoint(s * 5 / 16, s / 5), QPoint(s * 5 / 16, s - s / 5 - 1)}), c);
}

void chevron(QPainter &p, bool up, const QColor &c)
{
    // Two stacked chevrons at rows 4 and 8; for up the tip sits at the row and the ends 3 rows
    // lower, for down the other way round.
    for (int row = 0; row < 2; ++row) {
        const int y = 4 + row * 4;
        const int tip = up ? y : y + 3;
        const int ends = up ? y + 3 : y;
        thick(p, QPoint(3, ends), QPoint(7, tip), c);
        thick(p, QPoint(8, tip), QPoint(12, ends), c);
    }
}

void window(QPainter &p, int x, int y, int w, int h, const QColor &frame, const QColor &bar)
{
    outline(p, x, y, w, h, frame);
    // A two-row title bar inside the outline's top edge.
    box(p, x + 1, y + 1, w - 2, 2, bar);
}

// Main window icon bar, 24 x 24, drawn in grey at rest and in colour when hovered.
void database(QPainter &p, const QColor &a)
{
    // Three stacked discs at rows 4, 10 and 16, joined by side walls at x 5 and 18.
    for (int i = 0; i < 3; ++i) {
        const int y = 4 + i * 6;
        p.setPen(a);
        p.setBrush(a.darker(160));
        p.drawEllipse(5, y, 14, 5);
    }
    box(p, 5, 7, 1, 12, a);
    box(p, 18, 7, 1, 12, a);
    p.setBrush(a.darker(130));
    // The top disc is drawn again, lighter, so it lies over the side walls.
    p.drawEllipse(5, 4, 14, 5);
}

void gallery(QPainter &p, const QColor &a)
{
    outline(p, 2, 4, 20, 16, Ink);
    box(p, 4, 6, 16, 12, a.darker(250));
    // Mountains against a darkened sky, with a gold sun.
    poly(p, QPolygon({QPoint(4, 17), QPoint(9, 10), QPoint(13, 15), QPoint(15, 12), QPoint(19, 17)}), a);
    box(p, 15, 7, 3, 3, Gold);
}

void about(QPainter &p, const QColor &a)
{
    p.setPen(QPen(a, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(3, 3, 17, 17);
    box(p, 11, 7, 2, 2, Ink);
    box(p, 11, 10, 2, 7, Ink);
}

void globe(QPainter &p, const QColor &a, int s)
{
    p.setPen(a);
    p.setBrush(a.darker(250));
    // The disc is s-5 across at (2, 2); an ellipse half as wide makes the meridian, and a line
    // through its middle the equator.
    p.drawEllipse(2, 2, s - 5, s - 5);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(2 + (s - 5) / 4, 2, (s - 5) / 2, s - 5);
    p.drawLine(2, 2 + (s - 5) / 2, s - 3, 2 + (s - 5) / 2);
}

void webSearch(QPainter &p, const QColor &a)
{
    globe(p, a, 20);
    p.setPen(QPen(Ink, 2));
    p.drawEllipse(12, 12, 6, 6);
    thick(p, QPoint(19, 19), QPoint(21, 21), Ink, 2);
}

void webLinks(QPainter &p, const QColor &a)
{
    globe(p, a, 24);
}

void settings(QPainter &p, const QColor &a)
{
    p.setPen(a);
    p.setBrush(a);
    // Four bars at 0, 45, 90 and 135 degrees make eight spokes; save and restore keep the
    // rotations from adding up.
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(12, 12);
        p.rotate(45.0 * i);
        p.drawRect(-2, -10, 4, 20);
        p.restore();
    }
    p.drawEllipse(5, 5, 14, 14);
    // The dark hub is not pure black, so it does not turn into the mask.
    p.setBrush(QColor(40, 40, 48));
    p.drawEllipse(9, 9, 6, 6);
}

// 16 x 16 pictures.
void closeIcon(QPainter &p, const QColor &a)
{
    thick(p, QPoint(4, 4), QPoint(11, 11), a);
    thick(p, QPoint(11, 4), QPoint(4, 11), a);
}

void minimise(QPainter &p, const QColor &a)
{
    box(p, 4, 10, 8, 2, a);
}

void miniMode(QPainter &p, const QColor &a)
{
    // A large dim window with a small accent-coloured one in its lower right.
    window(p, 1, 2, 14, 12, Dim, Dim);
    window(p, 5, 8, 9, 5, a, a);
}

void print(QPainter &p, const QColor &a)
{
    outline(p, 4, 1, 8, 5, Ink);
    box(p, 1, 6, 14, 6, a);
    box(p, 12, 8, 2, 1, Green);
    box(p, 4, 10, 8, 5, Ink);
    box(p, 5, 12, 6, 1, Dim);
}

void zoom(QPainter &p, const QColor &a, bool in)
{
    magnifier(p, 16, a, Ink);
    // The minus bar crosses the lens centre; a vertical bar at x 6, rows 3 to 7, turns it into a
    // plus.
    box(p, 4, 5, 5, 1, Ink);
    if (in)
        box(p, 6, 3, 1, 5, Ink);
}

void pageUp(QPainter &p, const QColor &a)
{
    poly(p, QPolygon({QPoint(8, 4), QPoint(13, 10), QPoint(3, 10)}), a);
    // Triangle above a bar for up; pageDown puts the bar on top and the triangle below.
    box(p, 3, 12, 11, 2, Dim);
}

void pageDown(QPainter &p, const QColor &a)
{
    box(p, 3, 2, 11, 2, Dim);
    poly(p, QPolygon({QPoint(8, 12), QPoint(13, 6), QPoint(3, 6)}), a);
}

void refresh(QPainter &p, const QColor &a)
{
    p.setPen(QPen(a, 2));
    p.setBrush(Qt::NoBrush);
    // Qt arcs use sixteenths of a degree: 280 degrees from 60 leave an 80-degree gap at the top
    // right for the arrowhead.
    p.drawArc(3, 3, 10, 10, 60 * 16, 280 * 16);
    poly(p, QPolygon({QPoint(10, 1), QPoint(14, 4), QPoint(10, 7)}), a);
}

void search(QPainter &p, const QColor &a)
{
    magnifier(p, 16, a, Ink);
}

void zip(QPainter &p, const QColor &a)
{
    box(p, 2, 2, 12, 12, a);
    outline(p, 2, 2, 12, 12, a.lighter(140));
    for (int y = 3; y < 13; y += 2)
        box(p, y % 4 == 1 ? 7 : 8, y, 1, 1, Ink);
    box(p, 6, 9, 4, 3, Ink);
}

void enlarge(QPainter &p, const QColor &a)
{
    outline(p, 4, 4, 8, 8, Dim);
    // Four 4 x 4 corner squares around a dim centre square.
    for (QPoint c : {QPoint(1, 1), QPoint(11, 1), QPoint(1, 11), QPoint(11, 11)})
        box(p, c.x(), c.y(), 4, 4, a);
}

void trash(QPainter &p, const QColor &a)
{
    box(p, 3, 3, 10, 2, a);
    box(p, 6, 1, 4, 2, a);
    box(p, 4, 6, 8, 9, a.darker(130));
    // Ribs at x 5, 8 and 11.
    for (int x = 5; x < 12; x += 3)
        box(p, x, 7, 1, 7, Ink);
}

void play(QPainter &p, const QColor &a)
{
    poly(p, QPolygon({QPoint(5, 2), QPoint(12, 8), QPoint(5, 13)}), a);
}

void back(QPainter &p, const QColor &a)
{
    window(p, 5, 1, 10, 10, Dim, Dim);
    // An arrow pointing left out of the window's lower left.
    poly(p, QPolygon({QPoint(1, 11), QPoint(6, 7), QPoint(6, 15)}), a);
    box(p, 6, 10, 5, 2, a);
}

void pin(QPainter &p, const QColor &a, bool on)
{
    box(p, 5, 2, 6, 6, a);
    box(p, 4, 8, 8, 2, a.darker(130));
    box(p, 7, 10, 2, 5, Ink);
    // The unpinned picture adds a red slash across the pin.
    if (!on)
        thick(p, QPoint(2, 13), QPoint(13, 2), Red, 2);
}

void ok(QPainter &p, const QColor &a)
{
    thick(p, QPoint(3, 8), QPoint(6, 11), a);
    thick(p, QPoint(6, 11), QPoint(12, 4), a);
}

void saveIcon(QPainter &p, const QColor &a)
{
    box(p, 2, 2, 12, 12, a);
    box(p, 4, 2, 7, 5, Ink);
    box(p, 8, 3, 2, 3, a);
    box(p, 4, 9, 8, 5, Dim);
}

void copy(QPainter &p, const QColor &a)
{
    outline(p, 2, 2, 8, 10, Dim);
    box(p, 6, 5, 8, 10, a);
    outline(p, 6, 5, 8, 10, Ink);
}

void folder(QPainter &p, const QColor &a)
{
    box(p, 1, 3, 6, 2, a.darker(120));
    box(p, 1, 5, 14, 9, a);
}

void generate(const QString &root)
{
    // The resting colour of the icon bar and of both print icons.
    const QColor Grey(180, 180, 190);

    // Close, minimise, mini mode, print and zoom: light strokes for the near-black face.
    save(root, "close", 16, closeIcon, Red.lighter(120));
    save(root, "minimise", 16, minimise, Ink);
    save(root, "minimode", 16, miniMode, Cyan);
    save(root, "print", 16, print, Grey);
    save(
        root, "zoomin", 16, [](QPainter &p, const QColor &a) { zoom(p, a, true); }, Cyan);
    save(
        root, "zoomout", 16, [](QPainter &p, const QColor &a) { zoom(p, a, false); }, Cyan);

    // Main window icon bar: grey at rest, coloured under the pointer.
    const struct {
        const char *name;
        Painter paint;
        QColor hover;
    } bar[] = {{"database", database, Gold},   {"gallery", gallery, Green},  {"about", about, Blue},
               {"websearch", webSearch, Cyan}, {"weblinks", webLinks, Blue}, {"settings", settings, Gold}};
    for (const auto &b : bar) {
        // Each bar icon is saved twice: bar_<name> in grey for rest and bar_<name>_over in its
        // hover colour.
        save(root, QStringLiteral("bar_%1").arg(b.name), 24, b.paint, Grey);
        save(root, QStringLiteral("bar_%1_over").arg(b.name), 24, b.paint, b.hover);
    }

    // Game list and tool icons of the main window.
    save(root, "list_pageup", 16, pageUp, Ink);
    save(root, "list_pagedown", 16, pageDown, Ink);
    save(root, "tool_refresh", 16, refresh, Green);
    save(root, "tool_search", 16, search, Cyan);
    // Mid-tone body: the disabled Zipper button keeps a silhouette.
    save(root, "tool_zip", 16, zip, QColor(170, 120, 50));

    // Screenshot gallery tools.
    save(
        root, "gallery_prev", 16, [](QPainter &p, const QColor &a) { arrowLeft(p, 16, a); }, Ink);
    save(
        root, "gallery_next", 16, [](QPainter &p, const QColor &a) { arrowRight(p, 16, a); }, Ink);
    save(root, "gallery_enlarge", 16, enlarge, Cyan);
    save(root, "gallery_print", 16, print, Grey);
    save(root, "gallery_delete", 16, trash, Red);

    // Mini-mode window.
    save(
        root, "mini_prev", 16, [](QPainter &p, const QColor &a) { arrowLeft(p, 16, a); }, Ink);
    save(
        root, "mini_next", 16, [](QPainter &p, const QColor &a) { arrowRight(p, 16, a); }, Ink);
    save(root, "mini_play", 16, play, Green);
    save(
        root, "mini_expand", 16, [](QPainter &p, const QColor &a) { chevron(p, false, a); }, Ink);
    save(
        root, "mini_collapse", 16, [](QPainter &p, const QColor &a) { chevron(p, true, a); }, Ink);
    save(root, "mini_back", 16, back, Cyan);
    save(root, "mini_search", 16, search, Cyan);
    save(
        root, "mini_pin", 16, [](QPainter &p, const QColor &a) { pin(p, a, true); }, Gold);
    save(
        root, "mini_unpin", 16, [](QPainter &p, const QColor &a) { pin(p, a, false); }, Gold);

    // Text buttons that carry a picture.
    save(root, "ok", 16, ok, Green);
    // Cancel reuses the close cross in plain red; delete reuses the gallery trash can.
    save(root, "cancel", 16, closeIcon, Red);
    save(root, "save", 16, saveIcon, Blue);
    save(root, "copy", 16, copy, Blue);
    save(root, "delete", 16, trash, Red);
    save(root, "folder", 16, folder, Gold);
    save(root, "play", 16, play, Green);
}

} // namespace

// A static Register, built at program start, hands generate to AssetGen under the name buttons.
static AssetGen::Register reg("buttons", &generate);
