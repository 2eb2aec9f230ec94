/*
 * Tests the ROM search window, opened through the main window's SkinButton6. It checks the
 * window's texts and parent, how typed text is percent-encoded into the search address handed to
 * the opener, and that searching and closing both remove the window. initTestCase sets the
 * language file and the SearchServer address once. init opens a fresh window for each test, and
 * cleanup unloads both windows and flushes deferred deletes so the next init starts without one.
 */
#include "TestFixtures.h"
#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"
#include "tools/SearchROM.h"

#include <QLineEdit>

#include <memory>

class SearchRomTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Program::LangFilePath = Paths::langFile(QStringLiteral("eng"));
        // Only the built address string is compared, through the opener recorder, so this server
        // is never contacted by the test.
        Settings::setValue(QStringLiteral("SearchServer"), QStringLiteral("http://127.0.0.1:9/search/"));
    }

    void init()
    {
        // Collects the addresses the program hands on, read back as m_opener->opened.
        m_opener = std::make_unique<OpenerRecorder>();
        m_main = MainFrm::instance();
        QTest::mouseClick(m_main->button(QStringLiteral("SkinButton6")), Qt::LeftButton);
        m_search = SearchROM::existing();
        // Null here means SkinButton6 did not open the window.
        QVERIFY(m_search);
    }

    void cleanup()
    {
        m_opener.reset();
        SearchROM::unload();
        MainFrm::unload();
        // Runs pending deleteLater calls, so existing() is null before the next test opens a new
        // window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!SearchROM::existing());
    }

    void opensOwnedWithItsTexts()
    {
        QVERIFY(m_search->isVisible());
        QCOMPARE(m_search->parentWidget(), m_main);
        QVERIFY(m_main->isVisible());
        QVERIFY(m_search->width() <= 1024 && m_search->height() <= 700);
        const auto text = [this](const char *name) {
            return m_search->control<CaptionLabel>(QString::fromLatin1(name))->Caption();
        };
        QCOMPARE(text("Label1"), Program::TitlePrefix + LangText(QStringLiteral("SearchROM"), QStringLiteral("title")));
        QCOMPARE(text("Label2"), LangText(QStringLiteral("SearchROM"), QStringLiteral("message1")));
        // Label4 repeats Label2's text and Label5 repeats Label3's.
        QCOMPARE(text("Label4"), text("Label2"));
        QCOMPARE(text("Label5"), text("Label3"));
        QCOMPARE(m_search->SkinButton17()->Caption(), LangText(QStringLiteral("SearchROM"), QStringLiteral("search")));
        QCOMPARE(m_search->CRYTextBox1()->text(), QString());
    }

    void searchOpensTheSiteAndCloses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("query");
        // Each row holds the typed text, the trigger (button, Return or keypad Enter) and the
        // expected query. For example, an accented letter becomes its UTF-8 bytes as %XX, a space
        // becomes %20 and & becomes %26, while ~ . _ - stay as typed.
        QTest::newRow("plain, button") << "tetris"
                                       << "button"
                                       << "tetris";
        QTest::newRow("accent and ampersand, Return") << QString::fromUtf8("Pok\xC3\xA9mon Red & Blue") << "return"
                                                      << "Pok%C3%A9mon%20Red%20%26%20Blue";
        QTest::newRow("query signs, keypad Enter") << "a+b=c/d?e#f"
                                                   << "enter"
                                                   << "a%2Bb%3Dc%2Fd%3Fe%23f";
        QTest::newRow("unreserved, button") << "Zelda~1.0_x-y"
                                            << "button"
                                            << "Zelda~1.0_x-y";
        // Empty text opens nothing, marked by a null query, yet the window still closes.
        QTest::newRow("empty, button") << ""
                                       << "button" << QString();
        QTest::newRow("empty, Return") << ""
                                       << "return" << QString();
    }

    void searchOpensTheSiteAndCloses()
    {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, query);
        QLineEdit *box = m_search->CRYTextBox1();
        Fixtures::typeInto(box, typed);
        QCOMPARE(box->text(), typed);
        QVERIFY(SearchROM::existing()); // typing alone searches nothing
        if (how == u"button")
            QTest::mouseClick(m_search->SkinButton17(), Qt::LeftButton);
        else if (how == u"return")
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        // The search address is the server base followed by a fixed module path and the encoded
        // query.
        const QStringList expected =
            query.isNull()
                ? QStringList()
                : QStringList{"http://127.0.0.1:9/search/modules.php?name=Edonkey&d_op=search&query=" + query};
        QCOMPARE(m_opener->opened, expected);
        QVERIFY(!SearchROM::existing());
        QVERIFY(m_main->isVisible());
    }

    // Closing with text typed opens nothing and removes the window.
    void closeButton()
    {
        QTest::keyClicks(m_search->CRYTextBox1(), "tetris");
        QTest::mouseClick(m_search->skinButton1(), Qt::LeftButton);
        QVERIFY(m_opener->opened.isEmpty());
        QVERIFY(!SearchROM::existing());
    }

private:
    // Lives for the whole test case, not per test.
    TestHome m_home;
    MainFrm *m_main = nullptr;
    SearchROM *m_search = nullptr;
    std::unique_ptr<OpenerRecorder> m_opener;
};

KESTRIX_TEST_MAIN(SearchRomTest)
#include "tst_searchrom.moc"
