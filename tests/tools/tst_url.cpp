/*
 * Tests the web-link directory window, opened through the main window's SkinButton7. The window
 * merges a system links file and a personal links file into a visible list and a hidden List1, and
 * shows the selected entry in caption labels. It deletes personal links after a confirmation box,
 * adds them through the AddPersonalWeb dialog, hands addresses to the recorded opener and
 * refreshes the system file from a local HTTP server. init writes both files into the test home
 * before each test, so the window reads them when opened. cleanup unloads the add dialog, the
 * directory and the main window, then flushes deferred deletions. Checks compare file bytes,
 * listed names, caption texts and recorded message boxes.
 */
#include "OddFiles.h"
#include "SizeHintCounter.h"
#include "TestHttpServer.h"
#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Settings.h"
#include "core/WebLinks.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MsgBox.h"
#include "tools/AddPersonalWeb.h"
#include "tools/URL.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScopeGuard>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>

namespace
{

// Kestrix, Emu and Mine, among lines the directory must skip.
const QByteArray SystemLinks("Kestrix;http://www.kestrix.net/;system\r\nnot a record\r\n\r\n"
                             "Emu;http://emu.example/;system\r\nOdd;http://odd.example/;other\r\n");
// Begins with an empty line. Deleting Mine is expected to leave just "\r\n", and an added link is
// expected after these bytes, preceded by another CRLF.
const QByteArray PersonalLinks("\r\nMine;http://mine.example/;perso\r\n");

// Both messages are compared verbatim rather than looked up through web().
const QString AlreadyLatest =
    QString::fromUtf8("La lista de URLs no se puede actualizar, ya es la \xC3\xBAltima versi\xC3\xB3n que existe.");
const QString DownloadError = QStringLiteral("Error mientras se descargaba. No se puede actualizar.");

// Looks up a key in the language file's WebList section.
QString web(const char *key)
{
    return LangText(QStringLiteral("WebList"), QString::fromLatin1(key));
}

} // namespace

class UrlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listsBothFilesAndFollowsTheSelection();
    void bothFilesMissing();
    void longListsAreMeasuredOnce();
    void longNameEndsInAnEllipsis();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void deleteOfALineNoLongerThere();
    void addAppendsAndReloads();
    void addDialogIsFreshAndCancelWritesNothing();
    void addRefusesSeparators_data();
    void addRefusesSeparators();
    void openHandsTheAddressOn_data();
    void openHandsTheAddressOn();
    void openRefusesOtherSchemes_data();
    void openRefusesOtherSchemes();
    void closeBringsTheMainWindowBack_data();
    void closeBringsTheMainWindowBack();
    void updateWithANewList();
    void updateWithTheSameList();
    void updateFailures_data();
    void updateFailures();
    void aFileThatCannotBeWrittenIsTold_data();
    void aFileThatCannotBeWrittenIsTold();
    void personalLinksThatAreNoFileAreSkippedAndTold_data();
    void personalLinksThatAreNoFileAreSkippedAndTold();

private:
    URL *openDirectory();
    QString caption(const char *label) const;
    QStringList listed() const;
    // A skinButton of the directory window, found by object name.
    skinButton *button(const char *name) const { return m_url->control<skinButton>(QString::fromLatin1(name)); }
    AddPersonalWeb *openAddDialog();

    TestHome m_home;
    MainFrm *m_main = nullptr;
    URL *m_url = nullptr;
    std::unique_ptr<OpenerRecorder> m_opener;
};

void UrlTest::initTestCase()
{
    TestSupport::useLanguage("eng");
    // Makes sure the language file loaded; with empty texts, the nodisp and caption comparisons
    // would pass on empty strings.
    QVERIFY(!web("nodisp").isEmpty());
}

void UrlTest::init()
{
    // Rewritten before every test, because several tests replace or remove these files.
    m_home.writeFile(QStringLiteral("data/url.dat"), SystemLinks);
    m_home.writeFile(QStringLiteral("data/url_perso.dat"), PersonalLinks);
    m_opener = std::make_unique<OpenerRecorder>();
    m_main = MainFrm::instance();
    QVERIFY(m_main->isVisible());
}

