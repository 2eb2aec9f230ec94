/*
 * Drives the online database window, EditDB, and its details window, DB_Info, through the real
 * main window against a local HTTP server that serves a fixed Windows-1252 list of entries. Each
 * test gets a fresh home folder, message box recorder and server in init. cleanup unloads the
 * windows and waits until all three are gone before tearing those down. Most tests open the window
 * through openLoaded, which clicks the main window's button and waits for the load step. They then
 * act on the controls and compare the listed row names, the cache file's bytes, the recorded
 * message boxes and the server's request count.
 */
#include "TestSupport.h"

#include "controls/KXLabel.h"
#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/ListView.h"
#include "tools/DB_Info.h"
#include "tools/EditDB.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QTreeView>

#include <cerrno>
#include <cstring>
#include <memory>

namespace
{

// Exact text every failed download must show in its box; it is compared whole, so any change to
// the wording or its CR LF pairs breaks the failure tests.
const QString Failure = QString::fromUtf8("Se ha producido un error mientras se conectaba a la Base de Datos.\r\n\r\n"
                                          "Intentalo de nuevo o m\xC3\xA1s tarde, o cambia de servidor.");
const QString FailureTitle = QStringLiteral("Kestrix 1.0 OnLine DataBase");
// Names listed with the default filters, in served order. The blank lines, Pokémon with its
// upper-case BYN kind and Metroid with its gba kind are absent, and Tetris DX stays despite its
// two extra fields.
const QStringList Defaults{"Golden Sun", "Tetris", "TETRIS", "Tetris DX", "Zelda"};

// Gives the date daysAgo days before today in the dd/MM/yyyy form the served file uses; for
// example, 2 gives the day before yesterday.
QString dayMonthYear(int daysAgo)
{
    return QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("dd/MM/yyyy"));
}

// The server file: Windows-1252, CR LF, the section sign as the byte A7.
QByteArray served()
{
    // Tetris and Pokémon take a date two days old through %1, so the age filter has a match that
    // moves with the clock.
    const QString text =
        QString::fromUtf8("advance\xC2\xA7Golden Sun\xC2\xA7Nintendo\xC2\xA7"
                          "01/02/2004\xC2\xA7RPG\xC2\xA7SYSTEM\xC2\xA7"
                          "Ana\r\n"
                          "byn\xC2\xA7Tetris\xC2\xA7Nintendo\xC2\xA7%1\xC2\xA7Puzzle\xC2\xA7SYSTEM\xC2\xA7Luis\r\n"
                          "color\xC2\xA7TETRIS\xC2\xA7Nintendo\xC2\xA7"
                          "01/01/1998\xC2\xA7"
                          "Color\xC2\xA7user\xC2\xA7Marta\r\n"
                          "BYN\xC2\xA7Pok\xC3\xA9mon\xC2\xA7Nintendo\xC2\xA7%1\xC2\xA7Pocket\xC2\xA7SYSTEM\xC2\xA7"
                          "Ana\r\n"
                          "\r\n"
                          " \r\n"
                          "color\xC2\xA7Tetris DX\xC2\xA7Nintendo\xC2\xA7"
                          "21/10/1998\xC2\xA7"
                          "DX\xC2\xA7SYSTEM\xC2\xA7"
                          "Ana\xC2\xA7"
                          "extra\xC2\xA7more\r\n"
                          "gba\xC2\xA7Metroid\xC2\xA7Nintendo\xC2\xA7%1\xC2\xA7"
                          "Fusion\xC2\xA7SYSTEM\xC2\xA7"
                          "Ana\r\n"
                          "byn\xC2\xA7Zelda\xC2\xA7Nintendo\xC2\xA7"
                          "06/06/1993\xC2\xA7Link\xC2\xA7USER\xC2\xA7Pau")
            .arg(dayMonthYear(2));
    return text.toLatin1(); // the same bytes as Windows-1252 for these letters
}

} // namespace

