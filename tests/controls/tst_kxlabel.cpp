/*
 * Checks KXLabel, a caption drawn over a shifted shadow label, a surface and a pointer catcher,
 * all inside a 120 by 30 control. Pixel grabs test colours, borders and hover zones. Synthetic
 * pointer events test clicks and moves. Property bags test defaults and the round trip. The
 * application palette fixes ButtonText so the shadow's pixels can be told apart.
 */
#include "TestSupport.h"

#include "controls/KXLabel.h"
#include "controls/PropertyBag.h"

#include <QFontInfo>
#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>

namespace
{

// Slate is the rest background 0x4A3933 drawn with red from the low byte. Lit is the colour the
// hover zones turn the surface.
const QColor Slate(0x33, 0x39, 0x4A);
const QColor Lit(0x93, 0x9A, 0xB0);

// Button text away from black, white and the slate, so a pixel shows which one was drawn.
const QColor ButtonText(0x80, 0x40, 0x00);

// The fixed palette with only ButtonText replaced; the shadow label draws in it.
QPalette labelPalette()
{
    QPalette pal = fixedPalette();
    pal.setColor(QPalette::ButtonText, ButtonText);
    return pal;
}

QColor pixelAt(QWidget *w, QPoint p)
{
    return w->grab().toImage().pixelColor(p);
}

// Counts pixels close to a colour: text is antialiased, its stems are not.
int countNear(const QImage &img, const QColor &c)
{
    // A tolerance of 40 per channel, so antialiased text edges near the colour are still counted.
    return countPixels(img, [&c](const QColor &p) {
        return qAbs(p.red() - c.red()) < 40 && qAbs(p.green() - c.green()) < 40 && qAbs(p.blue() - c.blue()) < 40;
    });
}

} // namespace

class KXLabelTest : public QObject
{
    Q_OBJECT

    QWidget *m_window = nullptr;
    KXLabel *m_label = nullptr;

    QLabel *part(const char *name) { return m_label->findChild<QLabel *>(QLatin1String(name)); }

private slots:
    void initTestCase() { QApplication::setPalette(labelPalette()); }

    void init()
    {
        m_window = new QWidget;
        m_window->resize(300, 120);
        m_label = new KXLabel(m_window);
        // Local coordinates in the tests run 0 to 119 across and 0 to 29 down.
        m_label->setGeometry(20, 20, 120, 30);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    void designLook()
    {
        QCOMPARE(m_label->Caption(), QString("Label1"));
        QCOMPARE(part("Label2")->text(), QString("Label1"));
        // (118, 28) is inside the bottom-right corner; with no border set it shows the background.
        QCOMPARE(pixelAt(m_label, QPoint(118, 28)), Slate);
        // The named face goes through the installed substitution.
        const QFontInfo info(part("Label1")->font());
        QCOMPARE(info.family(), QString("DejaVu Sans"));
        QVERIFY(info.bold());
        const QImage img = m_label->grab().toImage();
        // The caption draws in white and its shadow in ButtonText.
        QVERIFY(countNear(img, Qt::white) > 0);
        QVERIFY(countNear(img, ButtonText) > 0);
    }

    void captionCarriesItsShadow()
    {
        QSignalSpy changed(m_label, &KXLabel::PropertyChanged);
        m_label->setCaption("Juegos");
        QCOMPARE(part("Label1")->text(), QString("Juegos"));
        QCOMPARE(part("Label2")->text(), QString("Juegos"));
        QCOMPARE(changed.value(0).value(0).toString(), QString("Caption"));

        // An empty caption also empties the shadow: every pixel then matches the background.
        m_label->setCaption(QString());
        QCOMPARE(part("Label2")->text(), QString());
        const QImage img = m_label->grab().toImage();
        QCOMPARE(countNear(img, Slate), img.width() * img.height());
    }

    void foreColourTintsOnlyTheCaption()
    {
        m_label->setCaption("MMMM");
        // 0x0000FF draws as red, because red is the low byte.
        m_label->setForeColor(0x0000FF);
        const QImage img = m_label->grab().toImage();
        QVERIFY(countNear(img, Qt::red) > 10);
        QCOMPARE(countNear(img, Qt::white), 0);
        QVERIFY(countNear(img, ButtonText) > 10);
        QCOMPARE(part("Label2")->palette().color(QPalette::WindowText), ButtonText);
    }

    // BorderStyle 1 draws a two-pixel sunken frame: outer dark top and left and light bottom and
    // right, inner shadow and midlight. (119, 0) is light, so the right edge overlaps the top edge
    // at that corner.
    void sunkenBorderTakesThePaletteColours_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("outer top") << QPoint(60, 0) << FixedColours::Dark;
        QTest::newRow("outer left") << QPoint(0, 15) << FixedColours::Dark;
        QTest::newRow("outer bottom") << QPoint(60, 29) << FixedColours::Light;
        QTest::newRow("outer right corner") << QPoint(119, 0) << FixedColours::Light;
        QTest::newRow("inner top") << QPoint(60, 1) << FixedColours::Shadow;
        QTest::newRow("inner left") << QPoint(1, 15) << FixedColours::Shadow;
        QTest::newRow("inner bottom") << QPoint(60, 28) << FixedColours::Midlight;
        QTest::newRow("inner right") << QPoint(118, 15) << FixedColours::Midlight;
        QTest::newRow("inside") << QPoint(2, 27) << Slate;
    }

