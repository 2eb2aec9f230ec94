/*
 * Tests the language chooser shown at first start and the start route that follows it.
 * SelLangStartUp types its text into Label7 one character per Timer1 tick. Clicking a language
 * label types a question and shows ok and no. ok stores the language file path, types a thanks
 * text and starts Timer2, and when Timer2 ends the window unloads and a start route is taken. A
 * StartRoutes hook collects each route into m_routes, and tests change the two timer intervals,
 * which cleanup puts back to 75 and 15000 ms. Other tests cover staged files removed at start,
 * settings save failures, routing from Intro and Start, and the fatal error report.
 */
#include "TestSupport.h"

#include "app/StartProgram.h"
#include "core/FileWrite.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "forms/ProgramEnd.h"
#include "library/MainFrm.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Opener.h"
#include "shell/SelLangStartUp.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>

// Lets StartRoute be used as a QTest data column and be compared inside a QList.
Q_DECLARE_METATYPE(StartRoute)

namespace
{

// Three lines joined by CR LF, 57 characters in all, as checked before the per-tick loop.
const QString kPrompt = QString::fromUtf8("Escoge Idioma\r\nSel\xC2\xB7lecciona Llengua\r\nSelect Your Language");

// Records every window of the start-up sequence that is ever shown.
class ShowWatcher : public QObject
{
public:
    // Filtering on the application sees Show events of every object, and only those of the chooser
    // are counted.
    ShowWatcher() { qApp->installEventFilter(this); }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<SelLangStartUp *>(o))
            ++shown;
        // Returning false lets every event go on to its target unchanged.
        return false;
    }
};

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    // Routes reported to the StartRoutes hook during the current test, in order.
    QList<StartRoute> m_routes;

    SelLangStartUp *win() { return SelLangStartUp::instance(); }
    // Children are found by object name, so a missing or renamed label gives a null pointer.
    QLabel *label(const char *name) { return win()->findChild<QLabel *>(QString::fromLatin1(name)); }
    QTimer *timer(const char *name) { return win()->findChild<QTimer *>(QString::fromLatin1(name)); }
    // Label7 holds whatever text has been typed so far.
    QString typed() { return label("Label7")->text(); }

    // Runs the typewriter tick by tick until it stops by itself.
    void typeAll()
    {
        // The loop is capped at 500 ticks, so a typewriter that never stops fails the QVERIFY
        // below instead of hanging the test.
        for (int i = 0; i < 500 && timer("Timer1")->isActive(); ++i)
            win()->Timer1_Timer();
        QVERIFY(!timer("Timer1")->isActive());
    }

    // The timers then never fire on their own: the test ticks the typewriter itself.
    void holdTimers() { SelLangStartUp::setIntervals(24 * 3600 * 1000, 24 * 3600 * 1000); }

    // Samples the window's background at (8, 268), to show that ok changes it.
    QRgb backgroundPixel() { return win()->grab().toImage().pixel(8, 268); }

