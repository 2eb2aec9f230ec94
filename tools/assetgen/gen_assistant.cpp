// The add-ROMs assistant's four page pictures: welcome, choice, done and
// failure. A cartridge mascot on the left, a speech bubble for the typed text,
// and on the choice and done pages two tiles the window's click areas cover.

#include "AssetGen.h"
#include "Skin.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{

// Page size of every assistant picture; frame and page both use it.
const int W = 480, H = 340;
const QColor kOk(0x3c, 0xa8, 0x5c);
const QColor kBad(0xc8, 0x46, 0x3c);

// Tiles of the choice and done pages; the window's click areas lie over them.
const QRect TileA(162, 160, 150, 94);
// The two tiles are 150 wide with a 10-pixel gap: TileA spans x 162 to 311, TileB 322 to 471, both
// inside the bubble's column.
const QRect TileB(322, 160, 150, 94);

// Selects the mascot's eyes, mouth, arm poses and the badge above its shoulder.
enum class Mood { Hello, Ask, Happy, Sad };

void frame(QPainter &p)
{
    Skin::body(p, QRect(0, 0, W, H), H);
    // The title strip is a button of its own; this is only its bed.
    p.fillRect(QRect(0, 0, W, 26), Skin::SlateDark);
    p.setPen(Skin::Accent);
    p.drawLine(0, 26, W - 1, 26);
    // The sunken well behind the mascot, x 8 to 154.
    Skin::well(p, QRectF(8, 34, 146, 258), Skin::Deep, 5);
    // Speech bubble with its tail towards the mascot.
    QPainterPath bubble;
    // Half-pixel coordinates keep the bubble's one-pixel outline crisp.
    bubble.addRoundedRect(QRectF(166.5, 34.5, 305, 116), 8, 8);
    QPainterPath tail;
    // The tail's base at x 167 lies inside the bubble's left edge at 166.5, so united() merges
    // them into one outline with no seam; its tip at x 156 points into the mascot's well.
    tail.moveTo(167, 70);
    tail.lineTo(156, 80);
    tail.lineTo(167, 88);
    tail.closeSubpath();
    p.setPen(QPen(Skin::Line, 1));
    p.setBrush(Skin::Panel);
    p.drawPath(bubble.united(tail));
    // Drawn last so the edge lies over the title strip and body.
    Skin::edge(p, W, H);
}

