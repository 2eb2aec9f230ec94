/*
 * Tests the ConfGen settings window, opened through WindowHub::show with no owner. Keys are the
 * settings it reads and writes: init removes them all so every test starts from an empty store,
 * and storedKeys reports which ones were written. Tests cover the defaults, how stored values map
 * to Option1, Option2 and the Check boxes, that changes take effect at once on the tray icon and
 * the mini window, and the screenshot folder chooser driven through the FileDialogs hook. One test
 * checks that the zip setting reaches the main window's play action. cleanup clears both hooks and
 * unloads the windows.
 */
#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "library/MainFrm.h"
#include "library/MiniRix.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/TrayIcon.h"
#include "shell/ConfGen.h"
#include "tools/Compartir.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QScopeGuard>
#include <QScreen>
#include <memory>

namespace
{
// storedKeys lists its result in this order, which is why the expected list in
// emptyStoreShowsTheDefaults reads Intro, Mini, Tray, Icon.
const char *const Keys[] = {"Intro", "Start", "Mini", "OnTop", "Tray", "Icon", "zip", "Capturas"};
}

class ConfGenTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    // Records every message box, including those of "Show current".
    std::unique_ptr<MsgBoxRecorder> m_msgs;

    ConfGen *open()
    {
        WindowHub::show(ConfGen::instance(), nullptr);
        return ConfGen::existing();
    }
    QStringList storedKeys()
    {
        QStringList out;
        // A null value counts as not stored.
        for (const char *k : Keys)
            if (!Settings::value(QLatin1String(k)).isNull())
                out << QLatin1String(k);
        return out;
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_msgs = std::make_unique<MsgBoxRecorder>();
        for (const char *k : Keys)
            Settings::remove(QLatin1String(k));
        TestSupport::useLanguage("eng");
    }

    void cleanup()
    {
        FileDialogs::setHook({});
        WindowHub::setHook({});
        ConfGen::unload();
        MainFrm::unload();
        QTRY_VERIFY(!ConfGen::existing() && !MainFrm::existing());
        m_msgs.reset();
    }

    void emptyStoreShowsTheDefaults()
    {
        ConfGen *w = open();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->findChild<CaptionLabel *>("Label1")->Caption(), Program::TitlePrefix + LangText("Config", "title"));
        QCOMPARE(w->Option1(0)->text(), LangText("Config", "color1"));
        QCOMPARE(w->Option2(1)->text(), LangText("Config", "rightup"));
        QVERIFY(w->Option1(0)->isChecked());
        QVERIFY(w->Option2(1)->isChecked());
        // Going by openingChangesNoBehaviour's rows, Check(1) is Tray, 2 OnTop, 3 Intro, 4 Start
        // and 6 zip.
        QVERIFY(w->Check(1)->isChecked() && w->Check(3)->isChecked());
        QVERIFY(!w->Check(2)->isChecked() && !w->Check(4)->isChecked() && !w->Check(6)->isChecked());
        // Only what the load step changed from the design is written.
        QCOMPARE(storedKeys(), (QStringList{"Intro", "Mini", "Tray", "Icon"}));
        QCOMPARE(Settings::value("Icon"), QString("0"));
        QCOMPARE(Settings::value("Mini"), QString("1"));
        QVERIFY(w->width() <= 1024 && w->height() <= 700);
        // A picture of the window with its defaults, kept under the test's picture folder.
        w->grab().save(TestSupport::picturePath("settings.png"));
    }

    void storedValuesAreShown()
    {
        // "nonsense" checks a value that is not a number.
        for (const auto &[k, v] : {std::pair{"Icon", "5"},
                                   {"Mini", "0"},
                                   {"Tray", "0"},
                                   {"Start", "1"},
                                   {"zip", "1"},
                                   {"Intro", "nonsense"}})
            Settings::setValue(k, v);
        ConfGen *w = open();
        // Icon=5 selects Option1(5), Mini=0 selects Option2(0), Tray=0 clears Check(1), and
        // Start=1 and zip=1 tick Check(4) and Check(6).
        QVERIFY(w->Option1(5)->isChecked());
        QVERIFY(w->Option2(0)->isChecked());
        QVERIFY(!w->Check(1)->isChecked());
        QVERIFY(w->Check(4)->isChecked() && w->Check(6)->isChecked());
        QVERIFY(w->Check(3)->isChecked()); // not a number: its default
    }

    // Ticked is what the program does; opening the window leaves every stored value as it was.
    void openingChangesNoBehaviour_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Index of the Check box that the key drives, and whether it should show ticked.
        QTest::addColumn<int>("check");
        QTest::addColumn<bool>("ticked");
        // For Start, only 1 ticks: -1 and 2 both show unticked.
        QTest::newRow("Start=-1") << "Start"
                                  << "-1" << 4 << false;
        QTest::newRow("Start=2") << "Start"
                                 << "2" << 4 << false;
        QTest::newRow("Start=1") << "Start"
                                 << "1" << 4 << true;
        QTest::newRow("OnTop=2") << "OnTop"
                                 << "2" << 2 << false;
        QTest::newRow("OnTop=-1") << "OnTop"
                                  << "-1" << 2 << false;
        QTest::newRow("zip=-1") << "zip"
                                << "-1" << 6 << false;
        // Intro and Tray also show ticked for -1.
        QTest::newRow("Intro=-1") << "Intro"
                                  << "-1" << 3 << true;
        QTest::newRow("Tray=-1") << "Tray"
                                 << "-1" << 1 << true;
    }

    void openingChangesNoBehaviour()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(int, check);
        QFETCH(bool, ticked);
        Settings::setValue(key, value);
        ConfGen *w = open();
        QCOMPARE(w->Check(check)->isChecked(), ticked);
        const QString stored = Settings::value(key);
        // Stored as it was, or rewritten to a value the program reads alike.
        QVERIFY2(stored == value || stored == (ticked ? "1" : "0"), qPrintable(stored));
        // Start and OnTop must come back exactly as written.
        if (key == u"Start" || key == u"OnTop")
            QCOMPARE(stored, value);
    }

    void colourAndTrayApplyAtOnce()
    {
        Settings::setValue("Tray", "0");
        MainFrm *main = MainFrm::instance();
        TrayIcon *tray = main->TrayIcon1();
        QVERIFY(!tray->isShown());
        ConfGen *w = open();
        // Choosing colour 3 stores Icon=3 and gives the tray icon data/tray/3.dat at once, yet the
        // tray stays hidden because Tray is 0.
        QTest::mouseClick(w->Option1(3), Qt::LeftButton, {}, QPoint(7, 10));
        QCOMPARE(Settings::value("Icon"), QString("3"));
        QCOMPARE(tray->iconFile(), m_home->path() + "/data/tray/3.dat");
        QVERIFY(!tray->isShown());
        // Each click on Check(1) writes Tray and shows or hides the icon at the same time.
        QTest::mouseClick(w->Check(1), Qt::LeftButton, {}, QPoint(7, 10));
        QCOMPARE(Settings::value("Tray"), QString("1"));
        QVERIFY(tray->isShown());
        QTest::mouseClick(w->Check(1), Qt::LeftButton, {}, QPoint(7, 10));
        QCOMPARE(Settings::value("Tray"), QString("0"));
        QVERIFY(!tray->isShown());
    }

    void cornerWithTheMiniWindowHiddenOnlyStores()
    {
        // The main window exists first, then the mini window is hidden before the corner is
        // changed.
        MainFrm::instance();
        MiniRix *mini = MiniRix::instance();
        mini->hide();
        const QPoint before = mini->pos();
        ConfGen *w = open();
        // With the mini window hidden, only the setting changes.
        QTest::mouseClick(w->Option2(0), Qt::LeftButton, {}, QPoint(7, 10));
        QCOMPARE(Settings::value("Mini"), QString("0"));
        QCOMPARE(mini->pos(), before);
        MiniRix::unload();
        QTRY_VERIFY(!MiniRix::existing());
    }

    void cornerMovesAShownMiniWindow()
    {
        WindowHub::openMainHiddenThenMini();
        MiniRix *mini = MiniRix::existing();
        QVERIFY(mini && mini->isVisible());
        mini->move(200, 150);
        ConfGen *w = open();
        QTest::mouseClick(w->Option2(0), Qt::LeftButton, {}, QPoint(7, 10));
        // Option2(0) moves the mini window to the screen's top-left; Option2(1) moves it to
        // top-right, at x = screen width − frame width, e.g. 1920 − 300 = 1620.
        QCOMPARE(mini->pos(), QPoint(0, 0));
        QTest::mouseClick(w->Option2(1), Qt::LeftButton, {}, QPoint(7, 10));
        QCOMPARE(Settings::value("Mini"), QString("1"));
        QCOMPARE(mini->pos(), QPoint(mini->screen()->geometry().width() - mini->frameGeometry().width(), 0));
        MiniRix::unload();
        QTRY_VERIFY(!MiniRix::existing());
    }

    void folderChooser()
    {
        const QString chosen = m_home->path() + "/shots";
        QDir().mkpath(chosen);
        QStringList openedIn;
        // Records the folder each chooser opens in, and answers the chosen folder only for folder
        // requests.
        FileDialogs::setHook([&](FileDialogs::Request &r) {
            openedIn << r.folder;
            return r.kind == FileDialogs::Kind::Folder ? chosen : QString();
        });
        ConfGen *w = open();
        click(w, "SkinButton17");
        // The stored folder gets a trailing slash.
        QCOMPARE(Settings::value("Capturas"), chosen + "/");
        click(w, "SkinButton2");
        QCOMPARE(m_msgs->shown.size(), 1);
        // "Show current" shows the stored folder in a box with this style and title.
        QCOMPARE(m_msgs->shown[0].text, chosen + "/");
        QCOMPARE(m_msgs->shown[0].style, 64);
        QCOMPARE(m_msgs->shown[0].title, QString("Kestrix 1.1"));
        // The chooser opens where the gallery looks.
        click(w, "SkinButton17");
        // The first chooser opens in the gallery's default folder, without a slash; the second
        // opens in the folder chosen.
        QCOMPARE(openedIn, (QStringList{m_home->path() + "/roms/data/screenshots", chosen}));
    }

    void cancelChangesNothing_data()
    {
        // Relative to the home folder.
        QTest::addColumn<QString>("stored"); // under the home folder; empty for none
        QTest::newRow("no folder stored: the default") << QString();
        QTest::newRow("a folder stored") << "shots/";
    }

    // A cancelled chooser stores nothing; "Show current" and the gallery agree
    // on the folder before and after it.
    void cancelChangesNothing()
    {
        QFETCH(QString, stored);
        // Default example: home + "/roms/data/screenshots/", with the trailing slash that the
        // boxes show.
        const QString folder = m_home->path() + (stored.isEmpty() ? "/roms/data/screenshots/" : "/" + stored);
        // Strips the home path and its slash to get a relative name, then puts one picture there
        // so the gallery has a file to list.
        m_home->writeFile(QString(folder).remove(0, m_home->path().size() + 1) + "a.png", "picture");
        if (!stored.isEmpty())
            Settings::setValue("Capturas", m_home->path() + "/" + stored);
        const QString before = Settings::value("Capturas");
        QStringList openedIn;
        FileDialogs::setHook([&](FileDialogs::Request &r) {
            openedIn << r.folder;
            // An empty answer is a cancelled chooser.
            return QString();
        });
        ConfGen *w = open();
        // Show, cancel the chooser, show again: two boxes, both naming the same folder.
        click(w, "SkinButton2");
        click(w, "SkinButton17");
        click(w, "SkinButton2");
        QCOMPARE(Settings::value("Capturas"), before);
        // With nothing stored before, the cancel still writes no Capturas key.
        QCOMPARE(Settings::value("Capturas").isNull(), stored.isEmpty());
        QCOMPARE(openedIn, QStringList{QDir::cleanPath(folder)});
        QCOMPARE(m_msgs->shown.size(), 2);
        QCOMPARE(m_msgs->shown[0].text, folder);
        QCOMPARE(m_msgs->shown[1].text, folder);

        WindowHub::open(FormId::Gallery);
        Compartir *gallery = Compartir::existing();
        QVERIFY(gallery);
        // QCOMPARE returns from the test on failure; the guard unloads the gallery in that case
        // too.
        const auto close = qScopeGuard([] { Compartir::unload(); });
        QCOMPARE(gallery->Capturas()->path(), QDir::cleanPath(folder));
        QCOMPARE(gallery->Capturas()->listCount(), 1);
    }

    // The play action finds the ZIP setting stored here.
    // The white captions must not whiten the marks: a checked box or option
    // shows a mark that stands out from its white indicator.
    void checkedMarksStandOut_data()
    {
        QTest::addColumn<bool>("option");
        QTest::newRow("check box") << false;
        QTest::newRow("option button") << true;
    }

    void checkedMarksStandOut()
    {
        QFETCH(bool, option);
        ConfGen *w = open();
        // Index 2 of each starts unchecked in an empty store.
        QAbstractButton *b = option ? w->Option1(2) : w->Check(2);
        QVERIFY(!b->isChecked());
        const QImage off = b->grab().toImage();
        b->setChecked(true);
        const QImage on = b->grab().toImage();
        QCOMPARE(on.size(), off.size());
        int marked = 0;
        // Counts pixels whose grey level changed by more than 100 of 255; at least 4 have to
        // change.
        for (int y = 0; y < on.height(); ++y)
            for (int x = 0; x < on.width(); ++x)
                marked += qAbs(qGray(on.pixel(x, y)) - qGray(off.pixel(x, y))) > 100;
        QVERIFY2(marked >= 4, qPrintable(QString::number(marked)));
    }

    void zipSettingReachesPlay()
    {
        // A small .zip file so that the game list has an entry at index 0.
        m_home->writeFile("roms/Puzzle.zip", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        ConfGen *w = open();
        QTest::mouseClick(w->Check(6), Qt::LeftButton, {}, QPoint(7, 10));
        QCOMPARE(Settings::value("zip"), QString("1"));
        MainFrm *main = MainFrm::instance();
        main->Games()->setListIndex(0);
        QList<FormId> opened;
        // Records each form that is requested instead of letting the real window open.
        WindowHub::setHook([&opened](FormId id, QWidget *) {
            opened << id;
            return true;
        });
        // Label15_Click is the play action; with zip set to 1 it asks for the ZipViewer.
        main->Label15_Click();
        QCOMPARE(opened, QList<FormId>{FormId::ZipViewer});
    }

    void closeButtonsUnload()
    {
        // Both close buttons must unload the window; each pass opens it again.
        for (const char *b : {"SkinButton3", "skinButton1"}) {
            ConfGen *w = open();
            click(w, b);
            QTRY_VERIFY(!ConfGen::existing());
        }
    }
};

KESTRIX_TEST_MAIN(ConfGenTest)
#include "tst_confgen.moc"
