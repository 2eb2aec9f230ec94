/*
 * Drives the advanced-search window through the main window, the way a user does: clicks on its
 * options, typing in its boxes, and pressing Enter. Each test makes a fresh home with numbered ROM
 * files named g01, g02 and so on, so row n holds game n. openFromMain and search open the window
 * and run one mode, and the checks then read the selection, the list index and the rows in view.
 * The list index is the row minus 1. shownRows works out, from the list's offset inside its clip
 * box, which page of rows a search has scrolled into view.
 */
#include "TestFixtures.h"
#include "TestSupport.h"

#include "controls/KXLabel.h"
#include "controls/skinButton.h"
#include "core/GameList.h"
#include "core/Lang.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "library/AdvSearch.h"
#include "library/MainFrm.h"
#include "library/MiniRix.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/ListView.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

#include <memory>

namespace
{

// The rows of the main window's list whose top lies inside its clip box.
QPair<int, int> shownRows(MainFrm *main)
{
    // The list sits inside Picture2 and scrolls by moving it, so top is zero or negative.
    const int top = main->ListView1()->y();
    // Rounds -top up to whole rows and adds 1 for 1-based rows. With a row height of 20 and a top
    // of -200: (200 + 19) / 20 + 1 = 11.
    const int first = qMax(0, -top + GameList::RowHeight - 1) / GameList::RowHeight + 1;
    // The last row whose top is above the clip box's bottom edge, capped by the row count below.
    const int last = (main->Picture2()->height() - 1 - top) / GameList::RowHeight + 1;
    return {first, qMin(last, main->ListView1()->count())};
}

QString gameName(int i, int digits)
{
    // Zero-pads the number to a fixed width, so gameName(5, 2) is "g05" and gameName(5, 4) is
    // "g0005".
    return QStringLiteral("g%1").arg(i, digits, 10, QLatin1Char('0'));
}

} // namespace

class TestAdvSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void captionsBesideTheirModes();
    void jumps_data();
    void jumps();
    void nothingFoundOnlyHides_data();
    void nothingFoundOnlyHides();
    void enterRunsTheCurrentMode();
    void hiddenKeepsItsStateAndCloseUnloads();
    void keptNameIsMarkedSoTypingReplacesIt();
    void followsTheOwnerThatOpensItAndRefreshesTheMiniWindow();
    void foundRowStaysInViewInEveryLibrarySize_data();
    void foundRowStaysInViewInEveryLibrarySize();

private:
    void makeGames(int count);
    AdvSearch *openFromMain();
    /// Chooses the mode, types into its box (if it has one) and clicks search.
    void search(int mode, const QString &text = QString());

    // A fresh home is made for each test in init and dropped in cleanup.
    std::unique_ptr<TestHome> m_home;
};

void TestAdvSearch::init()
{
    m_home = std::make_unique<TestHome>();
    TestSupport::useLanguage("eng");
    // Removing these settings keeps a mini-window or on-top choice from an earlier test from
    // changing how the main window opens.
    Settings::remove(QStringLiteral("Mini"));
    Settings::remove(QStringLiteral("OnTop"));
}

void TestAdvSearch::cleanup()
{
    AdvSearch::unload();
    MiniRix::unload();
    MainFrm::unload();
    // Objects queued with deleteLater by the unloads are destroyed before the home is removed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_home.reset();
}

void TestAdvSearch::makeGames(int count)
{
    // Four digits from 100 games up, so 1000 still fits. No name is then the start of another one,
    // and each by-name search finds a single row.
    const int digits = count < 100 ? 2 : 4;
    for (int i = 1; i <= count; ++i)
        Fixtures::makeRom(m_home->roms() + u'/' + gameName(i, digits) + QStringLiteral(".gb"), 64);
    MainFrm *main = MainFrm::instance();
    // Starts every test with the first game selected.
    main->Games()->setListIndex(0);
}

AdvSearch *TestAdvSearch::openFromMain()
{
    QTest::mouseClick(MainFrm::existing()->button(QStringLiteral("Searcher")), Qt::LeftButton);
    AdvSearch *w = AdvSearch::existing();
    // The Searcher button must leave the window shown. Returns null when it does not, or when no
    // window exists, so callers can QVERIFY the result.
    if (w && !w->isVisible())
        return nullptr;
    return w;
}

