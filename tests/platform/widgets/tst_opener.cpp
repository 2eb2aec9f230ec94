/*
 * Runs Opener::open with PATH narrowed to one temporary folder. That folder is empty or holds a
 * shell-script xdg-open that writes the address it got to a file and exits with a chosen code.
 * init rebuilds the folder and points PATH at it before every test, and cleanup puts back the PATH
 * saved in initTestCase. Each test then checks what MsgBoxRecorder caught and what the script
 * recorded. The window tests reach the opener through the About, SearchROM and URL windows, and
 * the last test uses OpenerRecorder to see which addresses are handed on.
 */
#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "library/MainFrm.h"
#include "platform/widgets/Opener.h"
#include "shell/Aboutfrm.h"
#include "tools/SearchROM.h"
#include "tools/URL.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

// The real opener, with a PATH that holds no browser or a stand-in for
// xdg-open: what a machine without a browser tells the user.
class OpenerTest : public QObject
{
    Q_OBJECT

    TestHome m_home;
    // PATH as it was when the case started, written back after every test.
    QByteArray m_path;
    // Becomes the whole PATH; holds the script and the "asked" file it writes.
    QTemporaryDir m_bin;

    // An xdg-open that records the address it was given and answers `code`.
    void writeXdgOpen(int code)
    {
        // The name must be exactly xdg-open so that a lookup on PATH finds it in m_bin.
        const QString script = m_bin.filePath("xdg-open");
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // printf '%s' writes the first argument with no newline, so asked() compares byte for byte
        // with the address; writeXdgOpen(3) gives a script that ends "exit 3".
        f.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(m_bin.filePath("asked")) + "'\nexit " +
                QByteArray::number(code) + "\n");
        f.close();
        // Without the owner's execute bit the script could not be run from PATH.
        QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // The tests expect it empty when the script was never run.
    QByteArray asked() const { return fileBytes(m_bin.filePath("asked")); }

private slots:
    void initTestCase()
    {
        m_path = qgetenv("PATH");
        // Cleared so that no browser is named in the environment and PATH is all the tests
        // provide.
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        // The default language; rows that switch it set "eng" back at their end.
        TestSupport::useLanguage("eng");
    }

