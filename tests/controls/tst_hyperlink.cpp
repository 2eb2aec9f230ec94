/*
 * Drives one lnkHyperlink placed in a shown window. Each test gets a fresh link, window and
 * OpenerRecorder from init, which also counts the BeforeClick signals; cleanup deletes them again.
 * The tests check the hover look, the click sequence and which addresses reach the opener. They
 * also cover auto-size, and reading and writing the stored properties.
 */
#include "TestSupport.h"

#include "controls/PropertyBag.h"
#include "controls/lnkHyperlink.h"

#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>

#include <memory>

namespace
{

// Fixed system colours, so the design look is the same on every machine.
int countReddish(const QImage &img)
{
    // Counts strongly red pixels, the shade of the default hover colour 255. Stored colours put
    // red in the low byte: 0x800000 shows as (0, 0, 0x80) below.
    return countPixels(img, [](const QColor &p) { return p.red() > 200 && p.green() < 90 && p.blue() < 90; });
}

} // namespace

class HyperlinkTest : public QObject
{
    Q_OBJECT

    QWidget *m_window = nullptr;
    lnkHyperlink *m_link = nullptr;
    std::unique_ptr<OpenerRecorder> m_opener;

    // The tests find the inner label by its object name "lblHyper", so renaming that child breaks
    // every look check.
    QLabel *label() { return m_link->findChild<QLabel *>("lblHyper"); }
    QColor textColour() { return label()->palette().color(QPalette::Active, QPalette::WindowText); }
    QPoint middle() { return QPoint(m_link->width() / 2, m_link->height() / 2); }

    // A move to where the pointer already is would not count as a move.
    void hover()
    {
        // (1, 1) in the window lies outside the link, which sits at (10, 10).
        moveTo(m_window, QPoint(1, 1));
        moveTo(m_link, middle());
    }

    // Reset in init; the BeforeClick handler connected there increments it once per emission.
    int m_beforeClicks = 0;

private slots:
    // Set once for the whole run, so colour comparisons against FixedColours hold.
    void initTestCase() { QApplication::setPalette(fixedPalette()); }

    void init()
    {
        m_beforeClicks = 0;
        m_opener = std::make_unique<OpenerRecorder>();
        m_window = new QWidget;
        m_window->resize(400, 120);
        m_link = new lnkHyperlink(m_window);
        m_link->move(10, 10);
        m_link->setCaption("Kestrix home page");
        m_link->setURL("https://kestrix.example/");
        // This handler is connected before any a test adds, and Qt calls slots in connection
        // order, so it always sees cancel still false.
        connect(m_link, &lnkHyperlink::BeforeClick, this, [this](bool &cancel) {
            QVERIFY(!cancel);
            ++m_beforeClicks;
        });
        m_window->show();
        // Grabs and synthetic pointer moves need the window on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
        m_opener.reset();
    }

    void designLook()
    {
        QCOMPARE(m_link->HoverColour(), quint32(255));
        QVERIFY(m_link->HoverUnderline());
        QVERIFY(m_link->AutoSize());
        QVERIFY(m_link->Font().underline());
        // The top-right pixel shows the background, which is drawn in the palette's button colour
        // by default.
        QCOMPARE(m_link->grab().toImage().pixelColor(m_link->width() - 1, 0), FixedColours::Button);
        QCOMPARE(countReddish(m_link->grab().toImage()), 0);
        QCOMPARE(textColour(), FixedColours::WindowText);
        QCOMPARE(label()->palette().color(QPalette::Disabled, QPalette::WindowText), FixedColours::GreyText);
    }

    // The underline is switched off and the colour set first, so the hover underline and the
    // return to the plain look can both be seen.
    void hoverLookComesAndGoes()
    {
        QFont plain = m_link->Font();
        plain.setUnderline(false);
        m_link->setFontProperty(plain);
        m_link->setForeColor(0x800000);

        hover();
        QVERIFY(m_link->isHovered());
        QVERIFY(countReddish(m_link->grab().toImage()) > 10);
        QVERIFY(label()->font().underline());
        QCOMPARE(label()->cursor().shape(), Qt::PointingHandCursor);

        moveTo(m_window, QPoint(300, 100));
        QVERIFY(!m_link->isHovered());
        QCOMPARE(countReddish(m_link->grab().toImage()), 0);
        QVERIFY(!label()->font().underline());
        // The hover look only changes the drawing: the ForeColor property keeps its value
        // throughout.
        QCOMPARE(m_link->ForeColor(), quint32(0x800000));
        QCOMPARE(textColour(), QColor(0, 0, 0x80));
        QCOMPARE(label()->cursor().shape(), Qt::ArrowCursor);
    }