void TestAdvSearch::search(int mode, const QString &text)
{
    AdvSearch *w = AdvSearch::existing();
    QVERIFY(w && w->isVisible());
    // Clicks at (9, 11), inside the option, and then requires SearchMode to follow the option.
    QTest::mouseClick(w->Search(mode), Qt::LeftButton, {}, QPoint(9, 11));
    QCOMPARE(int(w->SearchMode()), mode);
    // Only the by-name and by-number modes have a text box. The jump modes type nothing.
    QLineEdit *box = mode == AdvSearch::ByName ? w->CRYTextBox1() : mode == AdvSearch::ByNumber ? w->Text1() : nullptr;
    if (box) {
        box->clear();
        Fixtures::typeInto(box, text);
    }
    // SkinButton17 runs the search, which hides the window but keeps the same instance for the
    // next opening.
    QTest::mouseClick(w->SkinButton17(), Qt::LeftButton);
    QVERIFY(AdvSearch::existing() == w); // hidden, not unloaded
    QVERIFY(!w->isVisible());
}

void TestAdvSearch::captionsBesideTheirModes()
{
    makeGames(3);
    AdvSearch *w = openFromMain();
    QVERIFY(w);
    // The window opens at its fixed 450×274 size.
    QCOMPARE(w->size(), QSize(450, 274));
    const QString s = QStringLiteral("AdvSearch");
    const struct {
        int mode;
        const char *label;
        const char *key;
    } rows[] = {{AdvSearch::ByName, "KXLabel1", "byname"},
                {AdvSearch::ByNumber, "KXLabel2", "bynum"},
                {AdvSearch::ToLast, "KXLabel3", "tolast"},
                {AdvSearch::ToFirst, "KXLabel4", "totop"}};
    QList<int> optionTops;
    for (const auto &r : rows) {
        auto *caption = w->control<KXLabel>(QLatin1String(r.label));
        QVERIFY(caption);
        QCOMPARE(caption->Caption(), LangText(s, QLatin1String(r.key)));
        // Beside its own option: on the same line, to its right.
        const QRect option = w->Search(r.mode)->geometry();
        // The option's vertical centre must lie within the caption's height.
        QVERIFY2(caption->geometry().top() < option.center().y() && option.center().y() < caption->geometry().bottom(),
                 r.label);
        QVERIFY(caption->x() > option.right());
        optionTops << option.top();
    }
    // On screen: by name, by number, to the first, to the last.
    QVERIFY(optionTops[0] < optionTops[1] && optionTops[1] < optionTops[3] && optionTops[3] < optionTops[2]);
    QCOMPARE(w->control<CaptionLabel>("Label1")->Caption(), Program::TitlePrefix + LangText(s, "title"));
    QCOMPARE(w->control<CaptionLabel>("Label3")->Caption(), LangText(s, "type1"));
    // Label2 and Label3 share the type1 text, and Label4 and Label5 share type2.
    QCOMPARE(w->control<CaptionLabel>("Label2")->Caption(), LangText(s, "type1"));
    QCOMPARE(w->control<CaptionLabel>("Label4")->Caption(), LangText(s, "type2"));
    QCOMPARE(w->control<CaptionLabel>("Label5")->Caption(), LangText(s, "type2"));
    QCOMPARE(w->SkinButton17()->Caption(), LangText(s, "dosearch"));
    QVERIFY(w->Search(AdvSearch::ByName)->isChecked());
    QCOMPARE(int(w->SearchMode()), int(AdvSearch::ByName));
}