void UrlTest::cleanup()
{
    m_opener.reset();
    AddPersonalWeb::unload();
    URL::unload();
    MainFrm::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!URL::existing());
    // Cleared so that no test reaches a window from an earlier one.
    m_url = nullptr;
}

// Through the main window's button, as the user opens it.
URL *UrlTest::openDirectory()
{
    // m_url is null if the click did not open the directory.
    click(m_main->button(QStringLiteral("SkinButton7")));
    m_url = URL::existing();
    return m_url;
}

QString UrlTest::caption(const char *label) const
{
    return m_url->control<CaptionLabel>(QString::fromLatin1(label))->Caption();
}

QStringList UrlTest::listed() const
{
    return rowTexts(m_url->ListView1());
}

AddPersonalWeb *UrlTest::openAddDialog()
{
    click(button("SkinButton4"));
    return AddPersonalWeb::existing();
}

void UrlTest::listsBothFilesAndFollowsTheSelection()
{
    MsgBoxRecorder boxes;
    QVERIFY(openDirectory());
    QVERIFY(m_url->isVisible());
    // The main window is hidden while the directory is open.
    QVERIFY(!m_main->isVisible());
    QVERIFY(m_url->width() <= 1024 && m_url->height() <= 700);
    // The bad record, the empty line and the line of kind other are skipped, so system links come
    // first and the one personal link after.
    QCOMPARE(listed(), (QStringList{"Kestrix", "Emu", "Mine"}));
    QCOMPARE(m_url->List1()->count(), 3);
    // A hidden List1 entry is the name, 200 spaces, then $address$kind.
    QVERIFY(m_url->List1()->item(2)->text().startsWith("Mine" + QString(200, u' ') + "$http://mine.example/$perso"));
    // Counters are four-digit and zero-padded, so three entries show 0003; the first row is
    // selected at open.
    QCOMPARE(caption("TotalRom"), QStringLiteral("0003"));
    QCOMPARE(caption("OrderNumber"), QStringLiteral("0001"));
    QCOMPARE(caption("GameTitle"), QStringLiteral("Kestrix"));
    // GameAutor shows the system or user text by kind, and GameDate shows the address.
    QCOMPARE(caption("GameAutor"), web("system"));
    QCOMPARE(caption("GameDate"), QStringLiteral("http://www.kestrix.net/"));
    // Delete stays disabled on system links and enables only on the personal one.
    QVERIFY(!button("SkinButton2")->Enabled());

    clickRow(m_url->ListView1(), 3);
    QCOMPARE(caption("OrderNumber"), QStringLiteral("0003"));
    QCOMPARE(caption("GameTitle"), QStringLiteral("Mine"));
    QCOMPARE(caption("GameAutor"), web("user"));
    QVERIFY(button("SkinButton2")->Enabled());

    // The arrow keys move the panel too.
    auto *view = m_url->ListView1()->findChild<QListView *>();
    // Up from row 3 moves to row 2, and the panel follows.
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(caption("OrderNumber"), QStringLiteral("0002"));
    QCOMPARE(caption("GameTitle"), QStringLiteral("Emu"));
    QVERIFY(!button("SkinButton2")->Enabled());
    QVERIFY(boxes.shown.isEmpty());
}

void UrlTest::longNameEndsInAnEllipsis()
{
    const QString name = QStringLiteral("SameBoy - Game Boy and Game Boy Color emulator");
    m_home.writeFile(QStringLiteral("data/url_perso.dat"), name.toLatin1() + ";http://sameboy.example/;perso\r\n");
    QVERIFY(openDirectory());
    clickRow(m_url->ListView1(), 3);
    QCOMPARE(caption("GameTitle"), name);
    // drawsShortened checks that the label paints a shortened form of the long name while its
    // caption keeps the full text.
    QVERIFY(drawsShortened(m_url->control<CaptionLabel>(QStringLiteral("GameTitle"))));
}