    // A pointer click emits BeforeClick once, hands the URL to the opener, then emits AfterClick
    // with false for no failure.
    void clickOpensTheAddress()
    {
        QSignalSpy after(m_link, &lnkHyperlink::AfterClick);
        m_link->setForeColor(0x008000);
        hover();
        clickAt(m_link, middle());
        QCOMPARE(m_beforeClicks, 1);
        QCOMPARE(m_opener->opened, QStringList{"https://kestrix.example/"});
        QCOMPARE(after.size(), 1);
        QCOMPARE(after.at(0).at(0).toBool(), false);
        // The click ends the hover look.
        QCOMPARE(textColour(), QColor(0, 0x80, 0));
        QVERIFY(!m_link->isHovered());
    }

    void cancelledClickRestoresTheLook()
    {
        // Runs after the init handler, so that one still counts the click while this one cancels
        // it.
        connect(m_link, &lnkHyperlink::BeforeClick, this, [](bool &cancel) { cancel = true; });
        QSignalSpy after(m_link, &lnkHyperlink::AfterClick);
        m_link->setForeColor(0x008000);
        hover();
        QVERIFY(countReddish(m_link->grab().toImage()) > 0);
        clickAt(m_link, middle());
        // A cancelled click opens nothing and sends no AfterClick, yet still drops the hover
        // colour.
        QVERIFY(m_opener->opened.isEmpty());
        QCOMPARE(after.size(), 0);
        QCOMPARE(textColour(), QColor(0, 0x80, 0));
        QCOMPARE(countReddish(m_link->grab().toImage()), 0);
    }

