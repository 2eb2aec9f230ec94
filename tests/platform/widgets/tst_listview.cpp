/*
 * Tests ListView, the widget that shows a game list, against its own rows and against rows
 * supplied by an owner through ListRows. The tests cover keys, icons drawn from an ImageList,
 * sub-items and headers, finding, selection signals and paging through a list taller than Qt lets
 * a widget be. The fixture's m_images is filled in initTestCase and then shared by the later
 * tests. ListView counts rows from 1 and uses 0 for "none", while the Qt models it exposes count
 * from 0, so the tests convert with row - 1 or r + 1.
 */
#include "TestSupport.h"

#include "platform/widgets/ListRows.h"
#include "platform/widgets/ListView.h"

#include <QListView>
#include <QMouseEvent>
#include <QTreeView>
#include <QWheelEvent>

namespace
{

// One colour fills the whole square, so any single pixel of the picture identifies which swatch a
// view drew.
QPixmap swatch(Qt::GlobalColor colour, int size = 32)
{
    QPixmap p(size, size);
    p.fill(colour);
    return p;
}

// The rows of a test that runs in the small-icon view and in the report view.
void bothViews()
{
    // The column holds the View enum as an int; each test turns it back with ListView::View(view).
    QTest::addColumn<int>("view");
    QTest::newRow("small icons") << int(ListView::View::SmallIcon);
    QTest::newRow("report") << int(ListView::View::Report);
}

// Rows kept as plain records, as a window keeps its parsed file.
class RecordRows : public ListRows
{
public:
    // The name is column 0 and the detail is column 1; icon is a key looked up in the list's
    // ImageList.
    struct Record {
        QString name, icon, detail;
    };
    QList<Record> records;

    // The reset around the assignment makes attached views drop their old indices; without it a
    // view could read rows past the new size.
    void replace(const QList<Record> &r)
    {
        beginResetModel();
        records = r;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A valid parent has no children, so the model stays a flat list.
        return parent.isValid() ? 0 : int(records.size());
    }
    QString cellText(int row, int column) const override
    {
        // Any column past 1 is empty, which is why subItem(3, 2) reads as an empty string in
        // ownersRowsShowAndSelectAsAddedRows.
        return column == 0 ? records.at(row).name : column == 1 ? records.at(row).detail : QString();
    }
    QString iconKey(int row) const override { return records.at(row).icon; }
    // Keys come from the 0-based row, so ListView row 2 has key "r1".
    QString rowKey(int row) const override { return QStringLiteral("r") + QString::number(row); }
};

// As many rows as asked for, each named by its number, nothing stored per row.
class CountedRows : public ListRows
{
public:
    // Only the count is kept, so the model can claim more rows than a widget could ever lay out.
    explicit CountedRows(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    QString cellText(int row, int column) const override
    {
        // Texts number rows from 1, matching ListView's row numbers.
        return column == 0 ? QStringLiteral("row %1").arg(row + 1) : QString();
    }
    QString iconKey(int) const override { return QString(); }

private:
    int m_rows;
};

// Pixels of the row's band inside the clip box that are nearly white, as the skin draws text.
int textPixels(QWidget *clip, const QRect &band)
{
    // The band is in the clip box's coordinates. With the clip box painted black, a pixel whose
    // gray value is above 230 can only come from the text, so a count above 0 means the row was
    // drawn there.
    const QImage shot = clip->grab(band).toImage();
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            n += qGray(shot.pixel(x, y)) > 230;
    return n;
}

} // namespace

class ListViewTest : public QObject
{
    Q_OBJECT

private:
    // Shared by every test; initTestCase must fill it before any list uses it.
    ImageList m_images;

private slots:
    void initTestCase()
    {
        // add returns the picture's 1-based index.
        QCOMPARE(m_images.add(swatch(Qt::red), "gba"), 1);
        QCOMPARE(m_images.add(swatch(Qt::green, 16), "gb"), 2);
        // "GB" matches the existing "gb", so nothing is added; the unnamed yellow swatch then gets
        // 3, not 4.
        QCOMPARE(m_images.add(swatch(Qt::blue), "GB"), 0); // keys ignore case
        QCOMPARE(m_images.add(swatch(Qt::yellow)), 3);
        // Picture 2 is the 16-pixel green swatch, yet it comes back 32 by 32.
        QCOMPARE(m_images.picture(2).size(), QSize(32, 32));
        QCOMPARE(m_images.indexOf(ImageRef("GBA")), 1);
        QCOMPARE(m_images.indexOf(ImageRef(3)), 3);
        // Index 4 is past the three pictures, so it resolves to 0.
        QCOMPARE(m_images.indexOf(ImageRef(4)), 0);
    }