    void sunkenBorderTakesThePaletteColours()
    {
        QFETCH(QPoint, pos);
        QFETCH(QColor, colour);
        m_label->setCaption(QString());
        m_label->setBorderStyle(1);
        QCOMPARE(pixelAt(m_label, pos), colour);
    }

    // Font, Enabled and Appearance are stored without changing a single pixel, and survive a round
    // trip through a bag.
    void storedOnlyValuesLeaveTheLookAlone()
    {
        const QImage before = m_label->grab().toImage();
        QFont f("Courier New", 20);
        m_label->setFontProperty(f);
        m_label->setEnabledProperty(true);
        m_label->setAppearance(1);
        QCOMPARE(m_label->grab().toImage(), before);

        PropertyBag bag;
        m_label->WriteProperties(bag);
        KXLabel copy(m_window);
        copy.ReadProperties(bag);
        QCOMPARE(copy.Font().family(), QString("Courier New"));
        QCOMPARE(copy.Font().pointSizeF(), 20.0);
        QVERIFY(copy.Enabled());
        QCOMPARE(copy.Appearance(), short(1));
    }

    void hoverZones_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QColor>("colour");
        // Only the strip along the right edge lights up; its top row is outside.
        QTest::newRow("caption strip") << QPoint(119, 15) << Lit;
        QTest::newRow("surface strip") << QPoint(119, 1) << Lit;
        QTest::newRow("surface top row") << QPoint(119, 0) << Slate;
        // The middle of the control is over the catcher, which never starts a hover.
        QTest::newRow("pointer catcher") << QPoint(60, 15) << Slate;
    }

    void hoverZones()
    {
        QFETCH(QPoint, pos);
        QFETCH(QColor, colour);
        // (5, 5) in the window is outside the label at (20, 20), so the next move counts as an
        // entry.
        moveTo(m_window, QPoint(5, 5));
        moveTo(m_label, pos);
        QCOMPARE(pixelAt(m_label, QPoint(1, 28)), colour);
    }

    // Hover starts at the right strip, holds while the pointer moves over the catcher, and ends
    // only on leaving. It is kept in BackColor itself, announced as "BackColor".
    void hoverStaysOverTheCatcherAndEndsOnLeaving()
    {
        QSignalSpy changed(m_label, &KXLabel::PropertyChanged);
        moveTo(m_label, QPoint(119, 15));
        QCOMPARE(m_label->BackColor(), KXLabel::HoverBackColor);
        QCOMPARE(changed.value(0).value(0).toString(), QString("BackColor"));
        moveTo(m_label, QPoint(60, 15));
        QCOMPARE(m_label->BackColor(), KXLabel::HoverBackColor);
        moveTo(m_window, QPoint(250, 100));
        QCOMPARE(m_label->BackColor(), KXLabel::RestBackColor);
        QCOMPARE(pixelAt(m_label, QPoint(1, 28)), Slate);
    }

    void pointerDraggedOffTheCaptionCountsAsOutside()
    {
        QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, {}, inWindow(m_label, QPoint(119, 15)));
        moveTo(m_label, QPoint(119, 14));
        QCOMPARE(m_label->BackColor(), KXLabel::HoverBackColor);
        // Still grabbed by the caption label: its y is now negative.
        moveTo(m_window, QPoint(139, 10));
        QCOMPARE(m_label->BackColor(), KXLabel::RestBackColor);
        QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, QPoint(139, 10));
    }

    // Clicks on the middle or left edge raise Click once; the right-edge strip swallows them.
    void clickZones_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("clicks");
        QTest::newRow("middle") << QPoint(60, 15) << 1;
        QTest::newRow("left edge") << QPoint(0, 29) << 1;
        QTest::newRow("caption strip") << QPoint(119, 15) << 0;
        QTest::newRow("surface strip") << QPoint(119, 0) << 0;
    }

    void clickZones()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, clicks);
        QSignalSpy clicked(m_label, &KXLabel::Click);
        clickAt(m_label, pos);
        QCOMPARE(clicked.size(), clicks);
    }

    void mouseMoveReachesTheContainer()
    {
        short button = -1, shift = -1;
        float x = -1, y = -1;
        connect(m_label, &KXLabel::MouseMove, this, [&](short &b, short &s, float &px, float &py) {
            button = b;
            shift = s;
            x = px;
            y = py;
        });
        moveTo(m_label, QPoint(40, 12));
        // No button or modifier is held during a plain move, so both come through as 0.
        QCOMPARE(button, short(0));
        QCOMPARE(shift, short(0));
        // Measured from the catcher, which sits two pixels to the left.
        QCOMPARE(x, 42.0f);
        QCOMPARE(y, 12.0f);
    }

    // Every part takes the full control size; only the offsets differ. The catcher sits at -2
    // (hence the +2 in MouseMove), the caption at 2 and the shadow at 4.
    void resizeGivesEveryLabelTheControlSize()
    {
        m_label->resize(200, 44);
        const struct {
            const char *name;
            QRect geometry;
        } expected[] = {
            {"Label3", QRect(-2, 0, 200, 44)}, {"Label1", QRect(2, 2, 200, 44)}, {"Label2", QRect(4, 4, 200, 44)}};
        for (const auto &e : expected)
            QCOMPARE(part(e.name)->geometry(), e.geometry);
    }

    // Reading a bag with only a lower-case caption resets the rest to defaults: slate back colour,
    // BackStyle 1, no border, white text.
    void storeDefaults()
    {
        PropertyBag empty;
        m_label->ReadProperties(empty);
        PropertyBag written;
        m_label->WriteProperties(written);
        QVERIFY2(written.toJson().isEmpty(), QJsonDocument(written.toJson()).toJson().constData());

        const auto doc = QJsonDocument::fromJson(R"({"caption": "Buscar"})");
        m_label->ReadProperties(PropertyBag(doc.object()));
        QCOMPARE(m_label->Caption(), QString("Buscar"));
        QCOMPARE(m_label->BackColor(), quint32(0x4A3933));
        QCOMPARE(m_label->BackStyle(), short(1));
        QCOMPARE(m_label->BorderStyle(), short(0));
        QCOMPARE(m_label->ForeColor(), quint32(0xFFFFFF));
    }

    // Hex text colours, with or without the trailing "&", read as numbers.
    void coloursWrittenAsHexText()
    {
        const auto doc = QJsonDocument::fromJson(R"({"BackColor": "&H123456", "ForeColor": "&HFF&"})");
        m_label->ReadProperties(PropertyBag(doc.object()));
        QCOMPARE(m_label->BackColor(), quint32(0x123456));
        QCOMPARE(m_label->ForeColor(), quint32(0xFF));
    }

    // All five properties move off their defaults, so each writes a key. A lower-cased copy of the
    // bag must restore them and write an identical bag.
    void storeRoundTrip()
    {
        m_label->setCaption("Idioma");
        m_label->setBackColor(0x123456);
        m_label->setBackStyle(0);
        m_label->setBorderStyle(1);
        m_label->setForeColor(0x80000012);
        PropertyBag bag;
        m_label->WriteProperties(bag);
        QCOMPARE(bag.toJson().keys().size(), 5);

        // As a window design holds it, keys in lower case.
        QJsonObject lower;
        for (auto it = bag.toJson().begin(); it != bag.toJson().end(); ++it)
            lower.insert(it.key().toLower(), it.value());
        KXLabel *copy = KXLabel::create(m_window, PropertyBag(lower));
        QCOMPARE(copy->Caption(), QString("Idioma"));
        QCOMPARE(copy->findChild<QLabel *>("Label2")->text(), QString("Idioma"));
        QCOMPARE(copy->BackColor(), quint32(0x123456));
        QCOMPARE(copy->BackStyle(), short(0));
        QCOMPARE(copy->BorderStyle(), short(1));
        QCOMPARE(copy->ForeColor(), quint32(0x80000012));
        PropertyBag again;
        copy->WriteProperties(again);
        QCOMPARE(again.toJson(), bag.toJson());
    }
};

KESTRIX_TEST_MAIN(KXLabelTest)
#include "tst_kxlabel.moc"
