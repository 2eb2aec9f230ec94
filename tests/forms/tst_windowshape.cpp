/*
 * Checks WindowShape's region building, form masking, stay-on-top toggle and window drag. Pictures
 * are drawn from text rows by a local helper, and expected regions are unions of rectangles, so
 * each data row reads as a small diagram. The drag test swaps in a hook that records move requests
 * instead of moving the window, and a scope guard restores it.
 */
#include "TestSupport.h"

#include "core/Twips.h"
#include "forms/WindowShape.h"

#include <QScopeGuard>
#include <QWidget>
#include <QWindow>

// Lets QList<QRect> serve as a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(QList<QRect>)

namespace
{

// Rows of a picture: '.' the colour of the corner, 'S' the stop colour,
// other letters other colours.
QImage picture(const QStringList &rows)
{
    // Width comes from the first row, so all rows should share its length; pixels past the end of
    // a shorter row stay unset.
    QImage img(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < rows.at(y).size(); ++x) {
            const QChar c = rows.at(y).at(x);
            // A letter's code becomes the red channel, e.g. 'A' gives qRgb(65, 10, 20), so letters
            // give opaque colours distinct from both the corner and the stop colour.
            QRgb rgb = c == u'.' ? qRgb(255, 0, 255) : c == u'S' ? qRgb(1, 2, 3) : qRgb(c.unicode(), 10, 20);
            img.setPixel(x, y, rgb);
        }
    }
    return img;
}

// Building a union makes the comparison independent of how the expected runs are split into
// rectangles.
QRegion regionOf(const QList<QRect> &rects)
{
    QRegion r;
    for (const QRect &rect : rects)
        r += rect;
    return r;
}

} // namespace

class WindowShapeTest : public QObject
{
    Q_OBJECT

private slots:
    void shapeRegion_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("stopIsCorner");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QList<QRect>>("expected");
        // An invalid size, which the cases expect to mean the picture's own size.
        const QSize own;
        QTest::newRow("shape inside clear border")
            << QStringList{"....", ".AA.", ".A.."} << false << own << QList<QRect>{{1, 1, 2, 1}, {1, 2, 1, 1}};
        QTest::newRow("opaque up to the right edge")
            << QStringList{"..AB"} << false << own << QList<QRect>{{2, 0, 2, 1}};
        QTest::newRow("two runs in a row")
            << QStringList{".A.B."} << false << own << QList<QRect>{{1, 0, 1, 1}, {3, 0, 1, 1}};
        // Row 0 ".AS.A" yields only x=1, and the A after the stop is dropped; row 1 begins with S,
        // so it yields nothing.
        QTest::newRow("stop pixel ends the row")
            << QStringList{".AS.A", "S.AAA"} << false << own << QList<QRect>{{1, 0, 1, 1}};
        QTest::newRow("all clear") << QStringList{"...", "..."} << false << own << QList<QRect>{};
        // Row 0 starts with the corner colour, so it ends at once; row 1 "AA.AA" keeps only its
        // first two pixels.
        QTest::newRow("stop equals the corner: first clear pixel ends the row")
            << QStringList{".AA.A", "AA.AA"} << true << own << QList<QRect>{{0, 1, 2, 1}};
        // Only the 3x2 picture is covered; the extra window area stays outside the region.
        QTest::newRow("window larger than picture")
            << QStringList{".AA", "A.."} << false << QSize(5, 4) << QList<QRect>{{1, 0, 2, 1}, {0, 1, 1, 1}};
        // Area 3x1 clips row 0 to x=1..2 and drops row 1.
        QTest::newRow("window smaller than picture")
            << QStringList{".AAA", "AAAA"} << false << QSize(3, 1) << QList<QRect>{{1, 0, 2, 1}};
    }

    void shapeRegion()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, stopIsCorner);
        QFETCH(QSize, area);
        QFETCH(QList<QRect>, expected);
        const QRgb stop = stopIsCorner ? qRgb(255, 0, 255) : qRgb(1, 2, 3);
        QCOMPARE(WindowShape::shapeRegion(picture(rows), stop, area), regionOf(expected));
    }

    void shapeFormMasksTheWindow()
    {
        QWidget w;
        w.resize(4, 3);
        QPalette pal = w.palette();
        // The background colour equals the picture's 'S' colour, and the expected mask treats it
        // as the stop, ending row 1 at x=2.
        pal.setColor(w.backgroundRole(), QColor(1, 2, 3));
        w.setPalette(pal);

        // A null picture is expected to leave no mask.
        WindowShape::ShapeForm(&w, QImage());
        QVERIFY(w.mask().isEmpty());

        WindowShape::ShapeForm(&w, picture({"....", ".AS.", ".AAA"}));
        QCOMPARE(w.mask(), regionOf({{1, 1, 1, 1}, {1, 2, 3, 1}}));
    }

    void setOnTopKeepsPlaceAndSize()
    {
        QWidget w;
        w.setWindowFlag(Qt::FramelessWindowHint);
        // 1005 and 300 twips are expected to become 67 and 20 pixels, a ratio of 15 twips per
        // pixel.
        w.resize(Twips::toPixels(1005), Twips::toPixels(300));
        w.move(120, 80);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint place = w.pos();
        QCOMPARE(w.size(), QSize(67, 20));

        // Passing false is expected to set the stay-on-top hint and true to clear it. Changing
        // window flags hides a shown widget, so each call is checked for visibility, place and
        // size.
        WindowShape::SetOnTop(&w, false);
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible());
        QCOMPARE(w.pos(), place);
        QCOMPARE(w.size(), QSize(67, 20));

        WindowShape::SetOnTop(&w, true);
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible());
        QCOMPARE(w.pos(), place);
        QCOMPARE(w.size(), QSize(67, 20));

        // A hidden window stays hidden.
        w.hide();
        WindowShape::SetOnTop(&w, false);
        QVERIFY(!w.isVisible());
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void dragForm_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("moved");
        QTest::newRow("left button down") << int(Qt::LeftButton) << true;
        QTest::newRow("no button down") << int(Qt::NoButton) << false;
        QTest::newRow("right button down") << int(Qt::RightButton) << false;
    }

    // The window system moves the window only while the left button is down.
    void dragForm()
    {
        QFETCH(int, held);
        QFETCH(bool, moved);
        QWidget w;
        w.setWindowFlag(Qt::FramelessWindowHint);
        w.resize(100, 60);
        auto *child = new QWidget(&w);
        child->setGeometry(10, 10, 20, 20);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QList<QWindow *> moves;
        WindowShape::setHook([&](QWindow *window) { moves << window; });
        // Clears the hook on every exit, including a failed check, so later tests use the real
        // window-system move.
        const auto restore = qScopeGuard([] { WindowShape::setHook({}); });
        const auto button = Qt::MouseButton(held);
        if (button != Qt::NoButton)
            QTest::mousePress(&w, button, {}, QPoint(50, 50));
        // The release runs after the check, so the button is still down during DragForm and no
        // press leaks into other rows.
        const auto release = qScopeGuard([&] {
            if (button != Qt::NoButton)
                QTest::mouseRelease(&w, button, {}, QPoint(50, 50));
        });

        WindowShape::DragForm(child);
        // The drag is requested on the child but is expected to be reported for the top-level
        // window that holds it.
        QCOMPARE(moves, moved ? QList<QWindow *>{w.windowHandle()} : QList<QWindow *>{});
    }
};

KESTRIX_TEST_MAIN(WindowShapeTest)
#include "tst_windowshape.moc"