void TestAdvSearch::jumps_data()
{
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("firstShown");
    QTest::addColumn<int>("lastShown");
    using M = QList<int>;
    // With 25 games, the view shows pages of 10. Row 11 starts the second page (rows 11 to 20),
    // and row 25 shows the third page (rows 21 to 25).
    QTest::newRow("by number 11") << M{AdvSearch::ByNumber} << QStringList{"11"} << 11 << 11 << 20;
    QTest::newRow("by number 10") << M{AdvSearch::ByNumber} << QStringList{"10"} << 10 << 1 << 10;
    QTest::newRow("to last") << M{AdvSearch::ToLast} << QStringList{""} << 25 << 21 << 25;
    QTest::newRow("to first after last") << M{AdvSearch::ToLast, AdvSearch::ToFirst} << QStringList{"", ""} << 1 << 1
                                         << 10;
    // "g1" matches g10 to g19 and picks the first, row 10. "G23" shows that names match regardless
    // of case.
    QTest::newRow("by name g1") << M{AdvSearch::ByName} << QStringList{"g1"} << 10 << 1 << 10;
    QTest::newRow("by name in capitals") << M{AdvSearch::ByName} << QStringList{"G23"} << 23 << 21 << 25;
}

void TestAdvSearch::jumps()
{
    QFETCH(QList<int>, modes);
    QFETCH(QStringList, texts);
    QFETCH(int, row);
    QFETCH(int, firstShown);
    QFETCH(int, lastShown);
    makeGames(25);
    MainFrm *main = MainFrm::existing();
    for (int i = 0; i < modes.size(); ++i) {
        QVERIFY(openFromMain());
        search(modes[i], texts[i]);
    }
    QCOMPARE(main->ListView1()->selectedRow(), row);
    QCOMPARE(main->Games()->listIndex(), row - 1);
    QCOMPARE(shownRows(main), qMakePair(firstShown, lastShown));
    // Label41 shows the selected row out of the total, such as "#11/25".
    QCOMPARE(main->label(QStringLiteral("Label41"))->Caption(), QStringLiteral("#%1/25").arg(row));
}

void TestAdvSearch::nothingFoundOnlyHides_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    // Every row here must leave the selection made by the first search untouched: zero, past the
    // end, non-numbers, fractions, empty text, a blank, or a name that matches nothing.
    QTest::newRow("by number past the end") << int(AdvSearch::ByNumber) << "26";
    QTest::newRow("by number 0") << int(AdvSearch::ByNumber) << "0";
    QTest::newRow("by number not a number") << int(AdvSearch::ByNumber) << "five";
    QTest::newRow("by number fraction") << int(AdvSearch::ByNumber) << "3.5";
    QTest::newRow("by number empty") << int(AdvSearch::ByNumber) << "";
    QTest::newRow("by name no match") << int(AdvSearch::ByName) << "zelda";
    QTest::newRow("by name one blank") << int(AdvSearch::ByName) << " ";
    QTest::newRow("by name empty") << int(AdvSearch::ByName) << "";
}

void TestAdvSearch::nothingFoundOnlyHides()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    makeGames(25);
    MainFrm *main = MainFrm::existing();
    QVERIFY(openFromMain());
    // A first search puts row 14 on the second page, so the check below can tell whether a failed
    // search moved anything.
    search(AdvSearch::ByNumber, QStringLiteral("14"));
    QVERIFY(openFromMain());
    search(mode, text);
    // Still row 14, index 13, with rows 11 to 20 in view.
    QCOMPARE(main->Games()->listIndex(), 13);
    QCOMPARE(main->ListView1()->selectedRow(), 14);
    QCOMPARE(shownRows(main), qMakePair(11, 20));
}

void TestAdvSearch::enterRunsTheCurrentMode()
{
    makeGames(25);
    MainFrm *main = MainFrm::existing();
    AdvSearch *w = openFromMain();
    QTest::mouseClick(w->Search(AdvSearch::ByNumber), Qt::LeftButton, {}, QPoint(9, 11));
    Fixtures::typeInto(w->Text1(), QStringLiteral("7"));
    // Both boxes hold text, so the result shows which mode ran: row 7 by number, or g20 by name.
    Fixtures::typeInto(w->CRYTextBox1(), QStringLiteral("g2"));
    // Enter in the name box runs the chosen mode, by number.
    QTest::keyClick(w->CRYTextBox1(), Qt::Key_Return);
    QVERIFY(!w->isVisible());
    QCOMPARE(main->Games()->listIndex(), 6);

    // Enter on an option runs its mode.
    QVERIFY(openFromMain());
    QTest::mouseClick(w->Search(AdvSearch::ToLast), Qt::LeftButton, {}, QPoint(9, 11));
    // The option just clicked has the focus, and Enter on it runs its own mode, ToLast, giving
    // index 24.
    QTest::keyClick(w->Search(AdvSearch::ToLast), Qt::Key_Enter);
    QVERIFY(!w->isVisible());
    QCOMPARE(main->Games()->listIndex(), 24);

    // And Enter in the number box.
    QVERIFY(openFromMain());
    QTest::mouseClick(w->Search(AdvSearch::ByName), Qt::LeftButton, {}, QPoint(9, 11));
    // The name box still holds "g2" from above, so Enter in the number box runs by name and finds
    // g20.
    QTest::keyClick(w->Text1(), Qt::Key_Return);
    QCOMPARE(main->Games()->listIndex(), 19); // g20, the first name beginning with "g2"
}