private slots:
    // Runs before any test changes the intervals, and cleanup sets them back to the same 75 and
    // 15000 ms.
    void initTestCase()
    {
        // What the program runs with, before any test shortens it.
        QCOMPARE(SelLangStartUp::typeInterval(), 75);
        QCOMPARE(SelLangStartUp::closeInterval(), 15000);
        QCOMPARE(win()->findChild<QTimer *>("Timer1")->interval(), 75);
        QCOMPARE(win()->findChild<QTimer *>("Timer2")->interval(), 15000);
    }

    void init()
    {
        // Every test starts as a first run: a new home, no Language, Intro or Start keys, and no
        // language path set. This lets tests see what start-up itself sets.
        m_home = std::make_unique<TestHome>();
        for (const char *key : {"Language", "Intro", "Start"})
            Settings::remove(QString::fromLatin1(key));
        m_routes.clear();
        StartRoutes::setHook([this](StartRoute r) { m_routes << r; });
        Program::LangFilePath.clear();
    }

    void cleanup()
    {
        SelLangStartUp::unload();
        // Flushes deferred deletions now, so the next test's win() does not find the window just
        // unloaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartRoutes::setHook({});
        SelLangStartUp::setIntervals(75, 15000);
    }

    // What a killed write left under a name of its own in a folder the program
    // writes is gone after the next start; the user's files stay.
    void startRemovesStagedFiles()
    {
        // The folder holding the settings store file, which is one of the folders the program
        // writes to.
        const QString settings = QFileInfo(Settings::storeLocation()).absolutePath();
        const QStringList folders{m_home->path(), m_home->path() + "/data", Paths::langFolder(), m_home->roms(),
                                  settings};
        for (const QString &folder : folders) {
            QVERIFY(QDir().mkpath(folder));
            // Each folder gets a file under the staged name next to a user file, kept.gb, so the
            // check can tell which files start-up removes.
            QVERIFY(FileWrite::replace(folder + "/.kestrix-staged-1x2y3z", "half").ok);
            QVERIFY(FileWrite::replace(folder + "/kept.gb", "whole").ok);
        }
        prepareProgram();
        Settings::setSaveFailureNotifier({});
        Lang::setUnreadableNotifier({});
        for (const QString &folder : folders) {
            // The failure message names the folder whose staged file survived.
            QVERIFY2(!QFile::exists(folder + "/.kestrix-staged-1x2y3z"), qPrintable(folder));
            QCOMPARE(fileBytes(folder + "/kept.gb"), QByteArray("whole"));
            // kept.gb must still hold its own bytes and is then removed.
            QFile::remove(folder + "/kept.gb");
        }
    }

    // A change the settings store cannot keep is told in a box, in the user's words.
    void aSettingsFailureIsToldInTheUsersWords_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"esp", "cat"})
            QTest::newRow(language) << language;
    }

    // The sync hook returns EIO, so saving the settings fails. Both setValue calls fail this way,
    // but exactly one box is expected, so the failure is reported once. Its text comes from the
    // language file, with the I/O error also taken from it. The C library's strerror text for EIO
    // must not appear.
    void aSettingsFailureIsToldInTheUsersWords()
    {
        QFETCH(QString, language);
        prepareProgram();
        Lang::setUnreadableNotifier({});
        TestSupport::useLanguage(qPrintable(language));
        MsgBoxRecorder boxes;
        FileWrite::setSyncHook([](int) { return EIO; });
        Settings::setValue("Intro", "0");
        Settings::setValue("Start", "0");
        // The hook is removed straight after the two writes, so later saves go through.
        FileWrite::setSyncHook({});
        Settings::setSaveFailureNotifier({});
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, LangText("Files", "settingsfailed").arg(LangText("Files", "errio")));
        QVERIFY(!boxes.shown[0].text.contains(QString::fromLocal8Bit(std::strerror(EIO))));
    }

    void windowAtDesign()
    {
        // Frameless, and no larger than 1024 x 700.
        QVERIFY(win()->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(win()->width() <= 1024 && win()->height() <= 700);
        const QList<std::pair<const char *, QString>> texts = {{"Label1", "Kestrix 1.1"},
                                                               {"Label4", QString::fromUtf8("Espa\xC3\xB1ol")},
                                                               {"Label5", QString::fromUtf8("Catal\xC3\xA0")},
                                                               {"Label6", "English"},
                                                               {"Label7", "Select Your Language"},
                                                               {"ok", "ok"},
                                                               {"no", "no!"}};
        for (const auto &[name, text] : texts) {
            QLabel *l = label(name);
            QVERIFY2(l, name);
            QCOMPARE(l->text(), text);
            QCOMPARE(l->font().family(), QString("Trebuchet MS"));
            QCOMPARE(l->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::white));
            // Every label lies wholly inside the window.
            QVERIFY(l->geometry().right() < win()->width() && l->geometry().bottom() < win()->height());
            // What can be clicked shows the pointing hand.
            const bool choice = QByteArray(name) != "Label1" && QByteArray(name) != "Label7";
            QCOMPARE(l->cursor().shape(), choice ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
        // ok and no stay hidden and both timers stay idle until Form_Load runs.
        QVERIFY(label("ok")->isHidden());
        QVERIFY(label("no")->isHidden());
        QVERIFY(!timer("Timer1")->isActive());
        QVERIFY(!timer("Timer2")->isActive());
    }

    void emptyStoreTypesThePromptOneCharPerTick()
    {
        // Set before Form_Load, so Timer1 never fires on its own and each tick below is the test's
        // own.
        holdTimers();
        QCOMPARE(kPrompt.size(), 57);
        win()->Form_Load();
        QVERIFY(win()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(win()));
        QCOMPARE(typed(), QString());
        QVERIFY(timer("Timer1")->isActive());
        // Tick i shows the first i characters. The timer stops itself on the 57th tick, when i <
        // 57 becomes false.
        for (int i = 1; i <= 57; ++i) {
            win()->Timer1_Timer();
            QCOMPARE(typed(), kPrompt.left(i));
            QCOMPARE(timer("Timer1")->isActive(), i < 57);
        }
        // Typing the prompt takes no route.
        QVERIFY(m_routes.isEmpty());
    }

    void promptTypesItselfOnTheTimer()
    {
        // A 1 ms type interval lets the real timer type the whole prompt within QTRY's default
        // wait. The one-day close interval keeps Timer2 out of the way.
        SelLangStartUp::setIntervals(1, 24 * 3600 * 1000);
        win()->Form_Load();
        QTRY_COMPARE(typed(), kPrompt);
        QTRY_VERIFY(!timer("Timer1")->isActive());
    }

    void choosingThenOkStoresTheFileAndCloses_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("thanks");
        // Columns: the label clicked, the language file code, the question typed, and the thanks
        // typed after ok.
        QTest::newRow("English") << "Label6"
                                 << "eng"
                                 << "English. OK?"
                                 << "Thanks! If you need me, i'll be in Configuration. I hope you will enjoy Kestrix!";
        QTest::newRow("Spanish") << "Label4"
                                 << "esp"
                                 << QString::fromUtf8("Espa\xC3\xB1ol. \xC2\xBF"
                                                      "Bien?")
                                 << QString::fromUtf8("\xC2\xA1Gracias! Si necesitas algo, ll\xC3\xA1mame. "
                                                      "Estar\xC3\xA9 en Configuraci\xC3\xB3n. \xC2\xA1Que "
                                                      "disfrutes de Kestrix!");
        QTest::newRow("Catalan") << "Label5"
                                 << "cat" << QString::fromUtf8("Catal\xC3\xA0. B\xC3\xA9?")
                                 << QString::fromUtf8("Gr\xC3\xA0"
                                                      "cies! Si necessites res, crida'm. Estar\xC3\xA9 a la "
                                                      "Configuraci\xC3\xB3. Que gaudeixis de Kestrix!");
    }

    void choosingThenOkStoresTheFileAndCloses()
    {
        QFETCH(QString, choice);
        QFETCH(QString, code);
        QFETCH(QString, question);
        QFETCH(QString, thanks);
        holdTimers();
        win()->Form_Load();
        QVERIFY(QTest::qWaitForWindowExposed(win()));
        // The prompt is typed out first, so the background is sampled from the settled window.
        typeAll();
        const QRgb before = backgroundPixel();

        click(win(), choice.toLatin1());
        // The chosen label turns red and stays enabled. The other two are disabled and drawn in
        // their grey disabled colour.
        QCOMPARE(label(choice.toLatin1())->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(label("ok")->isVisible());
        QVERIFY(label("no")->isVisible());
        for (const char *other : {"Label4", "Label5", "Label6"}) {
            QCOMPARE(label(other)->isEnabled(), choice == other);
            if (choice != other)
                QCOMPARE(label(other)->palette().color(QPalette::Disabled, QPalette::WindowText),
                         QColor(0x90, 0x90, 0x98));
        }
        typeAll();
        QCOMPARE(typed(), question);
        // Choosing a language alone stores nothing.
        QVERIFY(Settings::value("Language").isEmpty());

        click(win(), "ok");
        // ok stores the full file path; for Spanish that is <home>/data/lang/lang_esp.kxl.
        QCOMPARE(Settings::value("Language"), m_home->path() + "/data/lang/lang_" + code + ".kxl");
        for (const char *gone : {"ok", "no", "Label4", "Label5", "Label6"})
            QVERIFY(label(gone)->isHidden());
        QVERIFY(backgroundPixel() != before);
        QVERIFY(timer("Timer2")->isActive());
        typeAll();
        QCOMPARE(typed(), thanks);
        // The window stays loaded and no route is taken until Timer2 has run out.
        QVERIFY(SelLangStartUp::isLoaded());
        QVERIFY(m_routes.isEmpty());

        // Nobody touches it: once the (shortened) delay has run out it
        // closes by itself and the program starts.
        QPointer<SelLangStartUp> w = win();
        // The close interval is cut to 50 ms, after which QTRY waits for the window to unload
        // itself.
        SelLangStartUp::setIntervals(24 * 3600 * 1000, 50);
        QTRY_VERIFY(!SelLangStartUp::isLoaded());
        QVERIFY(!w || !w->isVisible());
        // With Intro missing, the route is Intro, and the program runs with the chosen language's
        // file.
        QCOMPARE(m_routes, QList<StartRoute>{StartRoute::Intro});
        QCOMPARE(Program::LangFilePath, Paths::langFile(code));
    }

    // The window closes its full delay after ok, never before: a timer
    // allowed to round may fire up to a twentieth early.
    void closesNoEarlierThanItsDelay()
    {
        // A close that is up to a twentieth early would come at about 950 ms of the 1000. The
        // check needs at least 999 ms, leaving 1 ms for clock steps, and QTRY allows up to 3000
        // ms.
        constexpr int Delay = 1000;
        for (int run = 0; run < 4; ++run) {
            // Language is removed on each run, so Form_Load shows the chooser again.
            Settings::remove(QStringLiteral("Language"));
            SelLangStartUp::setIntervals(24 * 3600 * 1000, Delay);
            win()->Form_Load();
            QVERIFY(QTest::qWaitForWindowExposed(win()));
            click(win(), "Label6");
            QElapsedTimer clock;
            clock.start();
            click(win(), "ok");
            QTRY_VERIFY_WITH_TIMEOUT(!SelLangStartUp::isLoaded(), 3 * Delay);
            QVERIFY2(clock.elapsed() >= Delay - 1, qPrintable(QString::number(clock.elapsed())));
            // Deletes this run's window before the next run calls win().
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void languageSetShowsNoWindow()
    {
        ShowWatcher watcher;
        const QString file = m_home->path() + "/data/lang/lang_cat.kxl";
        Settings::setValue("Language", file);
        // With a language stored, Form_Load leaves the window unloaded. processEvents lets any
        // posted Show arrive before the count is read.
        SelLangStartUp::instance()->Form_Load();
        QVERIFY(!SelLangStartUp::isLoaded());
        QCoreApplication::processEvents();
        QCOMPARE(watcher.shown, 0);
        QCOMPARE(m_routes, QList<StartRoute>{StartRoute::Intro});
        QCOMPARE(Program::LangFilePath, file);
        // This start-up also sets the version and the title prefix.
        QCOMPARE(Program::AppVersion, QString("1.1"));
        QCOMPARE(Program::TitlePrefix, QString::fromUtf8("Kestrix 1.1 \xC2\xBB "));
    }

    // The program's entry builds the window only when it asks for the language.
    void entryBuildsTheWindowOnlyToAsk_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("language stored") << true;
        QTest::newRow("first run") << false;
    }

    void entryBuildsTheWindowOnlyToAsk()
    {
        QFETCH(bool, stored);
        holdTimers();
        if (stored)
            Settings::setValue("Language", m_home->path() + "/data/lang/lang_eng.kxl");
        bool builtBeforeTheRoute = false;
        // When the route is taken, the hook scans every widget, so a chooser built before the
        // route would be caught.
        StartRoutes::setHook([&](StartRoute r) {
            m_routes << r;
            for (QWidget *w : QApplication::allWidgets())
                builtBeforeTheRoute = builtBeforeTheRoute || qobject_cast<SelLangStartUp *>(w);
        });
        // The program's entry point, run once with a language stored and once without.
        SelLangStartUp::startUp();
        if (stored) {
            QCOMPARE(m_routes, QList<StartRoute>{StartRoute::Intro});
            QVERIFY(!builtBeforeTheRoute);
            QVERIFY(!SelLangStartUp::isLoaded());
        } else {
            QVERIFY(m_routes.isEmpty());
            QVERIFY(SelLangStartUp::isLoaded());
            QVERIFY(win()->isVisible());
        }
    }

    void spanishTwiceTypesItsQuestionOnce()
    {
        holdTimers();
        win()->Form_Load();
        typeAll();
        // Choosing clears the typed text. Three ticks give "Esp", and choosing Spanish again
        // leaves both the text and the typing as they were, so the question is typed once.
        click(win(), "Label4");
        QCOMPARE(typed(), QString());
        for (int i = 0; i < 3; ++i)
            win()->Timer1_Timer();
        QCOMPARE(typed(), QString("Esp"));
        click(win(), "Label4");
        QCOMPARE(typed(), QString("Esp"));
        typeAll();
        QCOMPARE(typed(), QString::fromUtf8("Espa\xC3\xB1ol. \xC2\xBF"
                                            "Bien?"));
    }

    void afterNoSpanishShowsOkAndNoAtOnce()
    {
        holdTimers();
        win()->Form_Load();
        typeAll();
        click(win(), "Label4");
        typeAll();

        // no hides ok and no, re-enables all three choices in white and empties the text. The next
        // tick types "E", the prompt's first letter, since typing restarts with the prompt.
        click(win(), "no");
        QVERIFY(label("ok")->isHidden());
        QVERIFY(label("no")->isHidden());
        for (const char *l : {"Label4", "Label5", "Label6"}) {
            QVERIFY(label(l)->isEnabled());
            QCOMPARE(label(l)->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::white));
        }
        QCOMPARE(typed(), QString());
        win()->Timer1_Timer();
        QCOMPARE(typed(), QString("E"));

        // Choosing Spanish again shows ok and no at once, but typing carries on with the prompt
        // rather than the question.
        click(win(), "Label4");
        QVERIFY(label("ok")->isVisible());
        QVERIFY(label("no")->isVisible());
        QVERIFY(!label("Label5")->isEnabled());
        typeAll();
        QCOMPARE(typed(), kPrompt);
        QVERIFY(m_routes.isEmpty());
    }

    // A click handled inside a tick restarts the typing with the new text,
    // whose first character must not be lost.
    void clickDuringATickKeepsTheNewTextWhole()
    {
        holdTimers();
        win()->Form_Load();
        // The click is queued before the tick and handled inside it. It leaves the text empty, and
        // the full "English. OK?" must then follow, first letter included.
        QTimer::singleShot(0, this, [this] { click(win(), "Label6"); });
        win()->Timer1_Timer();
        QCOMPARE(typed(), QString());
        typeAll();
        QCOMPARE(typed(), QString("English. OK?"));
    }

    void route_data()
    {
        // The rows show that Intro leads to the intro unless it reads as the number 0 ("0" or
        // "0.0"), including when it is not a number. Start leads to Mini only when it reads as 1
        // (even " 1.0 "), and to Main otherwise.
        QTest::addColumn<QString>("intro");
        QTest::addColumn<QString>("start");
        QTest::addColumn<StartRoute>("route");
        // An empty text here means the key is missing.
        QTest::newRow("defaults") << ""
                                  << "" << StartRoute::Intro;
        QTest::newRow("intro on") << "1"
                                  << "1" << StartRoute::Intro;
        QTest::newRow("intro 2") << "2"
                                 << "0" << StartRoute::Intro;
        QTest::newRow("main") << "0"
                              << "0" << StartRoute::Main;
        QTest::newRow("main, start missing") << "0"
                                             << "" << StartRoute::Main;
        QTest::newRow("mini") << "0"
                              << "1" << StartRoute::Mini;
        QTest::newRow("mini as float") << "0.0"
                                       << " 1.0 " << StartRoute::Mini;
        QTest::newRow("start 2") << "0"
                                 << "2" << StartRoute::Main;
        QTest::newRow("intro not a number") << "no"
                                            << "1" << StartRoute::Intro;
        QTest::newRow("start not a number") << "0"
                                            << "yes" << StartRoute::Main;
    }

    void route()
    {
        QFETCH(QString, intro);
        QFETCH(QString, start);
        QFETCH(StartRoute, route);
        // An empty value leaves the key missing rather than storing an empty text.
        if (!intro.isEmpty())
            Settings::setValue("Intro", intro);
        if (!start.isEmpty())
            Settings::setValue("Start", start);
        StartProgram();
        QCOMPARE(m_routes, QList<StartRoute>{route});
        // No language stored: the Spanish file.
        QCOMPARE(Program::LangFilePath, m_home->path() + "/data/lang/lang_esp.kxl");
    }

    // A window-system close before the choice ends the program; after ok the
    // closing step still opens it.
    void closeBeforeOkEndsTheProgram()
    {
        holdTimers();
        bool ended = false;
        // Collects whether the program's end was asked for.
        ProgramEnd::setHook([&ended] { ended = true; });
        win()->Form_Load();
        click(win(), "Label6");
        click(win(), "ok");
        // After ok, a close neither ends the program nor stops Timer2.
        win()->close();
        QVERIFY(!ended);
        QVERIFY(timer("Timer2")->isActive());
        // The closing step still runs, closed or not, and opens the program.
        SelLangStartUp::setIntervals(24 * 3600 * 1000, 50);
        QTRY_VERIFY(!SelLangStartUp::isLoaded());
        QCOMPARE(m_routes, QList<StartRoute>{StartRoute::Intro});
        QVERIFY(!ended);

        // Second part: a fresh chooser with no language stored, closed before any choice.
        SelLangStartUp::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Settings::remove("Language");
        win()->Form_Load();
        win()->close();
        // A close before choosing asks for the end.
        QVERIFY(ended);
        ProgramEnd::setHook({});
    }

    // The real main route: the main window opens with the first game selected.
    void mainRouteOpensTheMainWindowOnTheFirstGame()
    {
        // With the route hook cleared, StartProgram opens the main window itself. This test
        // unloads it, since cleanup only unloads the chooser.
        StartRoutes::setHook({});
        QFile rom(m_home->roms() + "/a.gb");
        QVERIFY(rom.open(QIODevice::WriteOnly));
        rom.write(QByteArray(64, 'x'));
        rom.close();
        Settings::setValue("Intro", "0");
        Settings::setValue("Start", "0");
        StartProgram();
        MainFrm *main = MainFrm::existing();
        QVERIFY(main && main->isVisible());
        QCOMPARE(main->Games()->listIndex(), 0);
        MainFrm::unload();
        QTRY_VERIFY(!MainFrm::existing());
    }

    void fatalErrorTellsOpensFaqAndEnds()
    {
        QStringList steps;
        // The box hook answers Ok and collects text, style and title, so the order of box, browser
        // and end can be checked.
        MsgBox::setHook([&steps](const QString &text, int style, const QString &title) {
            steps << QString("box %1|%2|%3").arg(text).arg(style).arg(title);
            return int(MsgBox::AnswerOk);
        });
        Opener::setHook([&steps](const QString &url) {
            steps << "open " + url;
            return true;
        });
        ProgramEnd::setHook([&steps] { steps << "end"; });
        ReportFatalError();
        ProgramEnd::setHook({});
        Opener::setHook({});
        // Puts back the default box answers for later tests.
        TestSupport::answerMessageBoxesByDefault();

        QCOMPARE(steps.size(), 3);
        QCOMPARE(steps[0], QString::fromUtf8("box Kestrix ha encontrado un error y ser\xC3\xA1 cerrado. Ahora se "
                                             "abrir\xC3\xA1 el navegador y cargar\xC3\xA1 el FAQ de la p\xC3\xA1gina "
                                             "web de Kestrix.|16|ORVA Quenmarrow Kernel"));
        // The browser opens the FAQ page under the product server.
        QCOMPARE(steps[1], "open " + Program::productServer() + "/modules.php?name=FAQ");
        QCOMPARE(steps[2], QString("end"));
    }
};

KESTRIX_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