void UrlTest::bothFilesMissing()
{
    MsgBoxRecorder boxes;
    QVERIFY(QFile::remove(WebLinks::systemFile()));
    QVERIFY(QFile::remove(WebLinks::personalFile()));
    QVERIFY(openDirectory());
    QVERIFY(m_url->isVisible());
    // With neither file present the list is empty and every field reads nodisp.
    QCOMPARE(m_url->ListView1()->count(), 0);
    for (const char *label : {"GameTitle", "GameAutor", "GameDate"})
        QCOMPARE(caption(label), web("nodisp"));
    QCOMPARE(caption("TotalRom"), QStringLiteral("0000"));
    QCOMPARE(caption("OrderNumber"), QStringLiteral("0000"));
    QVERIFY(!button("SkinButton2")->Enabled());
    // Nothing to open: the error box, and the window stays.
    emit m_url->List1()->itemDoubleClicked(nullptr);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().text, web("error"));
    QVERIFY(m_opener->opened.isEmpty());
    QVERIFY(URL::existing());
}

// Thousands of links open without the hidden list measuring each of its long entries.
void UrlTest::longListsAreMeasuredOnce()
{
    QByteArray links;
    // 500 system links; with Mine this makes the 501 entries checked below.
    for (int i = 0; i < 500; ++i)
        links += "Link " + QByteArray::number(i) + ";http://l" + QByteArray::number(i) + ".example/;system\r\n";
    m_home.writeFile(QStringLiteral("data/url.dat"), links);
    QVERIFY(openDirectory());
    // Counts size-hint requests on List1 while it reloads. The limit of 50, against 501 entries,
    // shows the entries are not measured one by one.
    SizeHintCounter counter(m_url->List1());
    m_url->reload();
    QCoreApplication::processEvents();
    QCOMPARE(m_url->List1()->count(), 501);
    QCOMPARE(m_url->List1()->item(499)->text(), "Link 499" + QString(200, u' ') + "$http://l499.example/$system");
    QVERIFY2(counter.count < 50, qPrintable(QString::number(counter.count)));
}

void UrlTest::deleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("names");
    // The No answer keeps the personal file. The Yes answer leaves only its leading empty line and
    // drops Mine from the list.
    QTest::newRow("no") << int(MsgBox::AnswerNo) << PersonalLinks << QStringList{"Kestrix", "Emu", "Mine"};
    QTest::newRow("yes") << int(MsgBox::AnswerYes) << QByteArray("\r\n") << QStringList{"Kestrix", "Emu"};
}

void UrlTest::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, names);
    MsgBoxRecorder boxes;
    boxes.queueAnswer(answer);
    QVERIFY(openDirectory());
    clickRow(m_url->ListView1(), 3);
    click(button("SkinButton2"));
    QCOMPARE(boxes.shown.size(), 1);
    // The confirmation box is a yes/no question with No as the default, naming the link and its
    // address.
    QCOMPARE(boxes.shown.first().style, MsgBox::YesNoQuestion | MsgBox::DefaultNo);
    QVERIFY(boxes.shown.first().text.contains("Mine"));
    QVERIFY(boxes.shown.first().text.contains("http://mine.example/"));
    QCOMPARE(fileBytes(WebLinks::personalFile()), after);
    QCOMPARE(fileBytes(WebLinks::systemFile()), SystemLinks);
    QCOMPARE(listed(), names);
    // counterText gives the same zero-padded form as the TotalRom caption.
    QCOMPARE(caption("TotalRom"), WebLinks::counterText(int(names.size())));
}

void UrlTest::deleteOfALineNoLongerThere()
{
    MsgBoxRecorder boxes;
    boxes.queueAnswer(MsgBox::AnswerYes);
    QVERIFY(openDirectory());
    clickRow(m_url->ListView1(), 3);
    const QByteArray changed("Other;http://other.example/;perso\r\n");
    // The file is rewritten after the row was selected, so the selected line is no longer in it.
    m_home.writeFile(QStringLiteral("data/url_perso.dat"), changed);
    click(button("SkinButton2"));
    // The first box is the confirmation and the second says the line was not found; the changed
    // file stays as written.
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown.at(1).text, web("notinfile"));
    QCOMPARE(fileBytes(WebLinks::personalFile()), changed);
}

