// Online database art: the skins of the database window, the entry details and the
// apply-as-tag dialog, and the three 16 x 16 system icons of the entry list.

#include "AssetGen.h"
#include "Skin.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace
{

// The window with its logo bead and the given wells.
QImage windowSkin(int w, int h, std::initializer_list<std::pair<QRect, QColor>> wells)
{
    QImage img = Skin::window(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Skin::bead(p, QPointF(9, 13), Skin::AccentLight, Skin::Accent);
    for (const auto &[rect, fill] : wells)
        Skin::well(p, rect, fill);
    return img;
}

// A small handheld: body colour, screen colour, and a stripe for the Color model.
QImage systemIcon(const QColor &body, const QColor &screen, bool wide, bool stripe)
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const QRect shell = wide ? QRect(0, 3, 16, 10) : QRect(3, 0, 10, 16);
    p.setPen(body.darker(170));
    p.setBrush(body);
    p.drawRoundedRect(shell.adjusted(0, 0, -1, -1), 2, 2);
    const QRect glass = wide ? QRect(5, 5, 6, 5) : QRect(5, 2, 6, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(screen);
    p.drawRect(glass);
    if (stripe)
        p.fillRect(QRect(4, 8, 8, 1), QColor(0xe0, 0x40, 0x60));
    // Pad and buttons.
    p.setBrush(QColor(0x30, 0x30, 0x38));
    if (wide) {
        p.drawRect(QRect(1, 7, 3, 1));
        p.drawRect(QRect(2, 6, 1, 3));
        p.drawRect(QRect(12, 6, 2, 2));
    } else {
        p.drawRect(QRect(5, 10, 3, 1));
        p.drawRect(QRect(6, 9, 1, 3));
        p.drawRect(QRect(9, 10, 2, 2));
    }
    return img;
}

void generate(const QString &root)
{
    AssetGen::save(windowSkin(640, 440,
                              {{QRect(6, 32, 180, 370), Skin::Panel},
                               {QRect(192, 32, 442, 370), Skin::Deep},
                               {QRect(6, 406, 628, 28), Skin::Panel}}),
                   root, QStringLiteral("res/skins/EditDB.png"), "PNG", 9);
    AssetGen::save(windowSkin(360, 320, {{QRect(6, 32, 348, 244), Skin::Panel}}), root,
                   QStringLiteral("res/skins/DB_Info.png"), "PNG", 9);
    AssetGen::save(windowSkin(400, 340, {{QRect(6, 32, 388, 262), Skin::Panel}}), root,
                   QStringLiteral("res/skins/Form2.png"), "PNG", 9);

    AssetGen::save(systemIcon(QColor(0xb8, 0xb8, 0xb0), QColor(0x8b, 0xac, 0x0f), false, false), root,
                   QStringLiteral("res/icons/db_byn.png"));
    AssetGen::save(systemIcon(QColor(0x7b, 0x3f, 0xa8), QColor(0xa0, 0xd0, 0xf0), false, true), root,
                   QStringLiteral("res/icons/db_color.png"));
    AssetGen::save(systemIcon(QColor(0x4b, 0x3c, 0x9e), QColor(0xa0, 0xd0, 0xf0), true, false), root,
                   QStringLiteral("res/icons/db_advance.png"));
}

AssetGen::Register reg("onlinedb", &generate);

} // namespace