void TestAdvSearch::hiddenKeepsItsStateAndCloseUnloads()
{
    makeGames(25);
    AdvSearch *w = openFromMain();
    const QRect screen = w->screen()->availableGeometry();
    // The window opens centred on the screen's available area.
    QCOMPARE(w->geometry().center(), screen.center());
    search(AdvSearch::ByNumber, QStringLiteral("3"));
    QCOMPARE(openFromMain(), w);
    QVERIFY(w->Search(AdvSearch::ByNumber)->isChecked());
    QCOMPARE(int(w->SearchMode()), int(AdvSearch::ByNumber));
    QCOMPARE(w->Text1()->text(), QStringLiteral("3"));

    w->move(10, 10);
    // skinButton1 closes the window, which unloads it instead of hiding it, so existing() becomes
    // null once the deletion has gone through.
    QTest::mouseClick(w->skinButton1(), Qt::LeftButton);
    QTRY_VERIFY(!AdvSearch::existing());
    w = openFromMain();
    QVERIFY(w);
    // A window made afresh starts in by-name mode with an empty number box. It is centred again,
    // and the move to (10, 10) is not kept.
    QCOMPARE(int(w->SearchMode()), int(AdvSearch::ByName));
    QVERIFY(w->Search(AdvSearch::ByName)->isChecked());
    QCOMPARE(w->Text1()->text(), QString());
    QCOMPARE(w->geometry().center(), screen.center());
}

// Typed at the keyboard as the user does: the name box has the keyboard when
// the window opens, and the name kept from the last search is marked.
void TestAdvSearch::keptNameIsMarkedSoTypingReplacesIt()
{
    makeGames(25);
    MainFrm *main = MainFrm::existing();
    const auto type = [](const QString &text) {
        for (QChar c : text) {
            // Qt's key codes for letters and digits equal the upper-case character codes, so 'g'
            // gives Qt::Key_G.
            const auto key = Qt::Key(c.toUpper().unicode());
            if (!Fixtures::pressKey(key, QString(c)) || !Fixtures::releaseKey(key, QString(c)))
                return false;
        }
        return Fixtures::pressKey(Qt::Key_Return, QStringLiteral("\r")) &&
               Fixtures::releaseKey(Qt::Key_Return, QStringLiteral("\r"));
    };
    AdvSearch *w = openFromMain();
    QVERIFY(w);
    QTRY_COMPARE(QApplication::focusWidget(), w->CRYTextBox1());
    // pressKey and releaseKey return false where key events cannot be sent, and the test is then
    // skipped.
    if (!type(QStringLiteral("g2")))
        QSKIP("Qt's platform headers are not available to this build");
    QVERIFY(!w->isVisible());
    QCOMPARE(main->Games()->listIndex(), 19);

    // Opened again later, as a user does: the last search's events are over.
    QTest::qWait(50);
    QCOMPARE(openFromMain(), w);
    QTRY_COMPARE(QApplication::focusWidget(), w->CRYTextBox1());
    // The name kept from the last search is selected, so the typed "g1" replaces it instead of
    // adding to it: the box then reads "g1" and g10 is found.
    QCOMPARE(w->CRYTextBox1()->selectedText(), QStringLiteral("g2"));
    QVERIFY(type(QStringLiteral("g1")));
    QCOMPARE(w->CRYTextBox1()->text(), QStringLiteral("g1"));
    QCOMPARE(main->Games()->listIndex(), 9);
}

