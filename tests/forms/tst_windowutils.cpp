/*
 * Checks the window helpers in WindowUtils: shaping a window from a picture, converting twips to
 * pixels, toggling stay-on-top, opening web addresses, the ROM copy dialog and copy, and the
 * fatal-error path. Pictures are built from rows of letters, and the expected region is built from
 * plain rectangles. File dialogs, message boxes, the opener and the program's end are replaced by
 * hooks or recorders, so each case reads back what was asked or shown. The copy cases work in a
 * temporary folder and compare file bytes and inodes. Cases that need a bind mount or a file-size
 * limit are handed to a child process marked by ChildVar.
 */
#include "TestSupport.h"

#include "core/Lang.h"
#include "core/Program.h"
#include "forms/WindowUtils.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Opener.h"

#include <QDir>
#include <QFile>
#include <QWidget>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Lets QList<QRect> be used as a QTest data column type in shapeRegion_data.
Q_DECLARE_METATYPE(QList<QRect>)

namespace
{

// Rows of a picture: '.' the colour of the corner, 'S' the stop colour,
// other letters other colours.
QImage picture(const QStringList &rows)
{
    // The width comes from the first row, so every row is expected to be as long as the first.
    QImage img(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < rows.at(y).size(); ++x) {
            const QChar c = rows.at(y).at(x);
            // Any other letter becomes a red value equal to its code, so 'A' gives (65, 10, 20)
            // and different letters give different colours.
            QRgb rgb = c == u'.' ? qRgb(255, 0, 255) : c == u'S' ? qRgb(1, 2, 3) : qRgb(c.unicode(), 10, 20);
            img.setPixel(x, y, rgb);
        }
    }
    return img;
}

