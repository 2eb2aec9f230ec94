/*
 * Tests the About window that the main window's SkinButton5 opens. It takes the main window's
 * place and hides it, shows its texts from the language file, and plays data/credits.dat when that
 * file exists. Its report button hands the bug page to the opener while the window stays open, and
 * closing it by its button or by the window system unloads it and shows the main window again.
 * init creates an OpenerRecorder for each test so the opened addresses can be read, and cleanup
 * unloads both windows before the next test.
 */
#include "TestSupport.h"

#include "controls/KXLabel.h"
#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Settings.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FlashMovie.h"
#include "shell/Aboutfrm.h"

#include <memory>

class AboutfrmTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    // Released in cleanup before the windows are unloaded.
    std::unique_ptr<OpenerRecorder> m_opener;

    // Returns null when the click opened nothing, which the tests check.
    Aboutfrm *openFromMain()
    {
        MainFrm *main = MainFrm::instance();
        QTest::mouseClick(main->button("SkinButton5"), Qt::LeftButton);
        return Aboutfrm::existing();
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        TestSupport::useLanguage("eng");
        Settings::setValue("ProductServer", "http://127.0.0.1:9/");
        m_opener = std::make_unique<OpenerRecorder>();
    }

    void cleanup()
    {
        m_opener.reset();
        Settings::remove("ProductServer");
        Aboutfrm::unload();
        MainFrm::unload();
        // Unloading is waited for so that the next test starts with neither window.
        QTRY_VERIFY(!Aboutfrm::existing() && !MainFrm::existing());
    }

    void takesTheMainWindowsPlace()
    {
        Aboutfrm *w = openFromMain();
        QVERIFY(w && w->isVisible());
        QVERIFY(!MainFrm::existing()->isVisible());
        // The window must fit in 1024 by 700.
        QVERIFY(w->width() <= 1024 && w->height() <= 700);
        QCOMPARE(w->Label5()->Caption(), QString::fromUtf8("Kestrix 1.1 \xC2\xBB ") + LangText("About", "title"));
        QCOMPARE(w->KXLabel1()->Caption(), LangText("About", "report") + QString::fromUtf8(" \xC2\xBB"));
        QCOMPARE(w->SkinButton17()->Caption(), LangText("About", "report2"));
        QCOMPARE(w->findChild<CaptionLabel *>("Label2")->Caption(), QString("Kestrix"));
        QCOMPARE(w->findChild<CaptionLabel *>("Label23")->Caption(), QString("1.1"));
        QCOMPARE(w->ShockwaveFlash1()->movieAddress(), m_home->path() + "/data/credits.dat");
        QVERIFY(w->ShockwaveFlash1()->isPlaying());
        // More than one frame: the movie was really read, not left blank.
        QVERIFY(w->ShockwaveFlash1()->frameCount() > 1);
    }

    void reportOpensTheBugPageAndStays()
    {
        Aboutfrm *w = openFromMain();
        QTest::mouseClick(w->SkinButton17(), Qt::LeftButton);
        // One address, and the window is still there afterwards.
        QCOMPARE(m_opener->opened, QStringList{"http://127.0.0.1:9/kestrix.php?section=bugcenter"});
        QVERIFY(Aboutfrm::existing() && w->isVisible());
        QVERIFY(!MainFrm::existing()->isVisible());
    }

    void closingBringsTheMainWindowBack_data()
    {
        QTest::addColumn<bool>("byWindowSystem");
        QTest::newRow("close button") << false;
        QTest::newRow("window system") << true;
    }

    void closingBringsTheMainWindowBack()
    {
        QFETCH(bool, byWindowSystem);
        Aboutfrm *w = openFromMain();
        // close() stands for the window system's close; both paths must unload it.
        if (byWindowSystem)
            w->close();
        else
            QTest::mouseClick(w->findChild<skinButton *>("skinButton1"), Qt::LeftButton);
        QTRY_VERIFY(!Aboutfrm::existing());
        QVERIFY(MainFrm::existing()->isVisible());
    }

    void opensWithoutTheCreditsMovie()
    {
        // QVERIFY also proves that the home folder held the file to begin with.
        QVERIFY(QFile::remove(m_home->path() + "/data/credits.dat"));
        Aboutfrm *w = openFromMain();
        QVERIFY(w && w->isVisible());
        // Without the movie the window still opens, fills its labels and closes normally.
        QVERIFY(!w->ShockwaveFlash1()->isPlaying());
        QCOMPARE(w->KXLabel1()->Caption(), LangText("About", "report") + QString::fromUtf8(" \xC2\xBB"));
        QTest::mouseClick(w->findChild<skinButton *>("skinButton1"), Qt::LeftButton);
        QTRY_VERIFY(!Aboutfrm::existing());
        QVERIFY(MainFrm::existing()->isVisible());
    }
};

KESTRIX_TEST_MAIN(AboutfrmTest)
#include "tst_aboutfrm.moc"
