/*
 * Tests the enlarged capture viewer. Each test gets a fresh program folder, a message-box recorder
 * and English texts, opens the viewer with AmpliCaptura::ShowImage on a generated picture, and
 * drives it through its design's buttons by name: SkinButton3 zooms in, SkinButton4 zooms out,
 * SkinButton2 prints and skinButton1 closes. Results are read back from the geometry, stretch flag
 * and picture of IMG_BIG. Printing::setHook names the PDF file a print job writes, so the print
 * test can open that file and check what was printed.
 */
#include "CaptureFiles.h"
#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Program.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Printing.h"
#include "tools/AmpliCaptura.h"

#include <memory>

using namespace CaptureFiles;

namespace
{

// The text for `key` in the Gallery section of the loaded language, the same lookup the viewer's
// captions and questions come from.
QString gallery(const char *key)
{
    return LangText(QStringLiteral("Gallery"), QString::fromLatin1(key));
}

// Allows one pixel either way on each of x, y, width and height, so rounding when a picture is
// centred does not fail a comparison.
bool near(const QRect &got, const QRect &want)
{
    return qAbs(got.x() - want.x()) <= 1 && qAbs(got.y() - want.y()) <= 1 && qAbs(got.width() - want.width()) <= 1 &&
           qAbs(got.height() - want.height()) <= 1;
}

// Formats a rect as "x,y wxh" for the failure message QVERIFY2 prints.
QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestAmpliCaptura : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void zoomsWithinTheirBounds_data();
    void zoomsWithinTheirBounds();
    void aLaterPictureTakesTheZoomedSize();
    void printsThePictureOnly();

private:
    // The loaded viewer, or null once it has been unloaded; callers check it with QVERIFY before
    // using it.
    AmpliCaptura *form() const { return AmpliCaptura::existing(); }
    QRect shown() const { return form()->IMG_BIG()->geometry(); }

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MsgBoxRecorder> m_boxes;
};

void TestAmpliCaptura::init()
{
    m_home = std::make_unique<TestHome>();
    m_boxes = std::make_unique<MsgBoxRecorder>();
    TestSupport::useLanguage("eng");
}

// The print hook is cleared and the viewer unloaded and waited for, and deferred deletes are
// flushed, so the window is destroyed while the recorder and the program folder still exist.
void TestAmpliCaptura::cleanup()
{
    Printing::setHook({});
    AmpliCaptura::unload();
    QTRY_VERIFY(!AmpliCaptura::existing());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_boxes.reset();
    m_home.reset();
}

// Every expected rect keeps one centre, about (250, 211) in the 500x400 window: 130+240/2 = 250
// and 131+160/2 = 211, and 10+480/2 = 250 with 51+320/2 = 211. One step in doubles 240x160 to
// 480x320 and one step out halves it to 120x80. A second step the same way changes nothing, so
// each picture gets one step either way.
void TestAmpliCaptura::zoomsWithinTheirBounds_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QString>("steps"); // i = zoom in, o = zoom out
    QTest::addColumn<QRect>("image");
    QTest::addColumn<bool>("stretch");
    const QSize small(240, 160);
    QTest::newRow("240 shown") << small << "" << QRect(130, 131, 240, 160) << false;
    QTest::newRow("240 in") << small << "i" << QRect(10, 51, 480, 320) << true;
    QTest::newRow("240 in in") << small << "ii" << QRect(10, 51, 480, 320) << true;
    QTest::newRow("240 in out") << small << "io" << QRect(130, 131, 240, 160) << true;
    QTest::newRow("240 out") << small << "o" << QRect(190, 171, 120, 80) << true;
    QTest::newRow("240 out out") << small << "oo" << QRect(190, 171, 120, 80) << true;
    const QSize big(600, 450);
    // Unzoomed, a 600x450 picture is not stretched, and its shown area is 480x367; zooming in
    // keeps that area with stretch on, and zooming out halves it to 240x183.
    QTest::newRow("600 shown, cut") << big << "" << QRect(10, 27, 480, 367) << false;
    QTest::newRow("600 in") << big << "i" << QRect(10, 27, 480, 367) << true;
    QTest::newRow("600 out") << big << "o" << QRect(130, 119, 240, 183) << true;
    QTest::newRow("600 out out") << big << "oo" << QRect(130, 119, 240, 183) << true;
}