    void init()
    {
        // Only the folder of this test: no xdg-open, no browser, no other tool.
        QDir(m_bin.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_bin.path()));
        // PATH is only m_bin, so nothing but a written script can be found on it.
        qputenv("PATH", QFile::encodeName(m_bin.path()));
    }

    void cleanup() { qputenv("PATH", m_path); }

    void noProgramCanOpenTheAddress_data()
    {
        // A non-negative value is the script's exit code; the row names give 3 as "finds no
        // browser" and 4 as a failing handler.
        QTest::addColumn<int>("xdgOpen"); // -1: none on the PATH
        QTest::addColumn<QString>("language");
        QTest::newRow("no xdg-open, no browser") << -1 << "eng";
        QTest::newRow("xdg-open finds no browser") << 3 << "eng";
        QTest::newRow("xdg-open's handler fails") << 4 << "eng";
        QTest::newRow("in Spanish") << 3 << "esp";
        QTest::newRow("in Catalan") << -1 << "cat";
    }

    void noProgramCanOpenTheAddress()
    {
        QFETCH(int, xdgOpen);
        QFETCH(QString, language);
        // -1 writes no script, so the PATH holds no tool at all.
        if (xdgOpen >= 0)
            writeXdgOpen(xdgOpen);
        TestSupport::useLanguage(language.toLatin1().constData());
        MsgBoxRecorder boxes;
        // The blank in the query checks that the address is passed whole and shown unchanged.
        const QString url = QStringLiteral("http://127.0.0.1:9/faq?q=Tetris DX");
        Opener::open(url);
        // QTRY waits, up to its timeout, for a box that can come after open returns, once the
        // script's exit is seen.
        QTRY_COMPARE(boxes.shown.size(), 1);
        const QString said = LangText(QStringLiteral("Globals"), QStringLiteral("nobrowser"));
        QVERIFY(!said.isEmpty());
        // Start and end are checked separately so that this test does not fix the separator; the
        // window test below checks the exact text.
        QVERIFY2(boxes.shown.first().text.startsWith(said), qPrintable(boxes.shown.first().text));
        QVERIFY2(boxes.shown.first().text.endsWith(url), qPrintable(boxes.shown.first().text));
        if (xdgOpen >= 0)
            QCOMPARE(QString::fromUtf8(asked()), url);
        TestSupport::useLanguage("eng");
    }

    // The windows open pages through the opener, so each one tells the user.
    void windowsTellThatThePageDidNotOpen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("url");
        QTest::newRow("About: problem report") << "About"
                                               << "http://127.0.0.1:9/kestrix.php?section=bugcenter";
        QTest::newRow("ROM web search")
            << "SearchROM"
            << "http://127.0.0.1:9/search/modules.php?name=Edonkey&d_op=search&query=Tetris";
        QTest::newRow("web links") << "URL"
                                   << "http://127.0.0.1:9/links";
    }

    void windowsTellThatThePageDidNotOpen()
    {
        QFETCH(QString, window);
        QFETCH(QString, url);
        // The windows build their pages from these servers, so each built page equals the row's
        // url, e.g. ProductServer + "/kestrix.php?section=bugcenter".
        Settings::setValue(QStringLiteral("ProductServer"), QStringLiteral("http://127.0.0.1:9"));
        Settings::setValue(QStringLiteral("SearchServer"), QStringLiteral("http://127.0.0.1:9/search/"));
        // Exit 3 is the "finds no browser" case of the first test.
        writeXdgOpen(3);
        MsgBoxRecorder boxes;
        MainFrm *main = MainFrm::instance();
        if (window == u"About") {
            // SkinButton5 on the main window opens About, and SkinButton17 there is its report
            // button.
            QTest::mouseClick(main->button(QStringLiteral("SkinButton5")), Qt::LeftButton);
            QVERIFY(Aboutfrm::existing());
            QTest::mouseClick(Aboutfrm::existing()->SkinButton17(), Qt::LeftButton);
        } else if (window == u"URL") {
            // One link line "Links;<url>;system" ending in CRLF, and an empty personal list, so
            // the window lists only this link.
            m_home.writeFile(QStringLiteral("data/url.dat"), "Links;" + url.toLatin1() + ";system\r\n");
            m_home.writeFile(QStringLiteral("data/url_perso.dat"), QByteArray());
            click(main->button(QStringLiteral("SkinButton7")));
            QVERIFY(URL::existing());
            click(URL::existing(), "Label15");
            // The opener answered that the page went to the browser: the window
            // closed and left the main window minimised.
            QTRY_VERIFY(!URL::existing());
        } else {
            // SkinButton6 opens the ROM search; typing Tetris and pressing SkinButton17 builds the
            // row's query=Tetris address.
            QTest::mouseClick(main->button(QStringLiteral("SkinButton6")), Qt::LeftButton);
            QVERIFY(SearchROM::existing());
            QTest::keyClicks(SearchROM::existing()->CRYTextBox1(), QStringLiteral("Tetris"));
            QTest::mouseClick(SearchROM::existing()->SkinButton17(), Qt::LeftButton);
        }
        // First the script must have received the page, then exactly one box must follow.
        QTRY_COMPARE(QString::fromUtf8(asked()), url);
        QTRY_COMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().text,
                 LangText(QStringLiteral("Globals"), QStringLiteral("nobrowser")) + QStringLiteral("\n\n") + url);
        // The page did not open after all: the program's window is there to go on with.
        QWidget *program = window == u"About" ? static_cast<QWidget *>(Aboutfrm::existing()) : main;
        // About hides the main window while it is shown, so for that row About itself is the
        // window that must stay usable.
        QVERIFY(program && program->isVisible());
        QVERIFY(!program->isMinimized());
        QCOMPARE(main->isVisible(), window != u"About");

        // Every window is unloaded and the servers removed so that the next row starts from
        // scratch; QTRY waits until none exists.
        Aboutfrm::unload();
        SearchROM::unload();
        MainFrm::unload();
        Settings::remove(QStringLiteral("ProductServer"));
        Settings::remove(QStringLiteral("SearchServer"));
        QTRY_VERIFY(!Aboutfrm::existing() && !SearchROM::existing() && !MainFrm::existing());
    }

    void aBrowserThereIsToldNothing()
    {
        // Exit code 0: the script reports success.
        writeXdgOpen(0);
        MsgBoxRecorder boxes;
        // The blanks around the address are trimmed before it is handed on, as the recorded bytes
        // show, and open answers true.
        QVERIFY(Opener::open(QStringLiteral(" mailto:bugs@127.0.0.1 ")));
        QTRY_COMPARE(asked(), QByteArray("mailto:bugs@127.0.0.1"));
        // Give a late answer the time to come.
        QTest::qWait(200);
        // Success shows no box.
        QVERIFY(boxes.shown.isEmpty());
    }

    void aRefusedAddressIsNamed()
    {
        writeXdgOpen(0);
        MsgBoxRecorder boxes;
        // A refused address returns false and shows its box at once, with no waiting.
        QVERIFY(!Opener::open(QStringLiteral("file:///etc/passwd")));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().text, LangText(QStringLiteral("Globals"), QStringLiteral("badaddress")) +
                                               QStringLiteral("\n\nfile:///etc/passwd"));
        // Time in which a wrongly started script would have written its file.
        QTest::qWait(100);
        QVERIFY(asked().isEmpty());
    }

    void onlyWebAddressesAreHandedOn()
    {
        // Records each address that the opener hands on.
        OpenerRecorder opener;
        MsgBoxRecorder boxes;
        Opener::open("http://127.0.0.1/page");
        Opener::open("file:///etc/passwd");
        Opener::open("/usr/bin/xterm");
        // A game name with a blank in a search address is still a web address.
        Opener::open("http://127.0.0.1/search?q=Tetris DX");
        Opener::open("https://127.0.0.1/links/100% free|games");
        Opener::open("javascript:alert(1)");
        // Only the http and https addresses pass, even with a blank, % or |; each of the other
        // three gives one box, so there are 3.
        QCOMPARE(opener.opened, (QStringList{"http://127.0.0.1/page", "http://127.0.0.1/search?q=Tetris DX",
                                             "https://127.0.0.1/links/100% free|games"}));
        QCOMPARE(boxes.shown.size(), 3);
    }
};

KESTRIX_TEST_MAIN(OpenerTest)
#include "tst_opener.moc"
