/*
 * Renders each of the fourteen button looks and each entry of Configs in five states, and saves
 * the result as one contact-sheet image under TestSupport::picturePath. For every row, a
 * skinButton is created on a shown host widget, configured through its setters, and passed to
 * shoot. shoot drives it into each Shot by enabling it, focusing it, sending mouse-move and leave
 * events and calling Redraw, then copies its Surface clipped by ButtonRegion. The row lambda
 * paints the label and five centred cells, and it counts rows where the hover shot really left the
 * button over. The test requires one such row per button.
 */
#include "TestSupport.h"

#include "controls/skinButton.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <memory>

// Draws every look in every state, and the button configurations the windows
// use, into one picture in the build folder, for a person to look over.

namespace
{

// Shot values index the columns left to right, and Count is both the column count and the loop
// bound, so ShotNames must keep one entry per shot in the same order.
enum Shot { Up, Hover, Pressed, Disabled, Focused, Count };
const char *const ShotNames[] = {"up", "hover", "pressed", "disabled", "focus"};
// Indexed directly by button type 1 to 14, so entry 0 only fills the unused index.
const char *const LookNames[] = {"",
                                 "1 BoxedBevel",
                                 "2 Standard3D",
                                 "3 GlossyRounded",
                                 "4 RoundedPlate",
                                 "5 CutCorner",
                                 "6 SoftRaised",
                                 "7 ThinRaised",
                                 "8 HoverThin",
                                 "9 HotTrack",
                                 "10 Blank",
                                 "11 Transparent",
                                 "12 Hover3D",
                                 "13 Oval",
                                 "14 GradientPanel"};

// Rows are filled by aggregate initialization, so the member order must match the initializer
// order in Configs. The last three members have defaults so most rows can omit them. The "yes" row
// clears greyscale and sets focusRect, and the control-panel row sets soft.
struct Config {
    const char *name;
    int type;
    quint32 back, backOver, fore, foreOver, mask;
    int effect;
    const char *font;
    double points;
    const char *picture;
    const char *pictureOver;
    const char *caption;
    QSize size;
    bool soft = false;
    bool greyscale = true;
    bool focusRect = false;
};

// The nine configurations of the program's windows.
const Config Configs[] = {
    {"icons, near-black", 6, 0x1A1A1A, 0x1A1A1A, 0, 0, 0xC0C0C0, 2, "MS Sans Serif", 8.25, "close", nullptr, "",
     QSize(22, 21)},
    {"icon bar, hover pictures", 6, 0x644D4E, 0x644D4E, 0, 0, 0, 2, "MS Sans Serif", 8.25, "bar_database",
     "bar_database_over", "", QSize(34, 34)},
    {"list and tool icons", 6, 0x4A3933, 0x4A3933, 0, 0, 0, 3, "MS Sans Serif", 8.25, "tool_refresh", nullptr, "",
     QSize(24, 24)},
    {"gallery tools", 6, 0x644D4E, 0x644D4E, 0, 0, 0, 2, "MS Sans Serif", 8.25, "gallery_next", nullptr, "",
     QSize(24, 24)},
    {"mini mode and tabs", 6, 0xA37774, 0xA37774, 0x808080, 0xC000, 0, 3, "Verdana", 8.25, "mini_play", nullptr, "Info",
     QSize(70, 22)},
    {"yes (message)", 6, 0x644D4E, 0x9FFFA5, 0, 0, 0xC0C0C0, 3, "Verdana", 9.75, nullptr, nullptr, "Yes", QSize(80, 26),
     false, false, true},
    {"text buttons", 7, 0x644D4E, 0x644D4E, 0xFFFFFF, 0xFFFFFF, 0, 2, "MS Sans Serif", 8.25, "save", nullptr,
     "Save tag", QSize(100, 24)},
    {"text buttons, dark", 7, 0x4A3933, 0x4A3933, 0xFFFFFF, 0xFFFFFF, 0, 2, "MS Sans Serif", 8.25, nullptr, nullptr,
     "Search", QSize(100, 24)},
    {"control-panel menu", 14, 0xD8E9EC, 0xD8E9EC, 0x800000, 0x800000, 0xC0C0C0, 2, "MS Sans Serif", 8.25, "folder",
     nullptr, "General", QSize(120, 26), true},
};

// Loads a PNG from the :/buttons resource folder. A nullptr name, as in many Config rows, gives a
// null QImage, so rows without a picture pass straight to setPictureNormal and setPictureOver.
QImage picture(const char *name)
{
    if (!name)
        return QImage();
    const QImage img(QStringLiteral(":/buttons/%1.png").arg(QLatin1String(name)));
    return img;
}

// Moves the real cursor and sends a matching MouseMove. Turning hover on puts the pointer at the
// button's centre; turning it off sends it to (-1000, -1000), far outside any button placed at
// (10, 10).
void hoverOver(skinButton *b, bool on)
{
    const QPoint global = on ? b->mapToGlobal(QPoint(b->width() / 2, b->height() / 2)) : QPoint(-1000, -1000);
    QCursor::setPos(global);
    QMouseEvent move(QEvent::MouseMove, b->mapFromGlobal(QPointF(global)), QPointF(global), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(b, &move);
}

// Delivers FocusIn or FocusOut with sendEvent, so the button handles it synchronously, before
// shoot calls Redraw.
void setFocused(skinButton *b, bool on)
{
    QFocusEvent ev(on ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(b, &ev);
}

// Puts the button in a state and returns what it drew, shaped by its region.
QImage shoot(skinButton *b, Shot shot)
{
    // Enable and focus are reset for every shot, so one column's state never carries into the
    // next; for example, the Focused shot re-enables the button after Disabled.
    b->setEnabled(shot != Disabled);
    setFocused(b, shot == Focused);
    if (shot == Hover) {
        hoverOver(b, true);
    } else if (b->IsOver()) {
        // Leaving ends the hover look the same way the pointer poll does.
        hoverOver(b, false);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(b, &leave);
    }
    // Only Pressed draws StateDown; the other shots differ only in the enabled, focus and hover
    // state set above.
    b->Redraw(shot == Pressed ? skinButton::StateDown : skinButton::StateUp, true);
    // The transparent fill plus the clip leave pixels outside ButtonRegion transparent, so shaped
    // looks show the sheet colour around them.
    QImage out(b->size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setClipRegion(b->ButtonRegion());
    p.drawImage(0, 0, b->Surface());
    return out;
}

} // namespace

class SkinButtonSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void contactSheet()
    {
        // Width is 170 + 140 * 5 = 870. With nine configs, height is 44 * (14 + 9 + 3) = 1144: row
        // 0 is the header, rows 1 to 14 the looks, row 15 the title, rows 16 to 24 the configs,
        // and one row is spare.
        const int labelW = 170, cellW = 140, cellH = 44;
        const int lookRows = 14, configRows = int(std::size(Configs));
        QImage sheet(labelW + cellW * Count, cellH * (lookRows + configRows + 3), QImage::Format_RGB32);
        sheet.fill(QColor(0x2B, 0x2B, 0x33));
        QPainter p(&sheet);
        p.setPen(QColor(230, 230, 230));
        QFont labelFont(QStringLiteral("DejaVu Sans"));
        labelFont.setPixelSize(12);
        p.setFont(labelFont);
        for (int s = 0; s < Count; ++s)
            p.drawText(QRect(labelW + s * cellW, 0, cellW, cellH), Qt::AlignCenter, QString::fromLatin1(ShotNames[s]));

        // Hovering relies on mapToGlobal and a real cursor position, so the buttons need a shown,
        // exposed parent; the test fails here if the window never exposes.
        QWidget host;
        host.resize(300, 100);
        host.setStyleSheet(QStringLiteral("background: #2B2B33"));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        // Counts rows whose Hover shot left IsOver true.
        int hovered = 0;
        auto row = [&](int y, const QString &label, skinButton *b) {
            p.setPen(QColor(230, 230, 230));
            p.setFont(labelFont);
            p.drawText(QRect(8, y, labelW - 8, cellH), Qt::AlignVCenter | Qt::AlignLeft, label);
            for (int s = 0; s < Count; ++s) {
                const QImage img = shoot(b, Shot(s));
                if (s == Hover && b->IsOver())
                    ++hovered;
                // Centres each image in its cell; a 22x21 icon lands at offsets (59, 11), since
                // (140 - 22) / 2 = 59 and (44 - 21) / 2 truncates to 11.
                p.drawImage(labelW + s * cellW + (cellW - img.width()) / 2, y + (cellH - img.height()) / 2, img);
            }
        };

        // Every look with a caption and a picture, on a light grey face.
        for (int type = 1; type <= 14; ++type) {
            // One button per row, deleted after its row, so only one child sits on the host at the
            // shared position (10, 10).
            auto *b = new skinButton(&host);
            b->setGeometry(10, 10, 110, 28);
            b->setColorScheme(skinButton::SchemeCustom);
            b->setBackColor(0xC8C8C8);
            b->setBackOver(0xE0D8D0);
            b->setForeColor(0x202020);
            b->setForeOver(0x800000);
            b->setMaskColor(0);
            b->setSpecialEffect(1);
            b->setButtonType(type);
            b->setCaption(QStringLiteral("&Button"));
            b->setPictureNormal(picture("ok"));
            b->setUseGreyscale(true);
            b->show();
            row(cellH * type, QString::fromLatin1(LookNames[type]), b);
            delete b;
        }

        // Config rows start at row 16, and the title is drawn one row above them, in row 15.
        const int top = cellH * (lookRows + 2);
        p.setPen(QColor(255, 220, 120));
        p.drawText(QRect(8, top - cellH, labelW + cellW * Count, cellH), Qt::AlignVCenter,
                   QStringLiteral("The program's button configurations"));
        for (int i = 0; i < configRows; ++i) {
            const Config &c = Configs[i];
            auto *b = new skinButton(&host);
            b->setGeometry(10, 10, c.size.width(), c.size.height());
            QFont f(QString::fromLatin1(c.font));
            f.setPointSizeF(c.points);
            f.setBold(true);
            b->setFont(f);
            b->setColorScheme(skinButton::SchemeCustom);
            b->setBackColor(c.back);
            b->setBackOver(c.backOver);
            b->setForeColor(c.fore);
            b->setForeOver(c.foreOver);
            b->setMaskColor(c.mask);
            b->setSpecialEffect(c.effect);
            b->setSoftBevel(c.soft);
            b->setShowFocusRect(c.focusRect);
            b->setUseGreyscale(c.greyscale);
            b->setButtonType(c.type);
            b->setPictureNormal(picture(c.picture));
            b->setPictureOver(picture(c.pictureOver));
            b->setCaption(QString::fromLatin1(c.caption));
            b->show();
            row(top + cellH * i, QString::fromLatin1(c.name), b);
            delete b;
        }
        p.end();

        // Every look row and every config row must have reached the over state during its Hover
        // shot.
        QCOMPARE(hovered, lookRows + configRows);
        const QString path = TestSupport::picturePath("skinbutton_contact_sheet.png");
        QVERIFY(sheet.save(path));
        // Checks that the saved file really has content, beyond save reporting success.
        QVERIFY(QFileInfo(path).size() > 0);
    }
};

KESTRIX_TEST_MAIN(SkinButtonSheetTest)
#include "tst_skinbuttonsheet.moc"
