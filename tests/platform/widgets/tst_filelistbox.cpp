/*
 * Tests FileListBox, a folder listing filtered by a semicolon-separated wildcard pattern. Files
 * are made in temporary folders, with touch or, for raw byte names, touchRaw through open(2).
 * setPattern and setPath read the folder, and list, listCount, listIndex, fileName and filePath
 * read the result. setListIndex emits Click before returning. The tests cover sorting and
 * filtering, index rules, refresh, mouse clicks, non-regular files, the escaping of control
 * characters in rows, sharing a list between boxes, how often rows are measured, and names that
 * are not valid text.
 */
#include "SizeHintCounter.h"
#include "TestSupport.h"

#include "platform/widgets/FileListBox.h"

#include <QDir>
#include <QFile>
#include <QListWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const QString RomPattern = QStringLiteral("*.gb;*.gba;*.gbc;*.cgb;*.agb;*.zip");

void touch(const QString &path)
{
    QFile f(path);
    // Opening for writing creates an empty file; f closes it when it goes out of scope.
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// A file whose name is given as raw bytes, valid text or not.
void touchRaw(const QString &folder, const QByteArray &name)
{
    // encodeName plus the raw name bytes hands the bytes to the file system unchanged, which a
    // QString path could not do for invalid text.
    const int fd = ::open((QFile::encodeName(folder) + '/' + name).constData(), O_CREAT | O_WRONLY, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
}

} // namespace

class FileListBoxTest : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests and filled once in initTestCase.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Mixed case, a matching extension hidden behind .txt, a dot file, and below it a folder
        // with a matching name, so only five names should be listed.
        for (const char *name : {"b.gba", "A.gb", "c.ZIP", "a.gbc", "a.gb.txt", "notes.txt", ".hidden.gb", "GAME.GBA"})
            touch(m_dir.filePath(name));
        QVERIFY(QDir(m_dir.path()).mkdir("folder.gb"));
    }

    void listsMatchingFilesByName()
    {
        FileListBox box, twin;
        box.setPattern(RomPattern);
        twin.setPattern(RomPattern);
        QVERIFY(box.setPath(m_dir.path()));
        // A trailing slash must give the same list and a path stored without the slash.
        QVERIFY(twin.setPath(m_dir.path() + "/"));

        // Sorted by name with case ignored: A.gb before a.gbc, c.ZIP before GAME.GBA.
        const QStringList expected{"A.gb", "a.gbc", "b.gba", "c.ZIP", "GAME.GBA"};
        QStringList got, gotTwin;
        for (int i = 0; i < box.listCount(); ++i) {
            got << box.list(i);
            gotTwin << twin.list(i);
        }
        QCOMPARE(got, expected);
        QCOMPARE(gotTwin, expected);
        QCOMPARE(twin.path(), QDir::cleanPath(m_dir.path()));
        QVERIFY(!twin.path().endsWith(u'/'));
        // An index past the end gives an empty name, not a failure.
        QCOMPARE(box.list(box.listCount()), QString());
    }

    void patternMatching_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("match");
        QTest::newRow("capitals") << "*.gba"
                                  << "GAME.GBA" << true;
        QTest::newRow("longer extension") << "*.gb"
                                          << "x.gba" << false;
        QTest::newRow("second of a list") << RomPattern << "x.Zip" << true;
        QTest::newRow("none of a list") << RomPattern << "x.bin" << false;
        // Blanks after a semicolon are ignored, and matching ignores case.
        QTest::newRow("blank around") << "*.jpg; *.png"
                                      << "shot.PNG" << true;
        // *.* also matches a name with no dot.
        QTest::newRow("every file") << "*.*"
                                    << "README" << true;
        QTest::newRow("question mark") << "a?.gb"
                                       << "ab.gb" << true;
        QTest::newRow("empty pattern") << ""
                                       << "a.gb" << false;
    }

    void patternMatching()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(bool, match);
        QCOMPARE(FileListBox::matches(pattern, name), match);
    }

    void indexRules()
    {
        FileListBox box;
        box.setPattern(RomPattern);
        QVERIFY(box.setPath(m_dir.path()));
        // A fresh listing has no selection: index -1, empty name and path.
        QCOMPARE(box.listIndex(), -1);
        QCOMPARE(box.fileName(), QString());
        QCOMPARE(box.filePath(), QString());

        // The handler has run to its end before the setter returns.
        QStringList seen;
        connect(&box, &FileListBox::Click, this, [&] { seen << box.fileName(); });
        QVERIFY(box.setListIndex(2));
        QCOMPARE(seen, QStringList{"b.gba"});
        // filePath joins the cleaned folder path and the name with a single slash.
        QCOMPARE(box.filePath(), QDir::cleanPath(m_dir.path()) + "/b.gba");

        // Past the last entry (or below -1): refused, nothing changes, no handler.
        QVERIFY(!box.setListIndex(box.listCount()));
        QVERIFY(!box.setListIndex(-2));
        QCOMPARE(box.listIndex(), 2);
        QCOMPARE(seen.size(), 1);

        // The same index again runs the handler again.
        QVERIFY(box.setListIndex(2));
        QCOMPARE(seen.size(), 2);

        // -1 clears the selection, is accepted, and runs no handler.
        QVERIFY(box.setListIndex(-1));
        QCOMPARE(box.fileName(), QString());
        QCOMPARE(seen.size(), 2);

        QVERIFY(box.setListIndex(box.listCount() - 1));
        // GAME.GBA sorts last.
        QCOMPARE(seen.last(), QString("GAME.GBA"));
    }

    void folderChangesAndRefresh()
    {
        QTemporaryDir dir;
        touch(dir.filePath("one.gb"));
        FileListBox box;
        box.setPattern(RomPattern);
        QVERIFY(box.setPath(dir.path()));
        QVERIFY(box.setListIndex(0));

        // A missing folder fails and leaves the list alone.
        QVERIFY(!box.setPath(dir.filePath("missing")));
        QCOMPARE(box.path(), QDir::cleanPath(dir.path()));
        QCOMPARE(box.listCount(), 1);
        QCOMPARE(box.listIndex(), 0);

        // A new file shows only after the next refresh, which clears the selection.
        touch(dir.filePath("new.gba"));
        QCOMPARE(box.listCount(), 1);
        // After refresh, new.gba sorts before one.gb, so the old index 0 would name another file;
        // this is why the selection is cleared.
        box.refresh();
        QCOMPARE(box.listCount(), 2);
        QCOMPARE(box.list(1), QString("one.gb"));
        QCOMPARE(box.listIndex(), -1);

        // A new pattern reads the folder again.
        box.setPattern("*.gba");
        QCOMPARE(box.listCount(), 1);
        QCOMPARE(box.list(0), QString("new.gba"));
    }

    void userClickAndDoubleClick()
    {
        FileListBox box;
        box.setPattern(RomPattern);
        QVERIFY(box.setPath(m_dir.path()));
        box.resize(200, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto *view = box.findChild<QListWidget *>();
        QVERIFY(view);

        QStringList clicks;
        int doubles = 0;
        connect(&box, &FileListBox::Click, this, [&] { clicks << box.fileName(); });
        connect(&box, &FileListBox::DblClick, this, [&] { ++doubles; });
        // Row 1 is a.gbc in the sorted list.
        const QPoint at = view->visualItemRect(view->item(1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(clicks, QStringList{"a.gbc"});
        QCOMPARE(box.listIndex(), 1);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(doubles, 1);
    }

    // Only regular files, after following links: a FIFO or a device would
    // block whoever opens it.
    void listsRegularFilesOnly()
    {
        QTemporaryDir dir;
        touch(dir.filePath("plain.gb"));
        // A FIFO with a ROM name, then links to it, to /dev/zero, to the plain file and to
        // nothing.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe.gb")).constData(), 0644), 0);
        QVERIFY(QFile::link(dir.filePath("pipe.gb"), dir.filePath("to pipe.gba")));
        QVERIFY(QFile::link("/dev/zero", dir.filePath("zero.gbc")));
        QVERIFY(QFile::link(dir.filePath("plain.gb"), dir.filePath("to plain.gb")));
        QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath("dangling.gb")));
        FileListBox box;
        box.setPattern(RomPattern);
        QVERIFY(box.setPath(dir.path()));
        // Only the plain file and the link to it remain, and plain.gb sorts before to plain.gb.
        QCOMPARE(box.listCount(), 2);
        QCOMPARE(box.list(0), QString("plain.gb"));
        QCOMPARE(box.list(1), QString("to plain.gb"));
        // Skipped non-regular entries are not counted as unlisted.
        QCOMPARE(box.unlistedCount(), 0);
    }

    // Rows show a control in a name escaped; the box still gives the name itself.
    void namesWithControlsAreShownEscaped()
    {
        QTemporaryDir dir;
        // A C0 control, a C1 control and the formatting character U+202D, inside a name that
        // otherwise matches.
        const QString name = QStringLiteral("a") + QChar(0x01) + QChar(0x9B) + QChar(0x202D) + QStringLiteral("b.gb");
        touch(dir.filePath(name));
        FileListBox box;
        box.setPattern(RomPattern);
        QVERIFY(box.setPath(dir.path()));
        box.show();
        QCOMPARE(box.list(0), name);
        QVERIFY(box.setListIndex(0));
        QCOMPARE(box.filePath(), dir.filePath(name));
        const auto *view = box.findChild<QListWidget *>();
        QCOMPARE(view->item(0)->text(), QStringLiteral("a\\x01\\u009B\\u202Db.gb"));
    }

    // A second box takes the first one's names without reading the folder;
    // a hidden box fills its rows only when it is shown.
    void sharedListAgreesAndFillsWhenShown()
    {
        FileListBox first;
        first.setPattern(RomPattern);
        QVERIFY(first.setPath(m_dir.path()));
        FileListBox second;
        // shareList copies the path and names but not the selection.
        second.shareList(first);
        QCOMPARE(second.path(), first.path());
        QCOMPARE(second.listCount(), first.listCount());
        for (int i = 0; i < first.listCount(); ++i)
            QCOMPARE(second.list(i), first.list(i));
        QCOMPARE(second.listIndex(), -1);
        auto *view = second.findChild<QListWidget *>();
        // A hidden box has no rows yet.
        QCOMPARE(view->count(), 0);
        // Selected before showing; the row is made current once the rows are filled on show.
        QVERIFY(second.setListIndex(1));
        second.show();
        QCOMPARE(view->count(), first.listCount());
        QCOMPARE(view->currentRow(), 1);
    }

    // A folder of thousands of names opens without measuring each row.
    void longListsAreMeasuredOnce()
    {
        QTemporaryDir dir;
        for (int i = 0; i < 500; ++i)
            touch(dir.filePath(QStringLiteral("game %1.gba").arg(i)));
        FileListBox box;
        SizeHintCounter counter(box.findChild<QListWidget *>());
        box.resize(120, 200);
        box.setPattern(RomPattern);
        QVERIFY(box.setPath(dir.path()));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.listCount(), 500);
        // A bound far below the 500 rows shows that measuring does not grow with the number of
        // names.
        QVERIFY2(counter.count < 50, qPrintable(QString::number(counter.count)));
    }

    void countsNamesThatAreNoValidText()
    {
        ScratchDir dir;
        touch(dir.filePath("ok.gb"));
        // Names that are not valid text but have ROM extensions; only these two are counted as
        // unlisted.
        touchRaw(dir.path(), "bad\xff\xfe.gb");
        touchRaw(dir.path(), "bad\xff.GBA");
        touchRaw(dir.path(), "other\xff.txt");  // not a library file
        touchRaw(dir.path(), ".hidden\xff.gb"); // hidden, as ever
        // A folder with such a name and a matching extension is not counted, nor are the .txt and
        // hidden names above.
        QVERIFY(::mkdir((QFile::encodeName(dir.path()) + "/folder\xff.gb").constData(), 0755) == 0);
        FileListBox box;
        box.setPattern(RomPattern);
        QVERIFY(box.setPath(dir.path()));
        QCOMPARE(box.listCount(), 1);
        QCOMPARE(box.unlistedCount(), 2);

        QFile::remove(dir.filePath("ok.gb"));
        box.refresh();
        QCOMPARE(box.listCount(), 0);
        // The unlisted count is worked out again on refresh and stays 2 while the list becomes
        // empty.
        QCOMPARE(box.unlistedCount(), 2);
    }
};

KESTRIX_TEST_MAIN(FileListBoxTest)
#include "tst_filelistbox.moc"