void UrlTest::addAppendsAndReloads()
{
    QVERIFY(openDirectory());
    // Row 2 is selected first; after the add, the selection goes back to the first row.
    clickRow(m_url->ListView1(), 2);
    AddPersonalWeb *dialog = openAddDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), m_url);
    QTest::keyClicks(dialog->Text2(), "B");
    dialog->Text1()->clear();
    QTest::keyClicks(dialog->Text1(), "http://b/");
    click(dialog->SkinButton17());
    QCOMPARE(fileBytes(WebLinks::personalFile()), PersonalLinks + "\r\nB;http://b/;perso\r\n");
    QVERIFY(!AddPersonalWeb::existing());
    // The same directory window is reloaded, not replaced.
    QCOMPARE(URL::existing(), m_url);
    QVERIFY(m_url->isVisible());
    QCOMPARE(listed(), (QStringList{"Kestrix", "Emu", "Mine", "B"}));
    QCOMPARE(caption("TotalRom"), QStringLiteral("0004"));
    QCOMPARE(caption("OrderNumber"), QStringLiteral("0001"));

    // The new link can go again.
    MsgBoxRecorder boxes;
    boxes.queueAnswer(MsgBox::AnswerYes);
    // The new link is row 4 and can be deleted like any personal link.
    clickRow(m_url->ListView1(), 4);
    click(button("SkinButton2"));
    QCOMPARE(fileBytes(WebLinks::personalFile()), PersonalLinks + "\r\n");
    QCOMPARE(listed(), (QStringList{"Kestrix", "Emu", "Mine"}));
}

void UrlTest::addDialogIsFreshAndCancelWritesNothing()
{
    QVERIFY(openDirectory());
    AddPersonalWeb *dialog = openAddDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->Text2()->text(), QString());
    QCOMPARE(dialog->Text1()->text(), QStringLiteral("http://"));
    QTest::keyClicks(dialog->Text2(), "Typed");
    QTest::keyClicks(dialog->Text1(), "typed/");
    // skinButton1 cancels and writes nothing.
    click(dialog->skinButton1());
    QVERIFY(!AddPersonalWeb::existing());
    QCOMPARE(fileBytes(WebLinks::personalFile()), PersonalLinks);
    QCOMPARE(listed(), (QStringList{"Kestrix", "Emu", "Mine"}));

    dialog = openAddDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->Text2()->text(), QString());
    QCOMPARE(dialog->Text1()->text(), QStringLiteral("http://"));

    // Closed by the window system it is gone too, and comes back fresh.
    QTest::keyClicks(dialog->Text2(), "Typed");
    // Closing through close() also removes the dialog.
    dialog->close();
    QVERIFY(!AddPersonalWeb::existing());
    dialog = openAddDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->Text2()->text(), QString());
    QCOMPARE(fileBytes(WebLinks::personalFile()), PersonalLinks);
}

void UrlTest::addRefusesSeparators_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("key");
    // A semicolon separates fields in the file and a dollar sign separates fields in List1
    // entries, so both are refused with badsigns. A character outside the code page is refused
    // with badletters.
    QTest::newRow("semicolon in the name") << "x;y"
                                           << "http://b/"
                                           << "badsigns";
    QTest::newRow("dollar in the address") << "B"
                                           << "http://b/?p=$1"
                                           << "badsigns";
    QTest::newRow("not in the code page") << QString::fromUtf8("\xD0\x96") << "http://b/"
                                          << "badletters";
}

void UrlTest::addRefusesSeparators()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, key);
    MsgBoxRecorder boxes;
    QVERIFY(openDirectory());
    AddPersonalWeb *dialog = openAddDialog();
    QVERIFY(dialog);
    dialog->Text2()->setText(name);
    dialog->Text1()->setText(address);
    click(dialog->SkinButton17());
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().text, LangText(QStringLiteral("AddWeb"), key));
    QCOMPARE(fileBytes(WebLinks::personalFile()), PersonalLinks);
    // The dialog stays, so the text can be put right.
    QCOMPARE(AddPersonalWeb::existing(), dialog);
    QVERIFY(dialog->isVisible());
}