    void keysAndIcons()
    {
        ListView list;
        list.setImageList(&m_images);
        // The arguments are text, key, icon and small icon; the result is the new row's number.
        QCOMPARE(list.addItem("Tetris", "k1", "gb", "gb"), 1);
        QCOMPARE(list.addItem("Zelda", QString(), ImageRef(), 1), 2);
        // A repeated key (in any case) or a picture the image list lacks adds nothing.
        QCOMPARE(list.addItem("Again", "K1"), 0);
        // "zip" is no key in m_images, 9 is no index in it, and position 4 is past count + 1 = 3,
        // so each of these adds are refused.
        QCOMPARE(list.addItem("No icon", "k2", "zip"), 0);
        QCOMPARE(list.addItem("No position", "k3", ImageRef(), 9), 0);
        QCOMPARE(list.addItem("Past the end", "k4", ImageRef(), ImageRef(), 4), 0);
        QCOMPARE(list.count(), 2);
        // The refused key k2 is still free.
        QCOMPARE(list.addItem("First", "k2", ImageRef(), ImageRef(), 1), 1);
        QCOMPARE(list.text(1), QString("First"));
        QCOMPARE(list.text(2), QString("Tetris"));
        QCOMPARE(list.rowOfKey("K1"), 2);
        QCOMPARE(list.rowOfKey("nope"), 0);
        QCOMPARE(list.key(2), QString("k1"));

        // Icon view shows the icon, the other arrangements the small icon.
        auto *tree = list.findChild<QTreeView *>();
        QVERIFY(tree);
        list.setView(ListView::View::Report);
        // Model index 2 is row 3, Zelda, whose small icon is picture 1, the red swatch.
        const QModelIndex zelda = tree->model()->index(2, 0);
        QCOMPARE(tree->model()->data(zelda, Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(0, 0),
                 QColor(Qt::red));
        list.setView(ListView::View::Icon);
        // Zelda was given no large icon, so the Icon view draws none.
        QVERIFY(tree->model()->data(zelda, Qt::DecorationRole).isNull());

        QVERIFY(list.removeItem(2));
        QCOMPARE(list.rowOfKey("k1"), 0);
        // Removing Tetris leaves two rows, so the re-added k1 lands at row 3.
        QCOMPARE(list.addItem("Tetris again", "k1"), 3);
    }

    // The game list never scrolls sideways: a long row must end inside the
    // list (drawn with "..."), not run past its edge.
    void longRowsStayInsideTheList_data()
    {
        QTest::addColumn<bool>("firstIsShort");
        QTest::newRow("short row first") << true;
        QTest::newRow("long row first") << false;
    }

    void longRowsStayInsideTheList()
    {
        QFETCH(bool, firstIsShort);
        ListView list;
        list.setImageList(&m_images);
        list.setView(ListView::View::SmallIcon);
        // Both orders are tried because the first row added might fix the width used for every
        // row.
        list.setRowHeight(33);
        list.resize(232, 330);
        list.show();
        const QString longName = QStringLiteral("The Legend of Zelda - Link's Awakening DX (Europe) (En,Fr,De)");
        list.addItem(firstIsShort ? QStringLiteral("Kirby") : longName, QString(), "gb", "gb");
        list.addItem(firstIsShort ? longName : QStringLiteral("Kirby"), QString(), "gb", "gb");
        auto *view = list.findChild<QListView *>();
        QVERIFY(view && view->isVisible());
        const int width = view->viewport()->width();
        for (int row = 0; row < 2; ++row) {
            const QRect r = view->visualRect(view->model()->index(row, 0));
            // Each row's box must end inside the viewport, and its height must be the set row
            // height.
            QVERIFY2(r.right() < width,
                     qPrintable(QStringLiteral("row %1 ends at %2 of %3").arg(row).arg(r.right()).arg(width)));
            QCOMPARE(r.height(), 33);
        }
        // A wider list shows more of the row.
        list.resize(600, 330);
        // QTRY_VERIFY waits for the layout to catch up after the resize. The long row is at index
        // 1 when the short one came first, and at index 0 otherwise.
        QTRY_VERIFY(view->visualRect(view->model()->index(firstIsShort ? 1 : 0, 0)).width() > width);
    }

    void subItemsAndHeaders()
    {
        ListView list;
        list.setView(ListView::View::Report);
        list.setColumnHeaders({"Game", "Company", "Date", "Kind", "Author", "Info"});
        QCOMPARE(list.addItem("Tetris"), 1);
        const QStringList subs{"Nintendo", "1989", "Puzzle", "me", "classic"};
        // Sub-item columns start at 1, after the main text in column 0, so subs land in columns 1
        // to 5 and column 9 stays empty.
        for (int i = 0; i < subs.size(); ++i)
            list.setSubItem(1, i + 1, subs.at(i));
        for (int i = 0; i < subs.size(); ++i)
            QCOMPARE(list.subItem(1, i + 1), subs.at(i));
        QCOMPARE(list.subItem(1, 9), QString());
        QCOMPARE(list.columnHeaders().size(), 6);
        auto *tree = list.findChild<QTreeView *>();
        QCOMPARE(tree->model()->headerData(1, Qt::Horizontal).toString(), QString("Company"));
        // Model column 5 is the last sub-item, "classic".
        QCOMPARE(tree->model()->data(tree->model()->index(0, 5)).toString(), QString("classic"));
    }

    void rowWithSubItemsInOneStep()
    {
        ListView list;
        list.setView(ListView::View::Report);
        list.setImageList(&m_images);
        list.setColumnHeaders({"Game", "Company", "Date"});
        // The list fills columns 1, 2 and 3 in order.
        QCOMPARE(list.addItem("Tetris", ImageRef("gb"), {"Nintendo", "1989", "USER"}), 1);
        // An icon key missing from the image list refuses the whole row, so the count stays at 2.
        QCOMPARE(list.addItem("Zelda", ImageRef("nope"), {"x"}), 0);
        QCOMPARE(list.addItem("Golden Sun", ImageRef(), {}), 2);
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.subItem(1, 2), QString("1989"));
        QCOMPARE(list.subItem(1, 3), QString("USER"));
        QCOMPARE(list.subItem(2, 1), QString());
        auto *tree = list.findChild<QTreeView *>();
        const QModelIndex head = tree->model()->index(0, 0);
        QCOMPARE(tree->model()->data(head, Qt::DecorationRole).value<QPixmap>().toImage(),
                 m_images.picture(2).toImage());
        QCOMPARE(tree->model()->headerData(0, Qt::Horizontal).toString(), QString("Game"));
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<int>("row");
        // The rows are Alleyway 1, Tetris 2, Tetris DX 3, Zelda 4. A partial find returns the
        // first row whose text begins with the search text, with letter case ignored. A whole-text
        // find needs an exact match, so "Tetris" gives 2, not 3. An empty prefix matches every
        // row, so it returns row 1.
        QTest::newRow("prefix gives the first") << "Tet" << true << 2;
        QTest::newRow("letter case aside") << "tetris d" << true << 3;
        QTest::newRow("no row begins so") << "etris" << true << 0;
        QTest::newRow("whole text") << "Tetris" << false << 2;
        QTest::newRow("whole text, no match") << "Tet" << false << 0;
        QTest::newRow("empty matches the top") << "" << true << 1;
    }