// Joins the expected rectangles so they can be compared with the region under test, which may
// split them differently.
QRegion regionOf(const QList<QRect> &rects)
{
    QRegion r;
    for (const QRect &rect : rects)
        r += rect;
    return r;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as the marker "<missing>", so the copy cases can tell an
    // absent target from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Succeeds only when the file opens and every byte is written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Set in the children that copy under a file-size limit.
constexpr char ChildVar[] = "KESTRIX_WINDOWUTILS_CHILD";

// The inode of a file: a file replaced by another of the same bytes has a new one.
ino_t inodeOf(const QString &path)
{
    struct stat st {
    };
    // Returns 0 when stat fails, so two missing paths compare equal; the copy cases only compare
    // inodes when the source exists.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

class WindowUtilsTest : public QObject
{
    Q_OBJECT

private slots:
    void shapeRegion_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("stopIsCorner");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QList<QRect>>("expected");
        // An invalid size here means no area is passed, and the rows expect the picture's own size
        // to be used.
        const QSize own;
        QTest::newRow("shape inside clear border")
            << QStringList{"....", ".AA.", ".A.."} << false << own << QList<QRect>{{1, 1, 2, 1}, {1, 2, 1, 1}};
        QTest::newRow("opaque up to the right edge")
            << QStringList{"..AB"} << false << own << QList<QRect>{{2, 0, 2, 1}};
        QTest::newRow("two runs in a row")
            << QStringList{".A.B."} << false << own << QList<QRect>{{1, 0, 1, 1}, {3, 0, 1, 1}};
        // In row 0, the 'S' at x=2 ends the row, so the 'A' at x=4 is never reached. Row 1 starts
        // with 'S', so it gives nothing, even though opaque pixels follow.
        QTest::newRow("stop pixel ends the row")
            << QStringList{".AS.A", "S.AAA"} << false << own << QList<QRect>{{1, 0, 1, 1}};
        QTest::newRow("all clear") << QStringList{"...", "..."} << false << own << QList<QRect>{};
        // Here the stop colour is the corner colour. Row 0 starts with '.', so it ends at once,
        // and row 1 gives only its first run, x 0 to 1.
        QTest::newRow("stop equals the corner: first clear pixel ends the row")
            << QStringList{".AA.A", "AA.AA"} << true << own << QList<QRect>{{0, 1, 2, 1}};
        // The rectangles stay within the 3×2 picture even though the area is 5×4.
        QTest::newRow("window larger than picture")
            << QStringList{".AA", "A.."} << false << QSize(5, 4) << QList<QRect>{{1, 0, 2, 1}, {0, 1, 1, 1}};
        // An area of 3×1 cuts off the fourth column and the whole second row.
        QTest::newRow("window smaller than picture")
            << QStringList{".AAA", "AAAA"} << false << QSize(3, 1) << QList<QRect>{{1, 0, 2, 1}};
    }

    void shapeRegion()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, stopIsCorner);
        QFETCH(QSize, area);
        QFETCH(QList<QRect>, expected);
        const QRgb stop = stopIsCorner ? qRgb(255, 0, 255) : qRgb(1, 2, 3);
        // The stop colour follows the row's flag: the corner colour, or the colour 'S' stands for.
        QCOMPARE(WindowUtils::shapeRegion(picture(rows), stop, area), regionOf(expected));
    }

    void shapeFormMasksTheWindow()
    {
        QWidget w;
        w.resize(4, 3);
        QPalette pal = w.palette();
        pal.setColor(w.backgroundRole(), QColor(1, 2, 3));
        w.setPalette(pal);

        // An empty picture leaves the widget without a mask.
        ShapeForm(&w, QImage());
        QVERIFY(w.mask().isEmpty());

        // The widget's background colour matches the picture's 'S', so ShapeForm stops each row at
        // 'S' as shapeRegion does. Row 1 keeps only x=1, and row 2 keeps x 1 to 3.
        ShapeForm(&w, picture({"....", ".AS.", ".AAA"}));
        QCOMPARE(w.mask(), regionOf({{1, 1, 1, 1}, {1, 2, 3, 1}}));
    }

    // The rows match 15 twips per pixel, rounded to the nearest: 1005/15 = 67, 22/15 ≈ 1.47 gives
    // 1, 23/15 ≈ 1.53 gives 2, and the sign is kept.
    void twips_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("1005") << 1005 << 67;
        QTest::newRow("300") << 300 << 20;
        QTest::newRow("down") << 22 << 1;
        QTest::newRow("up") << 23 << 2;
        QTest::newRow("negative") << -1005 << -67;
    }

    void twips()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(WindowUtils::twipsToPixels(twips), pixels);
    }

    void setOnTopKeepsPlaceAndSize()
    {
        QWidget w;
        w.setWindowFlag(Qt::FramelessWindowHint);
        // Sizing through twipsToPixels makes the window 67×20, which the size checks below repeat.
        w.resize(WindowUtils::twipsToPixels(1005), WindowUtils::twipsToPixels(300));
        w.move(120, 80);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint place = w.pos();
        QCOMPARE(w.size(), QSize(67, 20));

        // Passing false turns the stay-on-top flag on. Changing window flags in Qt hides a shown
        // widget, so the checks below require SetOnTop to show it again at the same place and
        // size.
        SetOnTop(&w, false);
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible());
        QCOMPARE(w.pos(), place);
        QCOMPARE(w.size(), QSize(67, 20));

        // Passing true clears the flag.
        SetOnTop(&w, true);
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible());
        QCOMPARE(w.pos(), place);
        QCOMPARE(w.size(), QSize(67, 20));

        // A hidden window stays hidden.
        w.hide();
        // The flag is still applied, but the window must not be shown by the call.
        SetOnTop(&w, false);
        QVERIFY(!w.isVisible());
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // Six addresses are tried. Only the two http ones and the https one reach the opener, blanks,
    // '%' and '|' included. The file address, the bare path and the javascript one are each
    // refused with a message box.
    void openInBrowserGoesThroughTheOpener()
    {
        OpenerRecorder opener;
        MsgBoxRecorder boxes;
        OpenInBrowser("http://127.0.0.1/page");
        OpenInBrowser("file:///etc/passwd");
        OpenInBrowser("/usr/bin/xterm");
        // A game name with a blank in a search address is still a web address.
        OpenInBrowser("http://127.0.0.1/search?q=Tetris DX");
        OpenInBrowser("https://127.0.0.1/links/100% free|games");
        OpenInBrowser("javascript:alert(1)");
        QCOMPARE(opener.opened, (QStringList{"http://127.0.0.1/page", "http://127.0.0.1/search?q=Tetris DX",
                                             "https://127.0.0.1/links/100% free|games"}));
        // One box for each of the three refused addresses.
        QCOMPARE(boxes.shown.size(), 3);
    }

    void copyRomFilterIndex_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("index");
        QTest::newRow("GAME.GB in capitals") << "GAME.GB" << 1 << 4;
        // Only the word after the first dot counts, so "x.gbc.zip" is sorted as gbc (3), not as
        // zip (5).
        QTest::newRow("first type word counts") << "x.gbc.zip" << 1 << 3;
        QTest::newRow("zip") << "a.zip" << 1 << 5;
        QTest::newRow("gba") << "a.gba" << 5 << 2;
        QTest::newRow("bin") << "a.bin" << 1 << 2;
        QTest::newRow("agb") << "a.agb" << 1 << 2;
        QTest::newRow("cgb") << "a.cgb" << 1 << 3;
        // A name with an unknown type word, or with no dot, gets back the index that was passed
        // in.
        QTest::newRow("unknown keeps it") << "notes.txt" << 3 << 3;
        QTest::newRow("no dot keeps it") << "game" << 5 << 5;
    }

    void copyRomFilterIndex()
    {
        QFETCH(QString, name);
        QFETCH(int, current);
        QFETCH(int, index);
        QCOMPARE(WindowUtils::copyRomFilterIndex(name, current), index);
    }

    void copyRomAsksWithTitleFiltersAndIndex()
    {
        TestHome home;
        // A language file holding only the copyrom key, so the dialog title can be checked against
        // known text.
        const QString lang = home.writeFile("data/lang/test.kxl", "[MainMenu]\r\ncopyrom=Copy ROM\r\n");
        Program::LangFilePath = lang;
        // The prefix is set again after the language file changes, since the title is built from
        // it.
        Program::TitlePrefix = Program::titlePrefixText();
        const QString src = home.writeFile("roms/a.zip", "zipdata");

        QList<FileDialogs::Request> asked;
        FileDialogs::setHook([&asked](FileDialogs::Request &r) {
            // The request is copied before the hook changes it, so asked holds the filter index
            // CopyROM passed, not the one the hook leaves.
            asked << r;
            r.filterIndex = 2; // the user switches filter, then cancels
            return QString();
        });
        // The first call is a zip, so it asks with filter index 5. The second call is an unknown
        // type, so it must reuse the 2 the hook left on the first request.
        CopyROM(src, "a.zip");
        CopyROM(src, "readme.txt");
        // Puts back the default hook, so later tests are not answered by this lambda capturing a
        // local list.
        TestSupport::cancelFileDialogsByDefault();

        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].kind, FileDialogs::Kind::Save);
        QCOMPARE(asked[0].title, Program::titlePrefixText() + "Copy ROM");
        QCOMPARE(asked[0].fileName, QString("a.zip"));
        QCOMPARE(asked[0].filters, WindowUtils::copyRomFilters());
        QCOMPARE(asked[0].filters.size(), 5);
        QCOMPARE(asked[0].filters.first(), QString("Todos los formatos (*.gb *.gba *.gbc *.cgb *.agb *.bin *.zip)"));
        QCOMPARE(asked[0].filterIndex, 5);
        // An unknown type word keeps the filter the user left the dialog with.
        QCOMPARE(asked[1].filterIndex, 2);
    }

    void copyRomCopies_data()
    {
        QTest::addColumn<QString>("answer"); // relative to the folder; "=" for the source itself
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("sourceExists");
        QTest::addColumn<QByteArray>("targetAfter");
        QTest::addColumn<int>("messages");
        // The messages column counts the boxes shown. targetAfter is what the target path holds
        // afterwards, or "<missing>" when nothing is there.
        QTest::newRow("new file") << "out/copy.gb" << false << true << QByteArray("ROMDATA") << 0;
        QTest::newRow("existing file replaced") << "out/copy.gb" << true << true << QByteArray("ROMDATA") << 0;
        // The rows that name the source itself, by its own path, another spelling, a hard link or
        // a bind mount, must leave it byte-for-byte and inode-for-inode as it was.
        QTest::newRow("source itself") << "=" << true << true << QByteArray("ROMDATA") << 0;
        QTest::newRow("source by another spelling")
            << "roms/../roms/./game.gb" << true << true << QByteArray("ROMDATA") << 0;
        QTest::newRow("source by a hard link") << "out/hard.gb" << true << true << QByteArray("ROMDATA") << 0;
        QTest::newRow("source through a second mount")
            << "second/game.gb" << true << true << QByteArray("ROMDATA") << 0;
        // An empty or all-blank answer counts as cancel: no file is written and no box is shown.
        QTest::newRow("cancel") << "" << false << true << QByteArray("<missing>") << 0;
        QTest::newRow("single blank") << " " << false << true << QByteArray("<missing>") << 0;
        // A failed copy shows one box and must leave an existing target untouched.
        QTest::newRow("missing source keeps the target") << "out/copy.gb" << true << false << QByteArray("OLD") << 1;
        QTest::newRow("folder does not exist") << "nowhere/copy.gb" << false << true << QByteArray("<missing>") << 1;
    }

    void copyRomCopies()
    {
        QFETCH(QString, answer);
        QFETCH(bool, targetExists);
        QFETCH(bool, sourceExists);
        QFETCH(QByteArray, targetAfter);
        QFETCH(int, messages);

        // Bind-mount rows are run again in a child marked by ChildVar. When handedToMountChild
        // reports that the row was handed on, this run stops here.
        if (answer.startsWith("second/") && TestSupport::handedToMountChild(ChildVar))
            return;

        QTemporaryDir dir;
        QDir().mkpath(dir.path() + "/roms");
        QDir().mkpath(dir.path() + "/out");
        const QString src = dir.path() + "/roms/game.gb";
        if (sourceExists)
            QVERIFY(writeBytes(src, "ROMDATA"));
        if (answer == "out/hard.gb")
            QVERIFY(::link(QFile::encodeName(src).constData(), QFile::encodeName(dir.path() + "/out/hard.gb")) == 0);
        if (answer.startsWith("second/")) {
            QVERIFY(QDir().mkpath(dir.path() + "/second"));
            // Bind-mounts roms at second, so second/game.gb is the source under another path.
            // Where mounting is not allowed, the row is skipped.
            if (mount(QFile::encodeName(dir.path() + "/roms").constData(),
                      QFile::encodeName(dir.path() + "/second").constData(), nullptr, MS_BIND, nullptr) != 0)
                QSKIP("no bind mount could be made here");
        }
        QString target;
        if (answer == "=")
            target = src;
        else if (!answer.trimmed().isEmpty())
            target = dir.path() + u'/' + answer;
        // Only a target that is not already there gets "OLD". The source-itself rows already
        // exist, so their bytes stay "ROMDATA".
        if (targetExists && !QFile::exists(target))
            QVERIFY(writeBytes(target, "OLD"));
        // The source reached by another path: nothing may be written, not even the same bytes.
        const ino_t sourceInode = inodeOf(src);
        // A cancelled answer leaves target empty, and inodeOf then returns 0, which differs from a
        // real source inode.
        const bool targetIsSource = sourceExists && inodeOf(target) == sourceInode;

        // A blank answer is returned as is, so CopyROM itself must treat " " as a cancel.
        FileDialogs::setHook([&](FileDialogs::Request &) { return answer.trimmed().isEmpty() ? answer : target; });
        MsgBoxRecorder boxes;
        CopyROM(src, "game.gb");
        TestSupport::cancelFileDialogsByDefault();

        QCOMPARE(boxes.shown.size(), messages);
        // With no target, the likely output path is checked instead, and it must be missing.
        const QString check = target.isEmpty() ? dir.path() + "/out/copy.gb" : target;
        QCOMPARE(readAll(check), targetAfter);
        if (sourceExists)
            QCOMPARE(readAll(src), QByteArray("ROMDATA"));
        if (targetIsSource) {
            // An unchanged inode shows the source was neither deleted nor replaced by a new file
            // with the same bytes.
            QCOMPARE(inodeOf(src), sourceInode);
            QCOMPARE(inodeOf(target), sourceInode);
        }
        // No leftovers beside the target.
        QCOMPARE(QDir(dir.path() + "/out").entryList(QDir::Files | QDir::Hidden).size(),
                 int(QFile::exists(dir.path() + "/out/copy.gb")) + int(QFile::exists(dir.path() + "/out/hard.gb")));
        // The bind mount is detached so the temporary folder can be removed.
        if (answer.startsWith("second/"))
            umount2(QFile::encodeName(dir.path() + "/second").constData(), MNT_DETACH);
    }

    void copyRomStoppedPartWay_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<qint64>("limit");
        // The limit 3 << 19 is 1,572,864 bytes, half of the 3 << 20 (3,145,728-byte) ROM written
        // below. The third row stops the copy after 1000 bytes.
        QTest::newRow("new file, stopped in the second block") << false << qint64(3 << 19);
        QTest::newRow("existing file, stopped in the second block") << true << qint64(3 << 19);
        QTest::newRow("existing file, stopped in the first block") << true << qint64(1000);
    }

    // A file-size limit stops the copy part-way, as a full disk would.
    void copyRomStoppedPartWay()
    {
        // Outside the child, each row is run in a child process, so the file-size limit applies
        // only to that process.
        if (!qEnvironmentVariableIsSet(ChildVar)) {
            TestSupport::checkRowInChild(ChildVar);
            return;
        }
        QFETCH(bool, targetExists);
        QFETCH(qint64, limit);
        TestHome home;
        TestSupport::useLanguage("cat");
        QTemporaryDir dir;
        const QString src = dir.path() + "/game.gba";
        QByteArray rom(3 << 20, 'r');
        QVERIFY(writeBytes(src, rom));
        QDir().mkpath(dir.path() + "/out");
        const QString target = dir.path() + "/out/copy.gba";
        if (targetExists)
            QVERIFY(writeBytes(target, "OLD"));

        FileDialogs::setHook([&](FileDialogs::Request &) { return target; });
        MsgBoxRecorder boxes;
        {
            // The limit lasts only for this block. Under a POSIX file-size limit, writes past it
            // fail with EFBIG.
            FileSizeLimit fileSize(limit);
            CopyROM(src, "game.gba");
        }
        TestSupport::cancelFileDialogsByDefault();

        QCOMPARE(boxes.shown.size(), 1);
        const QString told = boxes.shown.first().text;
        // The one box must be the copyfailed text, filled with the target in native separators and
        // the system's text for EFBIG.
        QCOMPARE(told, LangText("MainMenu", "copyfailed")
                           .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(std::strerror(EFBIG))));
        QVERIFY2(told.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(told));
        // A copy stopped part-way must keep the old target, or leave none. The folder count shows
        // that no partial or temporary file stays behind.
        QCOMPARE(readAll(target), targetExists ? QByteArray("OLD") : QByteArray("<missing>"));
        QCOMPARE(QDir(dir.path() + "/out").entryList(QDir::Files | QDir::Hidden).size(), targetExists ? 1 : 0);
        QCOMPARE(readAll(src), rom);
    }

    void fatalErrorTellsOpensFaqAndEnds()
    {
        QStringList steps;
        // Each hook appends a step, so the order of the box, the opening and the end can be
        // checked. The box hook answers OK.
        MsgBox::setHook([&steps](const QString &text, int style, const QString &title) {
            steps << QString("box %1|%2|%3").arg(text).arg(style).arg(title);
            return int(MsgBox::AnswerOk);
        });
        Opener::setHook([&steps](const QString &url) {
            steps << "open " + url;
            return true;
        });
        // Replaces the program's end with a recorded step, so the test process keeps running. It
        // is cleared again right after the call.
        WindowUtils::setHook([&steps] { steps << "end"; });
        ReportFatalError();
        WindowUtils::setHook({});
        Opener::setHook({});
        TestSupport::answerMessageBoxesByDefault();

        // Exactly three steps, in order: the message, opening the FAQ page, then the end.
        QCOMPARE(steps.size(), 3);
        QCOMPARE(steps[0], QString::fromUtf8("box Kestrix ha encontrado un error y ser\xC3\xA1 cerrado. Ahora se "
                                             "abrir\xC3\xA1 el navegador y cargar\xC3\xA1 el FAQ de la p\xC3\xA1gina "
                                             "web de Kestrix.|16|ORVA Quenmarrow Kernel"));
        // The page opened is the FAQ path on the address returned by Program::productServer.
        QCOMPARE(steps[1], "open " + Program::productServer() + "/modules.php?name=FAQ");
        QCOMPARE(steps[2], QString("end"));
    }
};

KESTRIX_TEST_MAIN(WindowUtilsTest)
#include "tst_windowutils.moc"