void UrlTest::openHandsTheAddressOn_data()
{
    QTest::addColumn<QString>("how");
    // Three routes to open: double-click the visible row, click Label15, or a double click on the
    // hidden list.
    QTest::newRow("double click") << "list";
    QTest::newRow("click area") << "Label15";
    QTest::newRow("hidden list") << "List1";
}

void UrlTest::openHandsTheAddressOn()
{
    QFETCH(QString, how);
    MsgBoxRecorder boxes;
    QVERIFY(openDirectory());
    // Tracks the window's deletion, which happens after existing() has already turned null, hence
    // the QTRY below.
    QPointer<URL> guard(m_url);
    clickRow(m_url->ListView1(), 3);
    if (how == u"list") {
        QTest::mouseDClick(rowsView(m_url->ListView1())->viewport(), Qt::LeftButton, {},
                           rowRect(m_url->ListView1(), 3).center());
    } else if (how == u"Label15") {
        QTest::mouseClick(m_url->control<CaptionLabel>("Label15"), Qt::LeftButton);
    } else {
        emit m_url->List1()->itemDoubleClicked(m_url->List1()->currentItem());
    }
    QCOMPARE(m_opener->opened, QStringList{"http://mine.example/"});
    QVERIFY(boxes.shown.isEmpty());
    QVERIFY(!URL::existing());
    QTRY_VERIFY(!guard);
    // The main window is within reach again, minimised.
    QVERIFY(m_main->isVisible());
    // After opening an address the main window is shown minimised and enabled.
    QVERIFY(m_main->isMinimized());
    QVERIFY(m_main->isEnabled());
}

void UrlTest::openRefusesOtherSchemes_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("file") << QByteArray("Local;file:///etc/passwd;perso");
    QTest::newRow("javascript") << QByteArray("Script;javascript:alert(1);perso");
    QTest::newRow("left at http://") << QByteArray("Empty;http://;perso");
}

void UrlTest::openRefusesOtherSchemes()
{
    QFETCH(QByteArray, line);
    m_home.writeFile(QStringLiteral("data/url_perso.dat"), line + "\r\n");
    MsgBoxRecorder boxes;
    QVERIFY(openDirectory());
    clickRow(m_url->ListView1(), 3);
    QTest::mouseClick(m_url->control<CaptionLabel>("Label15"), Qt::LeftButton);
    QVERIFY(m_opener->opened.isEmpty());
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().text, web("error"));
    QCOMPARE(boxes.shown.first().title, QStringLiteral("Kestrix"));
    QCOMPARE(URL::existing(), m_url);
    // On refusal the directory stays and the main window remains hidden.
    QVERIFY(!m_main->isVisible());
}

void UrlTest::closeBringsTheMainWindowBack_data()
{
    QTest::addColumn<bool>("byWindowSystem");
    QTest::newRow("close button") << false;
    QTest::newRow("window system") << true;
}

void UrlTest::closeBringsTheMainWindowBack()
{
    QFETCH(bool, byWindowSystem);
    QVERIFY(openDirectory());
    // Disabled first so the test shows closing re-enables it.
    m_main->setEnabled(false);
    if (byWindowSystem)
        QVERIFY(!URL::existing()->close());
    else
        click(button("skinButton1"));
    QVERIFY(!URL::existing());
    QVERIFY(m_main->isVisible());
    QVERIFY(m_main->isEnabled());
    QVERIFY(!m_main->isMinimized());
}