    void find()
    {
        QFETCH(QString, text);
        QFETCH(bool, partial);
        QFETCH(int, row);
        ListView list;
        for (const char *t : {"Alleyway", "Tetris", "Tetris DX", "Zelda"})
            list.addItem(QString::fromLatin1(t));
        QCOMPARE(list.findItem(text, partial), row);
        // Using a find that gave none fails.
        QCOMPARE(list.markSelected(list.findItem("Mario")), false);
    }

    void selectionAndClicks()
    {
        ListView list;
        list.setView(ListView::View::Report);
        list.setImageList(&m_images);
        list.setRowHeight(33);
        for (const char *t : {"Alleyway", "Tetris", "Zelda"})
            list.addItem(QString::fromLatin1(t), QString(), ImageRef(), "gb");
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        QList<int> clicks;
        int doubles = 0;
        connect(&list, &ListView::Click, this, [&] { clicks << list.selectedRow(); });
        connect(&list, &ListView::DblClick, this, [&] { ++doubles; });

        // Nothing is selected yet, so selectedRow reports 0. Marking from code sets the row
        // without raising Click, and marking row 4 of 3 fails and keeps row 3.
        QCOMPARE(list.selectedRow(), 0);
        QVERIFY(list.markSelected(3));
        QCOMPARE(list.selectedRow(), 3);
        QVERIFY(clicks.isEmpty());
        QVERIFY(!list.markSelected(4));
        QCOMPARE(list.selectedRow(), 3);

        // The user's click selects the row under the pointer before Click runs.
        auto *tree = list.findChild<QTreeView *>();
        const QRect second = tree->visualRect(tree->model()->index(1, 0));
        QCOMPARE(second.height(), 33);
        // Model index 1 is Tetris, row 2. The Click handler reads selectedRow, so the list must
        // already have moved the selection there.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(clicks, QList<int>{2});
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(doubles, 1);

        // After clear there are no rows and nothing selected, and even a partial find returns 0.
        list.clear();
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.selectedRow(), 0);
        QCOMPARE(list.findItem("Tet"), 0);
    }

