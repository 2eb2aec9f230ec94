#pragma once

// What every window skin shares: the slate colours, the sunken well, the title
// bar and the window edge, so that all generated windows look alike.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace Skin
{

inline const QColor Slate(0x23, 0x2b, 0x38);
inline const QColor SlateTop(0x2c, 0x36, 0x47);
inline const QColor SlateDark(0x16, 0x1c, 0x26);
inline const QColor TitleTop(0x2f, 0x4f, 0x78);
inline const QColor Deep(0x10, 0x15, 0x1d);
inline const QColor Panel(0x1b, 0x22, 0x30);
inline const QColor Line(0x3b, 0x4a, 0x63);
inline const QColor Accent(0x3a, 0x6e, 0xa5);
inline const QColor AccentLight(0x6f, 0xa8, 0xdc);
inline const QColor Edge(0x0a, 0x0d, 0x12);
// The raised bar of buttons and plates.
inline const QColor BarTop(0x4e, 0x4d, 0x64);
inline const QColor BarBottom(0x3a, 0x39, 0x4c);
// Cartridges and archives, wherever they are drawn.
inline const QColor CartGba(0x5b, 0x4e, 0xa8);
inline const QColor CartGbc(0x2e, 0x9e, 0x6e);
inline const QColor CartGb(0x9a, 0x9a, 0xa0);
inline const QColor CartLabel(0xee, 0xee, 0xf2);
inline const QColor CartContacts(0xd4, 0xaf, 0x37);
inline const QColor Zip(0xd9, 0xa4, 0x41);

/// The skins' one typeface, `px` pixels high.
QFont font(int px, bool bold = true);

/// A framed, slightly sunken area.
void well(QPainter &p, const QRectF &r, const QColor &fill, qreal radius = 4);

/// Fills `r` with the body's slate, lighter at its top; the fade ends at row `fadeEnd`.
void body(QPainter &p, const QRect &r, qreal fadeEnd);

/// The title bar's gradient over the top `height` rows, with an optional gloss line.
void titleBand(QPainter &p, int width, int height, bool gloss);

/// A title band 26 high with its accent underline at row 26.
void titleBar(QPainter &p, int width, bool gloss = true);

/// The round logo bead in the title bar's left corner.
void bead(QPainter &p, const QPointF &centre, const QColor &light, const QColor &dark);

/// The window's dark one-pixel edge, drawn antialiased.
void edge(QPainter &p, int width, int height);

/// An antialiased window: body, glossy title bar and edge.
QImage window(int width, int height);

/// A window drawn without antialiasing: body, plain title bar and a crisp edge.
QImage plate(int width, int height);

/// A flat framed box on a plate.
void box(QPainter &p, const QRect &r, const QColor &fill = Deep);

} // namespace Skin