void UrlTest::updateWithANewList()
{
    TestHttpServer server;
    Settings::setValue(QStringLiteral("ProductServer"), server.baseUrl());
    const QByteArray served("New;http://new.example/;system\r\nOther;http://other.example/;system");
    server.setAnswer(QStringLiteral("/url.dat"), {200, served, 300, false});
    MsgBoxRecorder boxes;
    QVERIFY(openDirectory());
    auto *loading = m_url->control<CaptionLabel>("Loading");
    QVERIFY(!loading->isVisible());
    bool shownMeanwhile = false;
    // Fires while the update runs and samples whether Loading is shown; the click returns only
    // after the update ends.
    QTimer::singleShot(100, m_url, [&] { shownMeanwhile = loading->isVisible(); });
    click(button("SkinButton5"));
    QVERIFY(shownMeanwhile);
    QVERIFY(!loading->isVisible());
    // Exactly one request for /url.dat.
    QCOMPARE(server.requests(), QStringList{"/url.dat"});
    // The file holds the served bytes as they came, with no trailing CRLF added.
    QCOMPARE(fileBytes(WebLinks::systemFile()), served);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().text, web("updatefinished"));
    QCOMPARE(boxes.shown.first().title, QStringLiteral("Kestrix"));
    // The new system links replace the old ones, and Mine stays last.
    QCOMPARE(listed(), (QStringList{"New", "Other", "Mine"}));
    QCOMPARE(caption("TotalRom"), QStringLiteral("0003"));

    // Nothing new the second time.
    click(button("SkinButton5"));
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown.at(1).text, AlreadyLatest);
    QCOMPARE(fileBytes(WebLinks::systemFile()), served);
}

void UrlTest::updateWithTheSameList()
{
    TestHttpServer server;
    Settings::setValue(QStringLiteral("ProductServer"), server.baseUrl());
    // Serving bytes identical to the local file gives AlreadyLatest and no write.
    server.setAnswer(QStringLiteral("/url.dat"), {200, SystemLinks, 0, false});
    MsgBoxRecorder boxes;
    QVERIFY(openDirectory());
    click(button("SkinButton5"));
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().text, AlreadyLatest);
    QCOMPARE(fileBytes(WebLinks::systemFile()), SystemLinks);
    QVERIFY(!m_url->control<CaptionLabel>("Loading")->isVisible());
}

void UrlTest::updateFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("down");
    // An empty 200 answer, a 404 with a valid body, an HTML page and a stopped server all end in
    // DownloadError, leaving the file and the list unchanged.
    QTest::newRow("empty answer") << 200 << QByteArray() << false;
    QTest::newRow("not found") << 404 << QByteArray("New;http://new.example/;system") << false;
    QTest::newRow("not a link list") << 200 << QByteArray("<html><body>Moved</body></html>") << false;
    QTest::newRow("server down") << 200 << QByteArray("New;http://new.example/;system") << true;
}

void UrlTest::updateFailures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, down);
    TestHttpServer server;
    Settings::setValue(QStringLiteral("ProductServer"), server.baseUrl());
    server.setAnswer(QStringLiteral("/url.dat"), {status, body, 0, false});
    if (down)
        server.stop();
    MsgBoxRecorder boxes;
    QVERIFY(openDirectory());
    click(button("SkinButton5"));
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown.first().text, DownloadError);
    QCOMPARE(fileBytes(WebLinks::systemFile()), SystemLinks);
    QCOMPARE(listed(), (QStringList{"Kestrix", "Emu", "Mine"}));
    QVERIFY(!m_url->control<CaptionLabel>("Loading")->isVisible());
}

void UrlTest::aFileThatCannotBeWrittenIsTold_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("add a personal link") << 0;
    QTest::newRow("delete a personal link") << 1;
    QTest::newRow("update the link list") << 2;
}