    void keyboardMovesRaiseSelectionChanged()
    {
        ListView list;
        list.setView(ListView::View::SmallIcon);
        for (const char *t : {"Alleyway", "Tetris", "Zelda"})
            list.addItem(QString::fromLatin1(t));
        list.resize(200, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QList<int> changes;
        connect(&list, &ListView::SelectionChanged, this, [&] { changes << list.selectedRow(); });
        // Unlike Click, SelectionChanged also fires for a row marked from code, so the list starts
        // with 1 before Down adds 2.
        QVERIFY(list.markSelected(1));
        auto *view = list.findChild<QListView *>();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(changes, (QList<int>{1, 2}));
        QCOMPARE(list.selectedRow(), 2);
    }

    void everyChangeOfTheMarkedRowRaisesClick_data() { bothViews(); }

    void everyChangeOfTheMarkedRowRaisesClick()
    {
        QFETCH(int, view);
        ListView list;
        list.setView(ListView::View(view));
        for (const char *t : {"A", "B", "C", "D", "E", "F"})
            list.addItem(QString::fromLatin1(t));
        list.resize(300, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QAbstractItemView *v = rowsView(&list);
        QVERIFY(v);
        // Converts a 1-based list row to the centre of its 0-based model index.
        const auto centre = [v](int row) { return v->visualRect(v->model()->index(row - 1, 0)).center(); };

        QList<int> clicks;
        connect(&list, &ListView::Click, this, [&] { clicks << list.selectedRow(); });

        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, centre(2));
        QCOMPARE(clicks, QList<int>({2}));
        // Every key that moves the selection raises Click. End goes to row 6 and Home to row 1.
        QTest::keyClick(v, Qt::Key_Down);
        QCOMPARE(clicks, QList<int>({2, 3}));
        QTest::keyClick(v, Qt::Key_End);
        QCOMPARE(clicks, QList<int>({2, 3, 6}));
        QTest::keyClick(v, Qt::Key_Home);
        QCOMPARE(clicks, QList<int>({2, 3, 6, 1}));
        // How far PageDown moves depends on how many rows fit, so the test checks only that the
        // selection moved past 1 and that Click reported it.
        QTest::keyClick(v, Qt::Key_PageDown);
        QCOMPARE(clicks.size(), 5);
        QCOMPARE(clicks.last(), list.selectedRow());
        QVERIFY(list.selectedRow() > 1);

        // A press dragged over other rows.
        clicks.clear();
        QTest::mousePress(v->viewport(), Qt::LeftButton, {}, centre(2));
        // The move carries the left button as held, so the view treats it as a drag from row 2 to
        // row 4.
        QMouseEvent drag(QEvent::MouseMove, centre(4), v->viewport()->mapToGlobal(centre(4)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v->viewport(), &drag);
        QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, centre(4));
        QCOMPARE(list.selectedRow(), 4);
        QCOMPARE(clicks.last(), 4);

        // A click on the marked row raises one Click; the program's marking raises none.
        clicks.clear();
        // Clicking the row already marked still raises one Click. markSelected and clear then add
        // none.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, centre(4));
        QCOMPARE(clicks, QList<int>({4}));
        QVERIFY(list.markSelected(5));
        list.clear();
        QCOMPARE(clicks, QList<int>({4}));
    }

    // Rows added in one step are the rows addItem adds one by one, a missing icon left out.
    void rowsInOneStepMatchRowsOneByOne()
    {
        // Zelda's "nope" is no key in m_images and Kirby has no icon. The one-by-one list adds
        // Zelda again without an icon when the first add is refused, which is what addItems must
        // match.
        const QList<std::pair<QString, ImageRef>> rows = {
            {"Tetris", ImageRef("gb")}, {"Zelda", ImageRef("nope")}, {"Kirby", ImageRef()}, {"Metroid", ImageRef(1)}};
        ListView one, all;
        for (ListView *list : {&one, &all}) {
            list->setImageList(&m_images);
            QCOMPARE(list->addItem("Alleyway", "k1", "gba", "gba"), 1);
        }
        for (const auto &[text, icon] : rows) {
            if (one.addItem(text, QString(), ImageRef(), icon) == 0)
                one.addItem(text);
        }
        // 2 is the number given to the first new row, after Alleyway at 1.
        QCOMPARE(all.addItems(rows), 2);
        QCOMPARE(all.count(), one.count());
        // Report and Icon cover both the small and the large icon as decoration.
        for (const auto view : {ListView::View::Report, ListView::View::Icon}) {
            one.setView(view);
            all.setView(view);
            const QAbstractItemModel *a = one.findChild<QTreeView *>()->model();
            const QAbstractItemModel *b = all.findChild<QTreeView *>()->model();
            for (int r = 0; r < a->rowCount(); ++r) {
                QCOMPARE(b->index(r, 0).data(), a->index(r, 0).data());
                QCOMPARE(b->index(r, 0).flags(), a->index(r, 0).flags());
                QCOMPARE(b->index(r, 0).data(Qt::DecorationRole).value<QPixmap>().toImage(),
                         a->index(r, 0).data(Qt::DecorationRole).value<QPixmap>().toImage());
                QCOMPARE(all.key(r + 1), one.key(r + 1));
                QCOMPARE(all.iconKey(r + 1), one.iconKey(r + 1));
            }
        }
        // An empty batch adds nothing. Once owner rows are set, the list refuses batches too.
        QCOMPARE(all.addItems({}), 0);
        RecordRows owners;
        all.setRows(&owners);
        QCOMPARE(all.addItems(rows), 0);
    }

    void ownersRowsShowAndSelectAsAddedRows_data() { bothViews(); }

    void ownersRowsShowAndSelectAsAddedRows()
    {
        QFETCH(int, view);
        RecordRows rows;
        // "GBA" still finds the picture stored as "gba"; Zelda's empty key means no icon.
        rows.records = {{"Alleyway", "gb", "1989"}, {"Tetris", "GBA", "1989"}, {"Zelda", "", "1993"}};
        ListView list;
        list.setRows(&rows);
        list.setView(ListView::View(view));
        list.setImageList(&m_images);
        list.setColumnHeaders({"Game", "Year"});
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        QCOMPARE(rowTexts(&list), (QStringList{"Alleyway", "Tetris", "Zelda"}));
        QCOMPARE(list.subItem(3, 1), QStringLiteral("1993"));
        QCOMPARE(list.subItem(3, 2), QString());
        // Row 4 is past the three records, so its sub-item is empty.
        QCOMPARE(list.subItem(4, 1), QString());
        QCOMPARE(list.iconKey(2), QStringLiteral("gba"));
        QCOMPARE(list.iconKey(3), QString());
        QCOMPARE(list.key(2), QStringLiteral("r1"));
        // Key lookup ignores case, so "R2" finds rowKey(2), which is list row 3.
        QCOMPARE(list.rowOfKey("R2"), 3);
        QCOMPARE(list.findItem("tet"), 2);
        QCOMPARE(rowIcon(&list, 1), listImage(&m_images, "gb"));
        QVERIFY(rowIcon(&list, 3).isNull());
        QCOMPARE(list.findChild<QTreeView *>()->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Year"));
        // The owner alone changes its rows.
        QCOMPARE(list.addItem("Other"), 0);
        QCOMPARE(list.addItem("Other", ImageRef(), {"x"}), 0);
        QVERIFY(!list.removeItem(1));
        QCOMPARE(list.count(), 3);

        QList<int> clicks, changes;
        connect(&list, &ListView::Click, this, [&] { clicks << list.selectedRow(); });
        connect(&list, &ListView::SelectionChanged, this, [&] { changes << list.selectedRow(); });
        // Code marking raises SelectionChanged but not Click; the user's click and the Up key
        // raise both.
        QVERIFY(list.markSelected(3));
        QVERIFY(!list.markSelected(4));
        QVERIFY(clicks.isEmpty());
        clickRow(&list, 2);
        QCOMPARE(clicks, QList<int>{2});
        QTest::keyClick(rowsView(&list), Qt::Key_Up);
        QCOMPARE(clicks, (QList<int>{2, 1}));
        QCOMPARE(changes, (QList<int>{3, 2, 1}));

        // clear drops the selection. The owner's reset then shows the new rows without selecting
        // any of them or raising Click.
        list.clear();
        QCOMPARE(list.selectedRow(), 0);
        rows.replace({{"Mario", "gb", "1989"}});
        QCOMPARE(rowTexts(&list), QStringList{"Mario"});
        QCOMPARE(list.selectedRow(), 0);
        QCOMPARE(clicks, (QList<int>{2, 1}));
    }

    void rowWithoutIconKeepsTheTextColumn_data() { bothViews(); }

    void rowWithoutIconKeepsTheTextColumn()
    {
        QFETCH(int, view);
        ListView list;
        list.setView(ListView::View(view));
        // An icon of the list's own background: only the texts show.
        ImageList blank;
        QPixmap plain(32, 32);
        // An icon painted in the list's Base colour is invisible, so only text is dark in the
        // grab.
        plain.fill(list.palette().color(QPalette::Base));
        blank.add(plain, "plain");
        list.setImageList(&blank);
        list.addItem("Mario", QString(), "plain", "plain");
        list.addItem("Mario");
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QAbstractItemView *v = rowsView(&list);
        QVERIFY(v);
        const QImage shot = v->viewport()->grab().toImage();
        // Scans a row's box column by column and returns the x of the first dark pixel, or -1 if
        // none.
        const auto textStart = [&](int row) {
            const QRect r = v->visualRect(v->model()->index(row - 1, 0));
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    if (qGray(shot.pixel(x, y)) < 100) // the dark text, not the row's shading
                        return x;
            return -1;
        };
        // Row 1 has the invisible icon and row 2 has none. Both texts must start at the same x, at
        // least one 32-pixel icon width in.
        QVERIFY(textStart(1) >= 32);
        QCOMPARE(textStart(2), textStart(1));
    }

    // A list laid out taller than Qt lets a widget be still pages to its end
    // and draws its last rows there, by its top and by the End key.
    void tallerThanAWidgetPagesToItsEnd()
    {
        constexpr int RowHeight = 33, Clip = 10 * RowHeight;
        // QWIDGETSIZE_MAX is 16777215, so rows = 508400 + 1000 = 509400 and the laid-out height is
        // 33 × 509400 = 16810200, past the widget limit.
        const int rows = QWIDGETSIZE_MAX / RowHeight + 1000;
        CountedRows model(rows);
        QWidget clip;
        clip.resize(232, Clip);
        QPalette dark = clip.palette();
        // The black background makes textPixels count only the text.
        dark.setColor(QPalette::Window, Qt::black);
        clip.setPalette(dark);
        clip.setAutoFillBackground(true);
        ListView list(&clip);
        list.setRows(&model);
        list.showOnSkin();
        list.setRowHeight(RowHeight);
        list.setGeometry(0, 1, 232, Clip);
        // The laid-out height is kept in full even though the widget's own height stays within
        // QWIDGETSIZE_MAX.
        list.setLaidOutHeight(RowHeight * rows);
        clip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clip));
        QCOMPARE(list.laidOutHeight(), RowHeight * rows);
        QVERIFY(list.height() <= QWIDGETSIZE_MAX);
        QCOMPARE(list.top(), 1);

        QAbstractItemView *view = rowsView(&list);
        // The page of ten that holds a row, placed as the main window pages.
        const auto pageOf = [&](int row) { return 1 - Clip * ((row - 1) / 10); };
        const auto shownAt = [&](int row) {
            return QRect(view->viewport()->mapTo(&clip, rowRect(&list, row).topLeft()), rowRect(&list, row).size());
        };
        const auto drawnInClip = [&](int row) {
            const QRect r = shownAt(row);
            return r.top() >= 0 && r.top() < Clip && textPixels(&clip, r & clip.rect()) > 0;
        };
        list.setTop(pageOf(rows));
        QCOMPARE(list.top(), pageOf(rows));
        QVERIFY2(drawnInClip(rows), qPrintable(QString::number(shownAt(rows).top())));
        // The last page holds the last rows from the top of the clip box.
        QCOMPARE(shownAt(rows - (rows - 1) % 10).top(), 1);
        // A page up shows the ten rows before, each where the main window's paging puts it.
        list.setTop(list.top() + Clip);
        // Raising the top by one page shows the previous ten rows; first is 509390 − 9 = 509381,
        // which must sit at y = 1.
        const int first = (rows - 1) / 10 * 10 - 9;
        QCOMPARE(shownAt(first).top(), 1);
        QVERIFY(drawnInClip(first));
        QVERIFY(drawnInClip(first + 9));
        // Keys, the wheel and Qt's own scrolling leave the rows where the top puts them.
        list.setTop(1);
        clickRow(&list, 3);
        // The handler re-pages on every selection change, as the main window does, so End must
        // land on the last page.
        connect(&list, &ListView::SelectionChanged, &list, [&] { list.setTop(pageOf(list.selectedRow())); });
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(list.selectedRow(), rows);
        QVERIFY(drawnInClip(rows));
        // One notch down of the wheel must not move the rows away from where the top puts them.
        QWheelEvent wheel(QPointF(10, 10), view->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &wheel);
        QVERIFY(drawnInClip(rows));
        QTest::keyClick(view, Qt::Key_Home);
        // Home selects row 1, and the handler sets the top back to pageOf(1) = 1.
        QCOMPARE(list.top(), 1);
        QCOMPARE(shownAt(1).top(), 1);
        QVERIFY(drawnInClip(1));
    }

    void mouseMoveReportsListPixels()
    {
        ListView list;
        list.setView(ListView::View::List);
        list.addItem("Tetris");
        list.resize(200, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QList<QPoint> moves;
        connect(&list, &ListView::MouseMove, this,
                [&](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint p) { moves << p; });
        auto *view = list.findChild<QListView *>();
        const QPoint at(10, 12);
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
        QCOMPARE(moves.size(), 1);
        // The MouseMove signal reports the point in the list's own coordinates, mapped from the
        // viewport's.
        QCOMPARE(moves.last(), view->viewport()->mapTo(&list, at));
    }
};

KESTRIX_TEST_MAIN(ListViewTest)
#include "tst_listview.moc"