    // openerAnswer is what the recorder returns, handedOn is whether the address reaches it, and
    // failed is the AfterClick argument. Only http, https and mailto are handed on. A file URL, a
    // bare program path or an empty address gets one message box instead. A false answer from the
    // opener is reported as a failure without a box.
    void addressesHandedToTheOpener_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("openerAnswer");
        QTest::addColumn<bool>("handedOn");
        QTest::addColumn<bool>("failed");
        QTest::newRow("https") << "https://kestrix.example/faq.htm" << true << true << false;
        QTest::newRow("mailto") << "mailto:bugs@kestrix.example" << true << true << false;
        QTest::newRow("browser failed") << "http://kestrix.example/" << false << true << true;
        QTest::newRow("local file") << "file:///etc/passwd" << true << false << true;
        QTest::newRow("program") << "/usr/bin/xterm" << true << false << true;
        QTest::newRow("empty") << "" << true << false << true;
    }

    void addressesHandedToTheOpener()
    {
        QFETCH(QString, url);
        QFETCH(bool, openerAnswer);
        QFETCH(bool, handedOn);
        QFETCH(bool, failed);
        MsgBoxRecorder boxes;
        m_opener->answer = openerAnswer;
        QSignalSpy after(m_link, &lnkHyperlink::AfterClick);
        m_link->setURL(url);
        // Clicks from code, with no pointer involved, so no hover state is set up.
        m_link->UserClick();
        QCOMPARE(m_opener->opened, handedOn ? QStringList{url} : QStringList{});
        QCOMPARE(boxes.shown.size(), handedOn ? 0 : 1);
        QCOMPARE(after.size(), 1);
        QCOMPARE(after.at(0).at(0).toBool(), failed);
    }

    // The design font is underlined, and a click from code on an unhovered link leaves that and
    // the colour as they were.
    void userClickKeepsTheLookOfAnUnhoveredLink()
    {
        m_link->setForeColor(0x008000);
        m_link->UserClick();
        QCOMPARE(m_opener->opened.size(), 1);
        QCOMPARE(textColour(), QColor(0, 0x80, 0));
        QVERIFY(label()->font().underline());
    }

    // Disabling ends a hover at once. Afterwards pointer hovers and clicks do nothing, not even
    // BeforeClick, but UserClick still opens the address.
    void disabledLinkIgnoresThePointerButNotCode()
    {
        hover();
        QVERIFY(m_link->isHovered());
        m_link->setEnabledProperty(false);
        QVERIFY(!m_link->isHovered());
        hover();
        QVERIFY(!m_link->isHovered());
        QCOMPARE(countReddish(m_link->grab().toImage()), 0);
        clickAt(m_link, middle());
        QCOMPARE(m_beforeClicks, 0);
        m_link->UserClick();
        QCOMPARE(m_opener->opened, QStringList{"https://kestrix.example/"});
    }

    // With AutoSize on, the link's size tracks the label's size hint after caption and font
    // changes. With it off, the label fills whatever size the link is given, from its origin.
    void autoSizeFollowsTheLabel()
    {
        const QSize small = m_link->size();
        QCOMPARE(small, label()->size());
        QCOMPARE(small, label()->sizeHint());
        m_link->setCaption("A much longer caption than before");
        QVERIFY(m_link->width() > small.width());
        QCOMPARE(m_link->size(), label()->sizeHint());
        QFont big = m_link->Font();
        big.setPointSize(20);
        m_link->setFontProperty(big);
        QVERIFY(m_link->height() > small.height());
        QCOMPARE(m_link->size(), label()->sizeHint());
        // A resize from outside is undone.
        m_link->resize(500, 90);
        QCOMPARE(m_link->size(), label()->sizeHint());

        m_link->setAutoSize(false);
        m_link->resize(300, 50);
        QCOMPARE(label()->geometry(), QRect(0, 0, 300, 50));
    }

    // create from a bag holding only a caption. Reading a property must not trigger the deferred
    // resize.
    void readingHasNoSideEffect()
    {
        const auto doc = QJsonDocument::fromJson(R"({"caption": "A caption read from the design"})");
        lnkHyperlink *link = lnkHyperlink::create(m_window, PropertyBag(doc.object()));
        const QSize before = link->size();
        QVERIFY(link->AutoSize());
        link->Font();
        QCOMPARE(link->size(), before);
        // The size follows at the next resize, the first one when shown.
        link->show();
        QCOMPARE(link->size(), link->findChild<QLabel *>("lblHyper")->sizeHint());
    }

    // A bag read with nothing in it writes nothing back, so defaults are never stored. The change
    // notice names "BackgroundColour" while the stored key is "BackColor".
    void storeDefaultsAndNotices()
    {
        m_link->ReadProperties(PropertyBag());
        PropertyBag written;
        m_link->WriteProperties(written);
        QVERIFY2(written.toJson().isEmpty(), QJsonDocument(written.toJson()).toJson().constData());

        QSignalSpy changed(m_link, &lnkHyperlink::PropertyChanged);
        m_link->setBackColor(0xFFFFFF);
        QCOMPARE(changed.at(0).at(0).toString(), QString("BackgroundColour"));
        m_link->WriteProperties(written);
        QCOMPARE(written.toJson().keys(), QStringList{"BackColor"});

        // A design may hold the system colour in its signed form.
        const auto doc = QJsonDocument::fromJson(R"({"backcolor": -2147483633, "forecolor": 255})");
        m_link->ReadProperties(PropertyBag(doc.object()));
        QCOMPARE(m_link->BackColor(), quint32(0x8000000F));
        QCOMPARE(m_link->grab().toImage().pixelColor(0, 0), FixedColours::Button);
    }

    // "&H" hex text is accepted for colours, with or without a trailing "&".
    void coloursWrittenAsHexText()
    {
        const auto doc = QJsonDocument::fromJson(
            R"({"HoverColour": "&H00FF00", "ForeColor": "&H112233&", "BackColor": "&H8000000F"})");
        m_link->ReadProperties(PropertyBag(doc.object()));
        QCOMPARE(m_link->HoverColour(), quint32(0x00FF00));
        QCOMPARE(m_link->ForeColor(), quint32(0x112233));
        QCOMPARE(m_link->BackColor(), quint32(0x8000000F));
    }

    void storeRoundTrip()
    {
        QFont f("Verdana", 12);
        f.setBold(true);
        m_link->setHoverColour(0x00FF00);
        m_link->setHoverUnderline(false);
        m_link->setCaption("Web");
        m_link->setAutoSize(false);
        m_link->setURL("http://kestrix.example/links");
        m_link->setFontProperty(f);
        m_link->setForeColor(0x112233);
        m_link->setBackColor(0x445566);
        m_link->setEnabledProperty(false);
        PropertyBag bag;
        m_link->WriteProperties(bag);
        // One key for each of the nine properties set above, since none is at its default.
        QCOMPARE(bag.toJson().keys().size(), 9);

        // The copy must bring back every value and write a bag identical to the first.
        lnkHyperlink *copy = lnkHyperlink::create(m_window, bag);
        QCOMPARE(copy->HoverColour(), quint32(0x00FF00));
        QVERIFY(!copy->HoverUnderline());
        QCOMPARE(copy->Caption(), QString("Web"));
        QVERIFY(!copy->AutoSize());
        QCOMPARE(copy->URL(), QString("http://kestrix.example/links"));
        QCOMPARE(copy->Font().family(), QString("Verdana"));
        QVERIFY(copy->Font().bold());
        QCOMPARE(copy->ForeColor(), quint32(0x112233));
        QCOMPARE(copy->BackColor(), quint32(0x445566));
        QVERIFY(!copy->Enabled());
        PropertyBag again;
        copy->WriteProperties(again);
        QCOMPARE(again.toJson(), bag.toJson());
    }
};

KESTRIX_TEST_MAIN(HyperlinkTest)
#include "tst_hyperlink.moc"