void mascot(QPainter &p, Mood mood)
{
    // The cartridge body spans x 36 to 126 and y 80 to 198; label, contacts and face are placed
    // inside it.
    const QRectF body(36, 80, 90, 118);
    p.setPen(QPen(Skin::CartGba.darker(170), 2));
    p.setBrush(Skin::CartGba);
    p.drawRoundedRect(body, 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(Skin::CartLabel);
    p.drawRoundedRect(QRectF(48, 94, 66, 58), 5, 5);
    p.setBrush(Skin::CartContacts);
    // Contacts start every 9 pixels from x 46 while x < 118, giving eight at 46 to 109; each ends
    // at y 198, the body's bottom.
    for (int x = 46; x < 118; x += 9)
        p.drawRect(QRectF(x, 186, 5, 12));
    // Face on the label.
    p.setBrush(Skin::Deep);
    // Happy eyes are squashed to 4 pixels high; both heights stay centred on row 112.
    const qreal eyeH = mood == Mood::Happy ? 4 : 9;
    p.drawEllipse(QRectF(62, 112 - eyeH / 2, 8, eyeH));
    p.drawEllipse(QRectF(92, 112 - eyeH / 2, 8, eyeH));
    QPainterPath mouth;
    // The sad mouth's control point lies above its ends, bending it into a frown; otherwise ends
    // at 130 and the control at 144 give a smile, flattened to 136 for Ask.
    if (mood == Mood::Sad) {
        mouth.moveTo(68, 140);
        mouth.quadTo(81, 128, 94, 140);
    } else {
        mouth.moveTo(68, 130);
        mouth.quadTo(81, mood == Mood::Ask ? 136 : 144, 94, 130);
    }
    p.setPen(QPen(Skin::Deep, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    // Arms and a sign of the page's mood.
    p.setPen(QPen(Skin::CartGba.darker(150), 5, Qt::SolidLine, Qt::RoundCap));
    // The left arm hangs down only when Sad; the right arm is raised only for Hello.
    p.drawLine(QPointF(36, 140), QPointF(20, mood == Mood::Sad ? 170 : 116));
    p.drawLine(QPointF(126, 140), QPointF(142, mood == Mood::Hello ? 104 : 170));
    // A badge circle centred at (125, 61): a question mark for Ask, an exclamation mark for Sad.
    if (mood == Mood::Ask || mood == Mood::Sad) {
        p.setPen(Qt::NoPen);
        p.setBrush(mood == Mood::Ask ? Skin::AccentLight : kBad);
        p.drawEllipse(QRectF(110, 46, 30, 30));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        if (mood == Mood::Ask) {
            QPainterPath q;
            q.moveTo(119, 56);
            q.quadTo(125, 48, 131, 56);
            q.quadTo(131, 62, 125, 64);
            p.setBrush(Qt::NoBrush);
            p.drawPath(q);
            p.drawPoint(QPointF(125, 70));
        } else {
            p.drawLine(QPointF(125, 52), QPointF(125, 63));
            p.drawPoint(QPointF(125, 70));
        }
    }
    if (mood == Mood::Happy) {
        // Happy gets a green check mark in the same place as the badge instead.
        p.setPen(QPen(kOk, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QList<QPointF>{{108, 62}, {118, 72}, {138, 48}});
    }
    // Floor shadow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(QRectF(40, 236, 82, 14));
}

void tile(QPainter &p, const QRect &r, const QColor &accent)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x2f, 0x3b, 0x50));
    g.setColorAt(1, QColor(0x1f, 0x27, 0x36));
    p.setPen(QPen(accent, 2));
    p.setBrush(g);
    // Shrinking by one pixel keeps the 2-pixel accent pen inside r.
    p.drawRoundedRect(QRectF(r).adjusted(1, 1, -1, -1), 8, 8);
}

void cartridgeIcon(QPainter &p, QPointF c)
{
    p.setPen(QPen(Skin::CartGba.darker(170), 1.5));
    p.setBrush(Skin::CartGba);
    p.drawRoundedRect(QRectF(c.x() - 20, c.y() - 26, 40, 52), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(Skin::CartLabel);
    p.drawRect(QRectF(c.x() - 14, c.y() - 20, 28, 22));
    p.setBrush(Skin::CartContacts);
    // Contacts every 5 pixels from c.x()-15 while below c.x()+15: six of them.
    for (qreal x = c.x() - 15; x < c.x() + 15; x += 5)
        p.drawRect(QRectF(x, c.y() + 16, 3, 8));
}

void folderIcon(QPainter &p, QPointF c)
{
    const QColor body = Skin::Zip;
    QPainterPath path;
    path.moveTo(c.x() - 30, c.y() - 16);
    path.lineTo(c.x() - 12, c.y() - 16);
    path.lineTo(c.x() - 7, c.y() - 22);
    path.lineTo(c.x() + 30, c.y() - 22);
    path.lineTo(c.x() + 30, c.y() + 22);
    path.lineTo(c.x() - 30, c.y() + 22);
    path.closeSubpath();
    p.setPen(QPen(body.darker(160), 1.5));
    p.setBrush(body);
    p.drawPath(path);
    // Three cartridges peeking out.
    p.setPen(Qt::NoPen);
    const QColor carts[] = {Skin::CartGba, Skin::CartGbc, Skin::CartGb};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(carts[i]);
        // Cartridges sit 16 pixels apart; the middle one (i = 1) is 4 pixels lower.
        p.drawRoundedRect(QRectF(c.x() - 22 + i * 16, c.y() - 30 + (i % 2) * 4, 12, 16), 2, 2);
    }
    p.setBrush(body.lighter(115));
    // The lighter front flap is drawn last, over the lower part of the folder.
    p.drawRect(QRectF(c.x() - 29, c.y() - 8, 58, 29));
}

void trashIcon(QPainter &p, QPointF c)
{
    p.setPen(QPen(kBad.darker(150), 2));
    p.setBrush(kBad);
    p.drawRoundedRect(QRectF(c.x() - 18, c.y() - 18, 36, 44), 4, 4);
    p.drawRoundedRect(QRectF(c.x() - 24, c.y() - 26, 48, 7), 2, 2);
    p.drawRect(QRectF(c.x() - 6, c.y() - 31, 12, 5));
    p.setPen(QPen(kBad.lighter(150), 3, Qt::SolidLine, Qt::RoundCap));
    // Three light ribs at the centre and 9 pixels either side.
    for (int dx : {-9, 0, 9})
        p.drawLine(QPointF(c.x() + dx, c.y() - 10), QPointF(c.x() + dx, c.y() + 18));
}

void keepIcon(QPainter &p, QPointF c)
{
    // A shield with a check mark: the originals stay safe.
    QPainterPath shield;
    shield.moveTo(c.x(), c.y() - 30);
    shield.lineTo(c.x() + 26, c.y() - 20);
    shield.quadTo(c.x() + 24, c.y() + 18, c.x(), c.y() + 30);
    shield.quadTo(c.x() - 24, c.y() + 18, c.x() - 26, c.y() - 20);
    shield.closeSubpath();
    p.setPen(QPen(kOk.darker(150), 2));
    p.setBrush(kOk);
    p.drawPath(shield);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QList<QPointF>{{c.x() - 11, c.y()}, {c.x() - 2, c.y() + 10}, {c.x() + 13, c.y() - 10}});
}

// Draws in order frame, mascot, tiles: each layer lies over the earlier ones. A null left means a
// page without tiles; when left is given, right must be given as well, since it is called
// unchecked.
QImage page(Mood mood, void (*left)(QPainter &, QPointF), void (*right)(QPainter &, QPointF), QColor leftAccent,
            QColor rightAccent)
{
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    frame(p);
    mascot(p, mood);
    if (left) {
        tile(p, TileA, leftAccent);
        tile(p, TileB, rightAccent);
        left(p, QRectF(TileA).center());
        right(p, QRectF(TileB).center());
    }
    return img;
}

void generate(const QString &root)
{
    const QString dir = QStringLiteral("res/skins/");
    // Welcome and failure pages have no tiles, so their icon and accent arguments are null and
    // empty.
    AssetGen::save(page(Mood::Hello, nullptr, nullptr, {}, {}), root, dir + QStringLiteral("assistant_one.png"));
    AssetGen::save(page(Mood::Ask, &cartridgeIcon, &folderIcon, Skin::AccentLight, Skin::Zip), root,
                   dir + QStringLiteral("assistant_two.png"));
    AssetGen::save(page(Mood::Happy, &trashIcon, &keepIcon, kBad, kOk), root,
                   dir + QStringLiteral("assistant_three.png"));
    AssetGen::save(page(Mood::Sad, nullptr, nullptr, {}, {}), root, dir + QStringLiteral("assistant_four.png"));
}

// A static Register, built at program start, hands generate to AssetGen under the name assistant.
static AssetGen::Register reg("assistant", &generate);

} // namespace