void TestAdvSearch::followsTheOwnerThatOpensItAndRefreshesTheMiniWindow()
{
    makeGames(25);
    MainFrm *main = MainFrm::existing();
    AdvSearch *w = openFromMain();
    QCOMPARE(w->parentWidget(), main);
    QVERIFY(w->isWindow());
    search(AdvSearch::ByNumber, QStringLiteral("2"));

    // SkinButton12 opens the mini window. Its timer is stopped so captions change only when
    // Timer1_Timer is called below.
    QTest::mouseClick(main->button(QStringLiteral("SkinButton12")), Qt::LeftButton);
    MiniRix *mini = MiniRix::existing();
    QVERIFY(mini && mini->isVisible());
    mini->Timer1()->stop();
    // The mini window shows the row number with four digits.
    QCOMPARE(mini->Label(3)->Caption(), QStringLiteral("#0002"));
    QTest::mouseClick(mini->button("SkinButton4"), Qt::LeftButton, {}, QPoint(8, 8));
    // These two mini-window buttons open the same search window again, now owned by the mini
    // window and still a window of its own.
    QTest::mouseClick(mini->button("SkinButton6"), Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(AdvSearch::existing(), w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->parentWidget(), mini);
    QVERIFY(w->isWindow());

    search(AdvSearch::ByNumber, QStringLiteral("5"));
    // A search run from the mini window updates its captions at once. Label(1) only follows once
    // the timer handler has run.
    QCOMPARE(mini->Label(3)->Caption(), QStringLiteral("#0005"));
    QCOMPARE(mini->Text1()->text(), QString::fromUtf8("G05.GB \xC2\xB7\xC2\xB7\xC2\xB7 "));
    mini->Timer1_Timer();
    QCOMPARE(mini->Label(1)->Caption(), QStringLiteral("G05.GB"));
    QVERIFY(!main->isVisible());

    // Back in the main window, it opens there again.
    QTest::mouseClick(mini->button("SkinButton3"), Qt::LeftButton, {}, QPoint(8, 8));
    QTRY_VERIFY(!MiniRix::existing());
    QVERIFY(main->isVisible());
    QCOMPARE(main->ListView1()->selectedRow(), 5);
    w = openFromMain();
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), main);
}

void TestAdvSearch::foundRowStaysInViewInEveryLibrarySize_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("10") << 10;
    QTest::newRow("100") << 100;
    QTest::newRow("1000") << 1000;
}

void TestAdvSearch::foundRowStaysInViewInEveryLibrarySize()
{
    QFETCH(int, count);
    makeGames(count);
    MainFrm *main = MainFrm::existing();
    const int digits = count < 100 ? 2 : 4;
    const auto expectShown = [&](int row, const char *how) {
        const auto shown = shownRows(main);
        const QByteArray what = QByteArray(how) + " row " + QByteArray::number(row);
        QVERIFY2(main->ListView1()->selectedRow() == row, what);
        QVERIFY2(main->Games()->listIndex() == row - 1, what);
        QVERIFY2(shown.first <= row && row <= shown.second, what);
        // Rows come into view by whole pages of 10, so the first row shown is always 1, 11, 21 and
        // so on.
        QVERIFY2(shown.first % 10 == 1, what); // a page as the paging buttons show it
    };
    // Covers both page edges and the middle. For 10 games, some rows repeat, which does no harm.
    QList<int> rows{1, 2, 9, 10, count / 2, count - 1, count};
    if (count > 10)
        rows << 11;
    if (count >= 1000)
        rows << 99 << 100 << 101 << 999;
    for (int row : rows) {
        QVERIFY(openFromMain());
        search(AdvSearch::ByNumber, QString::number(row));
        expectShown(row, "by number");
        QVERIFY(openFromMain());
        // Goes back to row 1 between searches, so each search has to move the selection itself.
        search(AdvSearch::ToFirst);
        expectShown(1, "to first");
        QVERIFY(openFromMain());
        search(AdvSearch::ByName, gameName(row, digits));
        expectShown(row, "by name");
        // Stops after the first failing row, so one fault does not repeat for every row.
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(openFromMain());
    search(AdvSearch::ToLast);
    expectShown(count, "to last");
}

KESTRIX_TEST_MAIN(TestAdvSearch)
#include "tst_advsearch.moc"