// Each private slot is one Qt Test function; init and cleanup run around every one, so no window,
// file or server answer carries from one test to the next.
class EditDBTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MsgBoxRecorder> m_msgs;
    std::unique_ptr<TestHttpServer> m_server;

    // Counts requests for the database file. Tests expect 1 after filtering, which shows the
    // filters work on the loaded list without downloading again.
    int databaseRequests() const { return int(m_server->requests().count("/online_db.txt")); }

    // Opens the window from the main window's button and waits for its load step.
    EditDB *openLoaded()
    {
        MainFrm *main = MainFrm::instance();
        QTest::mouseClick(main->button(QStringLiteral("SkinButton3")), Qt::LeftButton);
        EditDB *w = EditDB::existing();
        // Returns null when the window never appeared or its load did not finish within 15
        // seconds, so callers need only QVERIFY the result.
        if (!w || !QTest::qWaitFor([w] { return w->loadFinished(); }, 15000))
            return nullptr;
        return w;
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_msgs = std::make_unique<MsgBoxRecorder>();
        m_server = std::make_unique<TestHttpServer>();
        // Every test starts with the full served file at the database path; tests that need a
        // failing or slow answer replace it before opening the window.
        m_server->setAnswer("/online_db.txt", {200, served()});
        // Points the program at the local server, so both the download and the publish page are
        // built on its base URL.
        Settings::setValue(QStringLiteral("ProductServer"), m_server->baseUrl());
        TestSupport::useLanguage("eng");
    }

    void cleanup()
    {
        EditDB::unload();
        MainFrm::unload();
        // The server, recorder and home are reset only after EditDB, DB_Info and MainFrm are all
        // gone, so no window outlives them.
        QTRY_VERIFY(!EditDB::existing() && !DB_Info::existing() && !MainFrm::existing());
        m_server.reset();
        m_msgs.reset();
        m_home.reset();
    }

    // Every column header is read whole in every shipped language.
    void columnHeadersFit_data()
    {
        QTest::addColumn<QString>("language");
        // One row per shipped language, so a long translation that widens a header fails only its
        // own row.
        for (const char *language : {"esp", "cat", "eng"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void columnHeadersFit()
    {
        QFETCH(QString, language);
        TestSupport::useLanguage(qPrintable(language));
        EditDB *w = openLoaded();
        QVERIFY(w);
        QHeaderView *header = w->ListView1()->findChild<QTreeView *>()->header();
        int total = 0;
        for (int i = 0; i < header->count(); ++i) {
            const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
            // A section narrower than its size hint would cut its title; the failure message names
            // the header and gives both widths.
            QVERIFY2(header->sectionSize(i) >= header->sectionSizeHint(i),
                     qPrintable(QStringLiteral("%1: %2 < %3")
                                    .arg(text)
                                    .arg(header->sectionSize(i))
                                    .arg(header->sectionSizeHint(i))));
            total += header->sectionSize(i);
        }
        // And all six fit the list without scrolling sideways.
        QVERIFY2(total <= header->viewport()->width(), qPrintable(QString::number(total)));
    }

    void opensOnDesignStateThenListsTheServedEntries()
    {
        MainFrm *main = MainFrm::instance();
        // The checks right after the click run before the download answers, so they see the
        // window's starting state.
        QTest::mouseClick(main->button(QStringLiteral("SkinButton3")), Qt::LeftButton);
        EditDB *w = EditDB::existing();
        QVERIFY(w && w->isVisible());
        QVERIFY(!main->isVisible());
        QVERIFY(w->width() <= 1024 && w->height() <= 700);
        // Design state, before the download has run.
        QVERIFY(w->GB_CL()->isChecked() && w->GB_CO()->isChecked() && w->GB_AD()->isChecked());
        QVERIFY(w->Entradas(2)->isChecked() && !w->Entradas(0)->isChecked() && !w->Entradas(1)->isChecked());
        for (QLineEdit *box : {w->File_Game(), w->File_Company(), w->File_Date(), w->File_Author()})
            QVERIFY(box->text().isEmpty());
        QVERIFY(!w->SkinButton17()->Enabled());
        QVERIFY(w->load()->isVisible());
        QCOMPARE(w->load()->Caption(), QStringLiteral("Loading..."));
        // Timer1 runs at 500 ms while loading and must stop once loading ends, together with
        // hiding the load label and enabling SkinButton17.
        QVERIFY(w->Timer1()->isActive());
        QCOMPARE(w->Timer1()->interval(), 500);
        QCOMPARE(w->SkinButton17()->Caption(), LangText("OLDB", "useid3"));
        QCOMPARE(w->Entradas(0)->text(), LangText("OLDB", "onlysystem"));
        QCOMPARE(w->ListView1()->columnHeaders(),
                 (QStringList{LangText("OLDB", "Col1"), LangText("OLDB", "Col2"), LangText("OLDB", "Col3"),
                              LangText("OLDB", "Col4"), LangText("OLDB", "Col5"), LangText("OLDB", "Col6")}));

        QTRY_VERIFY_WITH_TIMEOUT(w->loadFinished(), 15000);
        // itmX counts the listed entries, 5 here, matching the default names.
        QCOMPARE(rowTexts(w->ListView1()), Defaults);
        QCOMPARE(w->itmX(), 5);
        // Columns: company, date, kind (upper-cased), author, info.
        const QStringList tetris{w->ListView1()->subItem(3, 1), w->ListView1()->subItem(3, 2),
                                 w->ListView1()->subItem(3, 3), w->ListView1()->subItem(3, 4),
                                 w->ListView1()->subItem(3, 5)};
        QCOMPARE(tetris, (QStringList{"Nintendo", "01/01/1998", "USER", "Marta", "Color"}));
        // The cache holds the downloaded bytes unchanged, plus one more CR LF at the end.
        QCOMPARE(fileBytes(EditDB::cachePath()), served() + "\r\n");
        QCOMPARE(EditDB::cachePath(), m_home->path() + "/online_db.dat");
        QVERIFY(m_msgs->shown.isEmpty());
        QCOMPARE(databaseRequests(), 1);

        QTRY_VERIFY(!w->Timer1()->isActive());
        QVERIFY(!w->load()->isVisible());
        QVERIFY(w->SkinButton17()->Enabled());
        w->ListView1()->markSelected(1);
        w->grab().save(TestSupport::picturePath("onlinedb.png"));

        // skinButton1 closes the window and brings the main window back into view.
        QTest::mouseClick(w->skinButton1(), Qt::LeftButton);
        QTRY_VERIFY(!EditDB::existing());
        QVERIFY(main->isVisible());
    }

    void filters_data()
    {
        QTest::addColumn<QString>("untick");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QStringList>("listed");
        // The game box matches whole names regardless of case: "tetris" lists Tetris and TETRIS
        // but not Tetris DX.
        QTest::newRow("game box, any case") << "" << 2 << "tetris"
                                            << "" << QStringList{"Tetris", "TETRIS"};
        // Option 0 keeps the SYSTEM entries and option 1 the user ones in either case; option 2,
        // the starting choice, keeps both.
        QTest::newRow("option 0") << "" << 0 << ""
                                  << "" << QStringList{"Golden Sun", "Tetris", "Tetris DX"};
        QTest::newRow("option 1") << "" << 1 << ""
                                  << "" << QStringList{"TETRIS", "Zelda"};
        // Unticking GB_CO drops the color entries, TETRIS and Tetris DX.
        QTest::newRow("color unticked") << "GB_CO" << 2 << ""
                                        << "" << QStringList{"Golden Sun", "Tetris", "Zelda"};
        QTest::newRow("all unticked") << "all" << 2 << ""
                                      << "" << QStringList{};
        // An age of 2 lists the entries dated two days ago; Pokémon is already out by its kind,
        // leaving Tetris. A word is ignored, and a fraction matches nothing.
        QTest::newRow("two days ago") << "" << 2 << ""
                                      << "2" << QStringList{"Tetris"};
        QTest::newRow("age word is off") << "" << 2 << ""
                                         << "two" << Defaults;
        QTest::newRow("fraction of a day lists nothing") << "" << 2 << ""
                                                         << "1.5" << QStringList{};
    }

    void filters()
    {
        QFETCH(QString, untick);
        QFETCH(int, option);
        QFETCH(QString, game);
        QFETCH(QString, age);
        QFETCH(QStringList, listed);
        EditDB *w = openLoaded();
        QVERIFY(w);
        // The tick boxes start checked, so one click unticks each.
        if (untick == u"all" || untick == u"GB_CO")
            click(w->GB_CO());
        if (untick == u"all") {
            click(w->GB_CL());
            click(w->GB_AD());
        }
        click(w->Entradas(option));
        QVERIFY(w->Entradas(option)->isChecked());
        Fixtures::typeInto(w->File_Game(), game);
        Fixtures::typeInto(w->File_Date(), age);
        QCOMPARE(rowTexts(w->ListView1()), Defaults); // nothing changes until applied
        // SkinButton2 applies the filters to the loaded entries.
        QTest::mouseClick(w->SkinButton2(), Qt::LeftButton);
        QCOMPARE(rowTexts(w->ListView1()), listed);
        QCOMPARE(databaseRequests(), 1);
    }

    // The filter buttons take a click anywhere on their row, also past the
    // end of their text, where Qt's own buttons take none.
    void filterButtonsTakeAClickAnywhereOnTheirRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("checkedAfter");
        QTest::newRow("option 0") << "Entradas(0)" << true;
        QTest::newRow("option 1") << "Entradas(1)" << true;
        QTest::newRow("tick box") << "GB_CO" << false;
    }

    void filterButtonsTakeAClickAnywhereOnTheirRow()
    {
        QFETCH(QString, name);
        QFETCH(bool, checkedAfter);
        EditDB *w = openLoaded();
        QVERIFY(w);
        auto *b = w->control<QAbstractButton>(name);
        QVERIFY(b && b->isVisible());
        // Three pixels before the right edge, halfway down: past the end of these short captions.
        const QPoint rowEnd(b->width() - 3, b->height() / 2);
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        const bool radio = qobject_cast<QRadioButton *>(b);
        const QRect qtArea = b->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &option, b);
        // Proves that Qt's own click area misses this point, so a toggle can only come from the
        // widget taking clicks on its whole row.
        QVERIFY2(!qtArea.contains(rowEnd), "the text reaches the row's end: the click shows nothing");
        moveTo(b, rowEnd);
        clickAt(b, rowEnd);
        // The radio buttons start unchecked and turn on; GB_CO starts ticked and turns off.
        QCOMPARE(b->isChecked(), checkedAfter);
    }

    void failedDownloadsKeepTheLastCache_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("serverDown");
        QTest::newRow("server down") << 200 << QByteArray() << true;
        QTest::newRow("404") << 404 << QByteArray("<html>Not Found</html>") << false;
        QTest::newRow("empty body") << 200 << QByteArray() << false;
        QTest::newRow("error page with 200") << 200 << QByteArray("<html>Please log in</html>") << false;
        QTest::newRow("error text with 200") << 200 << QByteArray("Database error: too many connections") << false;
        // Even the right entries count as a failure when they come in UTF-8 rather than
        // Windows-1252.
        QTest::newRow("the file in UTF-8") << 200 << QString::fromLatin1(served()).toUtf8() << false;
    }

    void failedDownloadsKeepTheLastCache()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, serverDown);
        // A one-entry cache from an earlier run; every failure must leave it unchanged byte for
        // byte and list its one entry.
        const QByteArray earlier("byn\xA7Old Game\xA7"
                                 "Co\xA7"
                                 "01/01/2000\xA7i\xA7SYSTEM\xA7me\r\n\r\n");
        m_home->writeFile("online_db.dat", earlier);
        m_server->setAnswer("/online_db.txt", {status, body});
        // Stopping the server makes the connection itself fail rather than return a status.
        if (serverDown)
            m_server->stop();

        EditDB *w = openLoaded();
        QVERIFY(w);
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown[0].text, Failure);
        QCOMPARE(m_msgs->shown[0].style, 64);
        QCOMPARE(m_msgs->shown[0].title, FailureTitle);
        QCOMPARE(fileBytes(EditDB::cachePath()), earlier);
        QCOMPARE(rowTexts(w->ListView1()), QStringList{"Old Game"});
        // Applying the filters after a failure still works on the cached entries.
        QTest::mouseClick(w->SkinButton2(), Qt::LeftButton);
        QCOMPARE(rowTexts(w->ListView1()), QStringList{"Old Game"});
        QTRY_VERIFY(w->SkinButton17()->Enabled());
        QVERIFY(!w->load()->isVisible());
    }

    // The download came but the disk took none of it: the message names the cache
    // and the system's reason, and the last cache stays listed.
    void aCacheThatCannotBeWrittenIsNotADownloadError()
    {
        // The body runs only when KESTRIX_EDITDB_CHILD is set; without it, the test hands this row
        // to TestSupport::checkRowInChild and returns.
        if (!qEnvironmentVariableIsSet("KESTRIX_EDITDB_CHILD")) {
            TestSupport::checkRowInChild("KESTRIX_EDITDB_CHILD");
            return;
        }
        const QByteArray earlier("byn\xA7Old Game\xA7"
                                 "Co\xA7"
                                 "01/01/2000\xA7i\xA7SYSTEM\xA7me\r\n\r\n");
        m_home->writeFile("online_db.dat", earlier);
        EditDB *w = nullptr;
        {
            // The limit of 1 holds only while the window opens, loads and writes its cache, and
            // ends with this scope.
            FileSizeLimit limit(1);
            w = openLoaded();
        }
        QVERIFY(w);
        QCOMPARE(m_msgs->shown.size(), 1);
        const QString text = m_msgs->shown[0].text;
        QVERIFY(text != Failure);
        // The box must name the cache file and give the system's text for EFBIG, the error for a
        // file grown past the size limit.
        QVERIFY2(text.contains("online_db.dat") && text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(text));
        QCOMPARE(fileBytes(EditDB::cachePath()), earlier);
        QCOMPARE(rowTexts(w->ListView1()), QStringList{"Old Game"});
    }

    void newUserWithoutServer()
    {
        // With no server and no cache from before, the window opens empty after a single failure
        // box.
        m_server->stop();
        EditDB *w = openLoaded();
        QVERIFY(w && w->isVisible());
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown[0].text, Failure);
        QVERIFY(!QFile::exists(EditDB::cachePath()));
        QCOMPARE(w->ListView1()->count(), 0);
        // Still usable: filters apply (to nothing) and no second box comes.
        Fixtures::typeInto(w->File_Game(), "tetris");
        QTest::mouseClick(w->SkinButton2(), Qt::LeftButton);
        QCOMPARE(w->ListView1()->count(), 0);
        QTRY_VERIFY(w->SkinButton17()->Enabled());
        QTest::mouseClick(w->SkinButton17(), Qt::LeftButton); // nothing selected: nothing happens
        QCOMPARE(m_msgs->shown.size(), 1);
        QVERIFY(w->isVisible());
    }

    void closingDuringTheDownloadWritesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "button";
        QTest::newRow("Escape key") << "escape";
        QTest::newRow("window system") << "system";
        QTest::newRow("close call") << "call";
    }

    // The close ends the download at once; the other controls take no input meanwhile.
    void closingDuringTheDownloadWritesNothing()
    {
        QFETCH(QString, how);
        OpenerRecorder opener;
        // The close must finish within 2500 ms, although this answer carries a third value of
        // 4000, so closing cannot wait on the download.
        m_server->setAnswer("/online_db.txt", {200, served(), 4000});
        MainFrm *main = MainFrm::instance();
        WindowHub::open(FormId::OnlineDB, main);
        EditDB *w = EditDB::existing();
        QVERIFY(w);
        QSignalSpy dropped(m_server.get(), &TestHttpServer::droppedUnanswered);
        bool wasDownloading = false;
        bool posted = true;
        // At 300 ms the download should still be running. The publish click and the chosen close
        // are then posted as input events, except the close call, which runs directly.
        QTimer::singleShot(300, w, [&] {
            wasDownloading = w->downloading();
            // Publish first: it must not open anything, now or later.
            posted = Fixtures::postClick(w->SkinButton3(), w->SkinButton3()->rect().center());
            if (how == u"button")
                posted = posted && Fixtures::postClick(w->skinButton1(), w->skinButton1()->rect().center());
            else if (how == u"escape")
                posted = posted && Fixtures::pressKey(Qt::Key_Escape) && Fixtures::releaseKey(Qt::Key_Escape);
            else if (how == u"system")
                posted = posted && Fixtures::postClose(w);
            else
                w->close();
        });
        QElapsedTimer clock;
        clock.start();
        // Waiting ends once the window is gone or once a post helper has returned false.
        QTRY_VERIFY_WITH_TIMEOUT(!EditDB::existing() || !posted, 15000);
        // In the close call case, posted keeps the result of the publish click alone.
        if (!posted)
            QSKIP("the build has no platform headers to queue input with");
        QVERIFY(clock.elapsed() < 2500);
        QVERIFY(wasDownloading);
        // No answer can come now: the download's connection ended before it was answered.
        QTRY_VERIFY_WITH_TIMEOUT(dropped.contains(QVariantList{QStringLiteral("/online_db.txt")}), 10000);
        // After the close there must be no cache, no message box and no opened page, and the main
        // window is shown again.
        QVERIFY(!QFile::exists(EditDB::cachePath()));
        QVERIFY(m_msgs->shown.isEmpty());
        QVERIFY(opener.opened.isEmpty());
        QVERIFY(main->isVisible());
    }

    void detailsOfTheDoubleClickedEntry()
    {
        EditDB *w = openLoaded();
        QVERIFY(w);
        // Row 1 is Golden Sun, an advance entry: its kind reads GameBoy Advance with a leading
        // space, while the other values end in a space.
        doubleClickRow(w->ListView1(), 1);
        DB_Info *info = DB_Info::existing();
        QVERIFY(info && info->isVisible());
        QCOMPARE(info->parentWidget(), w);
        QVERIFY(info->width() <= 1024 && info->height() <= 700);
        QCOMPARE(info->windowTitle(), LangText("OL-DB+Info", "oldbinfotitle"));
        QCOMPARE(info->findChild<KXLabel *>("Label2")->Caption(), LangText("OL-DB+Info", "termkind"));
        QCOMPARE(info->findChild<KXLabel *>("Label14")->Caption(), LangText("OL-DB+Info", "terminfo"));
        QCOMPARE(info->Command1()->Caption(), LangText("OL-DB+Info", "close"));

        const QList<std::pair<CaptionLabel *, QString>> values{
            {info->Label1(), "SYSTEM "},     {info->Label3(), "Golden Sun "}, {info->Label5(), "Nintendo "},
            {info->Label7(), "01/02/2004 "}, {info->Label9(), "Ana "},        {info->Label11(), " GameBoy Advance"},
            {info->Label15(), "RPG"}};
        // Each value label has a twin, found by its object name, that must show the same caption.
        for (const auto &[label, text] : values) {
            QCOMPARE(label->Caption(), text);
            auto *twin = qobject_cast<CaptionLabel *>(info->twinOf(label->objectName()));
            QVERIFY2(twin, qPrintable(label->objectName()));
            QCOMPARE(twin->Caption(), text);
        }
        info->grab().save(TestSupport::picturePath("dbinfo.png"));

        // A second double click while it is open shows the other entry in the same window.
        doubleClickRow(w->ListView1(), 2);
        QCOMPARE(DB_Info::existing(), info);
        QCOMPARE(info->Label3()->Caption(), QStringLiteral("Tetris "));
        QCOMPARE(info->Label11()->Caption(), QStringLiteral("GameBoy "));
        QCOMPARE(qobject_cast<CaptionLabel *>(info->twinOf("Label11"))->Caption(), QStringLiteral("GameBoy "));

        QTest::mouseClick(info->Command1(), Qt::LeftButton);
        QTRY_VERIFY(!DB_Info::existing());
        QVERIFY(w->isVisible());
    }

    void publishOpensTheSubmissionPage()
    {
        OpenerRecorder opener;
        EditDB *w = openLoaded();
        QVERIFY(w);
        QTest::mouseClick(w->SkinButton3(), Qt::LeftButton);
        // The submission page is built on the same base URL as the download.
        QCOMPARE(opener.opened, QStringList{m_server->baseUrl() + "/modules.php?name=online_db&file=input_db"});
        QVERIFY(w->isVisible());
    }

    // The details open over the window they belong to, wherever it stands.
    void detailsOpenOverTheDatabaseWindow()
    {
        EditDB *w = openLoaded();
        QVERIFY(w);
        // The odd offset moves the window off its starting place, so matching centres show that
        // DB_Info follows the window.
        w->move(w->pos() + QPoint(97, 41));
        doubleClickRow(w->ListView1(), 1);
        DB_Info *info = DB_Info::existing();
        QVERIFY(info && info->isVisible());
        QCOMPARE(info->geometry().center(), w->geometry().center());
    }
};

// KESTRIX_TEST_MAIN supplies main for this class; the moc include brings in Q_OBJECT's generated
// code, since the class is declared in a .cpp file.
KESTRIX_TEST_MAIN(EditDBTest)
#include "tst_editdb.moc"