// A disk that takes no more bytes: the message names the file and the system's
// reason (never the download error), and the file and the list stay as they were.
void UrlTest::aFileThatCannotBeWrittenIsTold()
{
    // The parent process hands the row to a child process, which sees KESTRIX_URL_CHILD set and
    // runs the body.
    if (!qEnvironmentVariableIsSet("KESTRIX_URL_CHILD")) {
        TestSupport::checkRowInChild("KESTRIX_URL_CHILD");
        return;
    }
    QFETCH(int, action);
    TestHttpServer server;
    Settings::setValue(QStringLiteral("ProductServer"), server.baseUrl());
    server.setAnswer(QStringLiteral("/url.dat"), {200, QByteArray("New;http://new.example/;system\r\n"), 0, false});
    MsgBoxRecorder boxes;
    boxes.queueAnswer(MsgBox::AnswerYes);
    QVERIFY(openDirectory());
    // An update writes the system file; adding and deleting write the personal file.
    const QString file = action == 2 ? WebLinks::systemFile() : WebLinks::personalFile();
    const QByteArray before = fileBytes(file);
    AddPersonalWeb *dialog = nullptr;
    if (action == 0) {
        dialog = openAddDialog();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->Text2(), "B");
        dialog->Text1()->clear();
        QTest::keyClicks(dialog->Text1(), "http://b/");
    } else if (action == 1) {
        clickRow(m_url->ListView1(), 3);
    }
    {
        // No file past one byte: no new copy can be written.
        FileSizeLimit limit(1);
        // The size limit applies only inside this scope, for the one click that must write.
        click(action == 0 ? dialog->SkinButton17() : button(action == 1 ? "SkinButton2" : "SkinButton5"));
    }
    QCOMPARE(fileBytes(file), before);
    QVERIFY(!boxes.shown.isEmpty());
    const QString text = boxes.shown.last().text;
    // The message names the file and the system's text for EFBIG, the file-too-large error.
    QVERIFY2(text.contains(QFileInfo(file).fileName()) && text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
             qPrintable(text));
    QVERIFY(!text.contains(DownloadError));
    QCOMPARE(listed(), (QStringList{"Kestrix", "Emu", "Mine"}));
    if (action == 0)
        QCOMPARE(AddPersonalWeb::existing(), dialog);
}

void UrlTest::personalLinksThatAreNoFileAreSkippedAndTold_data()
{
    QTest::addColumn<OddFiles::Kind>("kind");
    // One row for each OddFiles kind, named by OddFiles::name.
    for (const OddFiles::Kind kind : OddFiles::Kinds)
        QTest::newRow(OddFiles::name(kind)) << kind;
}

// A pipe, a device or a folder as the personal links, or a file past the limit:
// the directory opens with the system links, and adding a link tells why it cannot.
void UrlTest::personalLinksThatAreNoFileAreSkippedAndTold()
{
    QFETCH(OddFiles::Kind, kind);
    // Taken away whatever happens: the next test writes a file in its place.
    const auto remove = qScopeGuard([] {
        QFile::remove(WebLinks::personalFile());
        QDir(WebLinks::personalFile()).removeRecursively();
    });
    // Made against WebLinks::MaxFileBytes, so the TooLarge kind is a regular file past that limit.
    QVERIFY(OddFiles::make(kind, WebLinks::personalFile(), WebLinks::MaxFileBytes));
    MsgBoxRecorder boxes;
    {
        const OddFiles::Deadline deadline(QStringLiteral("the web links with a ") + OddFiles::name(kind));
        QVERIFY(openDirectory());
        // The personal file is skipped, and only the two system links are listed.
        QCOMPARE(listed(), (QStringList{"Kestrix", "Emu"}));
        AddPersonalWeb *dialog = openAddDialog();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->Text2(), "B");
        dialog->Text1()->clear();
        QTest::keyClicks(dialog->Text1(), "http://b/");
        click(dialog->SkinButton17());
    }
    QCOMPARE(boxes.shown.size(), 1);
    const QString told = boxes.shown.first().text;
    QVERIFY2(told.contains(QDir::toNativeSeparators(WebLinks::personalFile())), qPrintable(told));
    // The reason text expected for each kind.
    const char *why = kind == OddFiles::Kind::TooLarge ? "it is too large"
                      : kind == OddFiles::Kind::Folder ? "it is a folder"
                                                       : "not a regular file";
    QVERIFY2(told.contains(why), qPrintable(told));
    // Left as it was.
    QVERIFY(QFileInfo::exists(WebLinks::personalFile()));
    // Only the TooLarge kind is a regular file; every other kind is left in place as it was made.
    QCOMPARE(QFileInfo(WebLinks::personalFile()).isFile(), kind == OddFiles::Kind::TooLarge);
}

KESTRIX_TEST_MAIN(UrlTest)
#include "tst_url.moc"