void TestAmpliCaptura::zoomsWithinTheirBounds()
{
    QFETCH(QSize, picture);
    QFETCH(QString, steps);
    QFETCH(QRect, image);
    QFETCH(bool, stretch);
    AmpliCaptura::ShowImage(CaptureFiles::picture(picture.width(), picture.height()));
    QVERIFY(form() && form()->isVisible());
    QCOMPARE(form()->size(), QSize(500, 400));
    QCOMPARE(form()->control<CaptionLabel>("Label1")->Caption(), Program::TitlePrefix + gallery("amplititle"));
    // Each character of steps is one click: 'i' on SkinButton3, anything else on SkinButton4.
    for (QChar step : steps)
        click(form(), step == u'i' ? "SkinButton3" : "SkinButton4");
    QVERIFY2(near(shown(), image), qPrintable(text(shown())));
    QCOMPARE(form()->IMG_BIG()->stretch(), stretch);
    // Zooming changes only where and how large the picture is shown, never the picture held.
    QCOMPARE(form()->IMG_BIG()->picture().size(), picture);
}

void TestAmpliCaptura::aLaterPictureTakesTheZoomedSize()
{
    AmpliCaptura::ShowImage(picture(240, 160));
    click(form(), "SkinButton3");
    // On the open window the new picture is scaled to the size shown, and the
    // smallest size is half of that.
    AmpliCaptura::ShowImage(picture(600, 450));
    QVERIFY2(near(shown(), QRect(10, 51, 480, 320)), qPrintable(text(shown())));
    click(form(), "SkinButton4");
    // The second zoom out changes nothing, since 240x160 is already half of the 480x320 the new
    // picture came in at.
    click(form(), "SkinButton4");
    QVERIFY2(near(shown(), QRect(130, 131, 240, 160)), qPrintable(text(shown())));
    // Closed and shown again, it starts at natural size.
    click(form(), "skinButton1");
    QTRY_VERIFY(!AmpliCaptura::existing());
    AmpliCaptura::ShowImage(picture(100, 50));
    QVERIFY(!form()->IMG_BIG()->stretch());
    // Here 200+100/2 = 250 and 186+50/2 = 211, the same centre the zoomed cases keep.
    QVERIFY2(near(shown(), QRect(200, 186, 100, 50)), qPrintable(text(shown())));
}

void TestAmpliCaptura::printsThePictureOnly()
{
    QTemporaryDir out;
    const QString pdf = out.filePath("big.pdf");
    Printing::setHook([&] { return pdf; });
    AmpliCaptura::ShowImage(picture(240, 160));
    click(form(), "SkinButton3"); // the zoom does not change what is printed

    // Answered No, the question must leave no file at the hook's path; the Yes answer below writes
    // one.
    m_boxes->queueAnswer(MsgBox::AnswerNo);
    click(form(), "SkinButton2");
    QCOMPARE(m_boxes->shown.size(), 1);
    QCOMPARE(m_boxes->shown.at(0).text, gallery("advice"));
    QCOMPARE(m_boxes->shown.at(0).title, gallery("title"));
    QCOMPARE(m_boxes->shown.at(0).style, int(MsgBox::YesNoQuestion));
    QVERIFY(!QFile::exists(pdf));

    m_boxes->queueAnswer(MsgBox::AnswerYes);
    click(form(), "SkinButton2");
    QCOMPARE(m_boxes->shown.size(), 2);
    QCOMPARE(pdfPages(pdf), 1);
    // An empty text means the page carries the picture and no caption or footer.
    QCOMPARE(pdfText(pdf), QString());
    checkOnePicture(pdf, 240, 160);
}

KESTRIX_TEST_MAIN(TestAmpliCaptura)
#include "tst_amplicaptura.moc"
