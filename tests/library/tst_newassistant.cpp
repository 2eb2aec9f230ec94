/*
 * Checks NewAssistant, the import wizard that the main window opens over an empty library. The
 * tests walk its pages with clicks (skinButton1 next, SkinButton2 exit, SkinButton3 back to the
 * choice, AddFile or AddDir, Browse, SkinButton5 delete sources, SkinButton6 keep them) and read
 * page(), Step() and dialogText(). File dialogs go through a hook that records each Request and
 * answers with m_folderAnswer or m_fileAnswer; an empty answer acts as a cancel. MsgBoxRecorder
 * catches message boxes. Checks cover the bytes and modes of copies in roms, which sources are
 * kept or deleted, the progress fill and the texts shown.
 */
#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/Lang.h"
#include "forms/WindowHub.h"
#include "library/MainFrm.h"
#include "library/NewAssistant.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/ListView.h"

#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <sys/mount.h>

namespace
{

QString assistantText(const char *key)
{
    return LangText("Assistant", key);
}

QString choiceText()
{
    // Page 2's text: f2, a blank line, then f3 and f4 each indented two spaces, with CRLF line
    // ends.
    return assistantText("f2") + "\r\n\r\n  " + assistantText("f3") + "\r\n  " + assistantText("f4");
}

QStringList files(const QString &folder)
{
    // Lists only files, hidden ones included, sorted by name; folders such as a blocking a.gb
    // folder never appear.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList mainRows()
{
    return rowTexts(MainFrm::existing()->ListView1());
}

// Name handed to TestSupport::handedToMountChild by the bind-mount test.
const char ChildVar[] = "KESTRIX_NEWASSISTANT_CHILD";
// Fill colour looked for on screen by paintedFill, after conversion by rgbOf.
constexpr quint32 ProgressFill = 0x00A56E3A;

// How far the progress fill reaches in what the window has painted to the screen.
int paintedFill(NewAssistant *a)
{
    QWidget *track = a->Pista();
    // One pixel row across the middle of the track, in the assistant's coordinates.
    const QPoint at = track->mapTo(a, QPoint(0, track->height() / 2));
    // Grabbed from the screen rather than rendered from the widget, so only what was really
    // painted counts.
    const QImage row = a->screen()->grabWindow(a->winId(), at.x(), at.y(), track->width(), 1).toImage();
    int filled = 0;
    for (int x = 0; x < row.width(); ++x)
        filled += row.pixel(x, 0) == (rgbOf(ProgressFill) | 0xFF000000u) ? 1 : 0;
    return filled;
}

} // namespace

class NewAssistantTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_msgs = std::make_unique<MsgBoxRecorder>();
        TestSupport::useLanguage("eng");
        m_source = m_home->path() + "/cd";
        QDir().mkpath(m_source);
        m_folderAnswer.clear();
        m_fileAnswer.clear();
        m_dialogs.clear();
        // Every dialog is recorded, then answered without showing: folder requests get
        // m_folderAnswer and all others m_fileAnswer.
        FileDialogs::setHook([this](FileDialogs::Request &r) {
            m_dialogs << r;
            return r.kind == FileDialogs::Kind::Folder ? m_folderAnswer : m_fileAnswer;
        });
    }

    void cleanup()
    {
        MainFrm::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Puts back the default hook, under which every file dialog is cancelled.
        TestSupport::cancelFileDialogsByDefault();
        m_msgs.reset();
        m_home.reset();
    }

    void anEmptyLibraryOpensTheAssistantTyping()
    {
        MainFrm *main = MainFrm::instance();
        NewAssistant *a = NewAssistant::existing();
        QVERIFY(a);
        QVERIFY(a->isVisible());
        // Owned by the main window, yet a top-level window of its own.
        QCOMPARE(a->parentWidget(), main);
        QVERIFY(a->isWindow());
        QCOMPARE(a->dialogText(), assistantText("f1"));
        // The typing timer ticks every 100 ms and is already running when the window opens.
        QCOMPARE(a->Timer1()->interval(), 100);
        QVERIFY(a->Timer1()->isActive());
        QCOMPARE(a->page(), 1);
        QCOMPARE(a->skinButton1()->Caption(), assistantText("next"));
        QCOMPARE(a->SkinButton2()->Caption(), assistantText("exit"));
        QCOMPARE(a->SkinButton3()->Caption(), assistantText("first"));
        // Must fit within 1024 by 700.
        QVERIFY(a->width() <= 1024 && a->height() <= 700);

        // One character a tick: a few ticks show the welcome text's start.
        QTRY_VERIFY_WITH_TIMEOUT(a->Label1()->Caption().size() >= 3, 2000);
        const QString shown = a->Label1()->Caption();
        QVERIFY2(assistantText("f1").startsWith(shown), qPrintable(shown));
        QVERIFY(shown.size() < assistantText("f1").size());
        // Shown and pending text together always make the whole welcome text.
        QCOMPARE(a->PendingText(), assistantText("f1").mid(shown.size()));
    }

    void aLibraryWithGamesOpensNoAssistant()
    {
        // Any file in roms counts as a game, and no assistant opens.
        m_home->writeFile("roms/a.gb", "a");
        MainFrm::instance();
        QVERIFY(!NewAssistant::existing());
    }

    void typingAnEmptyTextStopsAtTheFirstTick()
    {
        NewAssistant *a = openAssistant();
        a->ShowDialog(QString());
        QVERIFY(a->Timer1()->isActive());
        // With nothing to type, the timer stops itself on its next tick.
        QTRY_VERIFY(!a->Timer1()->isActive());
        QCOMPARE(a->Label1()->Caption(), QString());
    }

    void singleFileImportOfAReadOnlyRom()
    {
        // Bytes cycle through 0 to 250, so a block that is lost or out of place would change the
        // contents.
        QByteArray rom(70000, Qt::Uninitialized);
        for (qsizetype i = 0; i < rom.size(); ++i)
            rom[i] = char(i % 251);
        const QString source = m_home->writeFile("cd/game.gb", rom);
        // Read-only source: the copy must come out writable while the source keeps its bytes and
        // mode.
        QVERIFY(QFile::setPermissions(source, QFile::ReadOwner));
        NewAssistant *a = openAssistant();

        click(a->skinButton1());
        QCOMPARE(a->page(), 2);
        QCOMPARE(a->dialogText(), choiceText());
        // Next is greyed until a choice is made.
        QVERIFY(!a->skinButton1()->Enabled());
        click(a->AddFile());
        QCOMPARE(a->dialogText(), assistantText("f12"));
        QVERIFY(a->FilePath()->isVisible() && a->Browse()->isVisible());
        QVERIFY(a->AddDir()->isHidden());
        QVERIFY(!a->FolderMode());

        m_fileAnswer = source;
        click(a->Browse());
        QCOMPARE(m_dialogs.size(), 1);
        QCOMPARE(m_dialogs[0].kind, FileDialogs::Kind::Open);
        QCOMPARE(m_dialogs[0].title, assistantText("f14"));
        // The chosen path is shown with native separators.
        QCOMPARE(a->FilePath()->text(), QDir::toNativeSeparators(source));
        QVERIFY(files(m_home->roms()).isEmpty()); // the copy waits for next

        click(a->skinButton1());
        QCOMPARE(a->page(), 3);
        QCOMPARE(a->dialogText(),
                 assistantText("f5") + "\r\n\r\n  " + assistantText("f6") + "\r\n  " + assistantText("f7"));
        QVERIFY(!a->skinButton1()->Enabled());
        // During the question of whether to delete the sources, both next and back are greyed.
        QVERIFY(!a->SkinButton3()->Enabled());
        QVERIFY(a->SkinButton5()->isVisible() && a->SkinButton6()->isVisible());
        const QString copy = m_home->roms() + "/game.gb";
        QCOMPARE(fileBytes(copy), rom);
        QVERIFY(QFile::permissions(copy) & QFile::WriteOwner);
        QCOMPARE(fileBytes(source), rom);
        QCOMPARE(QFile::permissions(source) & (QFile::ReadOwner | QFile::WriteOwner), QFile::ReadOwner);

        // Keeping the sources leads to the finish text and a finish caption on next.
        click(a->SkinButton6()); // keep the original
        QCOMPARE(a->dialogText(), assistantText("f11"));
        QCOMPARE(a->skinButton1()->Caption(), assistantText("finish"));
        QCOMPARE(a->Step(), 3);
        click(a->skinButton1());
        QTRY_VERIFY(!NewAssistant::existing());
        // The main list shows the game by its name without extension and selects it.
        QCOMPARE(mainRows(), QStringList{"game"});
        QCOMPARE(MainFrm::existing()->Games()->listIndex(), 0);
        QVERIFY(QFile::exists(source));
        QVERIFY(m_msgs->shown.isEmpty());
    }

    // A name as long as the system allows (255 bytes) is imported like any other.
    void aLongestNameImports()
    {
        // 252 ASCII letters plus ".gb" make 255 bytes in the file system's encoding.
        const QString name = QString(252, u'n') + ".gb";
        QCOMPARE(QFile::encodeName(name).size(), 255);
        const QString source = m_home->writeFile("cd/" + name, "ROMDATA");
        NewAssistant *a = openAssistant();
        click(a->skinButton1());
        click(a->AddFile());
        m_fileAnswer = source;
        click(a->Browse());
        click(a->skinButton1());
        QCOMPARE(a->page(), 3);
        QVERIFY2(m_msgs->shown.isEmpty(), qPrintable(m_msgs->shown.value(0).text));
        QCOMPARE(files(m_home->roms()), QStringList{name});
        QCOMPARE(fileBytes(m_home->roms() + u'/' + name), QByteArray("ROMDATA"));
    }

    // The library's x.gba is a link to a ROM kept elsewhere: importing another x.gba
    // replaces the link, and the ROM it pointed to keeps its bytes and its mode.
    void anImportReplacesALinkInTheLibrary()
    {
        QTemporaryDir elsewhere;
        const QString kept = elsewhere.filePath("x.gba");
        QFile keptFile(kept);
        QVERIFY(keptFile.open(QIODevice::WriteOnly) && keptFile.write("KEPT ROM") == 8);
        keptFile.close();
        QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner));
        const QString entry = m_home->roms() + "/x.gba";
        // The library entry is a symlink to a read-only file outside the home.
        QVERIFY(QFile::link(kept, entry));
        m_fileAnswer = m_home->writeFile("cd/x.gba", "IMPORTED ROM");
        // The link makes the library non-empty, so the assistant does not open by itself and is
        // shown here.
        MainFrm::instance();
        WindowHub::show(NewAssistant::instance(), MainFrm::existing());
        NewAssistant *a = NewAssistant::existing();
        click(a->skinButton1());
        click(a->AddFile());
        click(a->Browse());
        click(a->skinButton1());
        QCOMPARE(a->page(), 3);
        QVERIFY(m_msgs->shown.isEmpty());
        // The entry has become a regular file holding the imported bytes.
        QVERIFY(!QFileInfo(entry).isSymLink());
        QCOMPARE(fileBytes(entry), QByteArray("IMPORTED ROM"));
        QCOMPARE(fileBytes(kept), QByteArray("KEPT ROM"));
        QCOMPARE(QFile::permissions(kept) & (QFile::ReadOwner | QFile::WriteOwner), QFile::ReadOwner);
    }

    void nextBeforeBrowsingFailsAndBrowsingThenWorks()
    {
        const QString source = m_home->writeFile("cd/later.gba", "rom bytes");
        NewAssistant *a = openAssistant();
        click(a->skinButton1());
        click(a->AddFile());
        // Next without a chosen file goes to failure page 4, and Step falls back to 2.
        click(a->skinButton1());
        QCOMPARE(a->page(), 4);
        QCOMPARE(a->dialogText(), assistantText("f8"));
        QCOMPARE(a->Step(), 2);
        QVERIFY(a->skinButton1()->Enabled());
        QVERIFY(files(m_home->roms()).isEmpty());

        // A cancelled dialog is the same failure.
        click(a->Browse());
        QCOMPARE(a->page(), 4);

        m_fileAnswer = source;
        click(a->Browse());
        click(a->skinButton1());
        QCOMPARE(a->page(), 3);
        QCOMPARE(files(m_home->roms()), QStringList{"later.gba"});

        // SkinButton5 deletes the source once the copy is in place.
        click(a->SkinButton5()); // delete the original
        QCOMPARE(a->dialogText(), assistantText("f9"));
        QVERIFY(!QFile::exists(source));
        QCOMPARE(fileBytes(m_home->roms() + "/later.gba"), QByteArray("rom bytes"));
    }

    void browseCancelled_data()
    {
        QTest::addColumn<bool>("chosenBefore");
        QTest::newRow("nothing chosen yet: the failure page") << false;
        QTest::newRow("a file chosen: the choice stands") << true;
    }

    // A cancelled dialog is no error: only an empty file name is.
    void browseCancelled()
    {
        QFETCH(bool, chosenBefore);
        const QString source = m_home->writeFile("cd/kept.gba", "rom bytes");
        NewAssistant *a = openAssistant();
        click(a->skinButton1());
        click(a->AddFile());
        const QString shownBefore = a->FilePath()->text();
        if (chosenBefore) {
            m_fileAnswer = source;
            click(a->Browse());
        }
        m_fileAnswer.clear(); // cancelled
        click(a->Browse());
        // The dialog starts at the file chosen before, or at no file if none was chosen.
        QCOMPARE(m_dialogs.last().fileName, chosenBefore ? source : QString());
        if (!chosenBefore) {
            QCOMPARE(a->page(), 4);
            QCOMPARE(a->dialogText(), assistantText("f8"));
            QCOMPARE(a->FilePath()->text(), shownBefore);
            return;
        }
        QCOMPARE(a->page(), 2);
        QCOMPARE(a->dialogText(), assistantText("f12"));
        QCOMPARE(a->FilePath()->text(), QDir::toNativeSeparators(source));
        click(a->skinButton1());
        QCOMPARE(a->page(), 3);
        QCOMPARE(files(m_home->roms()), QStringList{"kept.gba"});
    }

    void folderImportThenDelete()
    {
        for (const char *n : {"a.gb", "b.zip", "c.bin", "d.txt"})
            m_home->writeFile(QStringLiteral("cd/") + n, QByteArray(n) + " data");
        NewAssistant *a = openAssistant();
        click(a->skinButton1());

        QList<int> fill;
        QList<bool> exitUsable;
        // File1 emits Click once per file before it is copied; the slot records the bar's width
        // and whether exit or back can be used at that moment.
        connect(a->File1(), &FileListBox::Click, this, [&] {
            fill << a->barra()->width();
            exitUsable << (a->SkinButton2()->Enabled() || a->SkinButton3()->Enabled());
        });
        m_folderAnswer = m_source;
        click(a->AddDir());
        QCOMPARE(m_dialogs.size(), 1);
        QCOMPARE(m_dialogs[0].kind, FileDialogs::Kind::Folder);
        QCOMPARE(m_dialogs[0].title, assistantText("f12"));
        QCOMPARE(files(m_home->roms()), (QStringList{"a.gb", "b.zip", "c.bin"}));
        const int track = a->Pista()->width();
        // The bar fills by whole files out of the total, with integer division; for a 300-pixel
        // track that is 0, 100 and 200.
        QCOMPARE(fill, (QList<int>{0, track / 3, track * 2 / 3}));
        // Exit and back stay greyed throughout the copy and are enabled again afterwards.
        QCOMPARE(exitUsable, (QList<bool>{false, false, false}));
        QVERIFY(a->SkinButton2()->Enabled());
        QVERIFY(a->FolderMode());
        QCOMPARE(a->page(), 3);
        QCOMPARE(a->dialogText(),
                 assistantText("f5b") + "\r\n\r\n  " + assistantText("f6") + "\r\n  " + assistantText("f7"));

        // Deletes only the imported sources, so d.txt stays in the source folder.
        click(a->SkinButton5());
        QCOMPARE(a->dialogText(), assistantText("f10"));
        QCOMPARE(files(m_source), QStringList{"d.txt"});
        QCOMPARE(files(m_home->roms()), (QStringList{"a.gb", "b.zip", "c.bin"}));
        QCOMPARE(fileBytes(m_home->roms() + "/b.zip"), QByteArray("b.zip data"));
        QVERIFY(m_msgs->shown.isEmpty());

        // Back to the choice after a finished import: both choices again.
        click(a->SkinButton3());
        QCOMPARE(a->page(), 2);
        QVERIFY(a->AddFile()->isVisible() && a->AddFile()->isEnabled());
        QVERIFY(a->AddDir()->isVisible() && a->AddDir()->isEnabled());
        QVERIFY(!a->skinButton1()->Enabled());
        QCOMPARE(a->skinButton1()->Caption(), assistantText("next"));
    }

    void aCancelledFolderChooserImportsNothing()
    {
        m_home->writeFile("cd/a.gb", "a");
        NewAssistant *a = openAssistant();
        click(a->skinButton1());
        click(a->AddDir());
        QCOMPARE(m_dialogs.size(), 1);
        // A cancelled folder chooser leaves the choice page and step unchanged, with nothing
        // copied.
        QCOMPARE(a->page(), 2);
        QCOMPARE(a->Step(), 2);
        QVERIFY(files(m_home->roms()).isEmpty());
    }

    void theLibraryIsNoSource_data()
    {
        QTest::addColumn<bool>("folderMode");
        QTest::addColumn<QString>("chosen");
        // Each row points the assistant at the library itself, at a folder inside it, or at one of
        // its files.
        QTest::newRow("the library folder") << true << "roms";
        QTest::newRow("a folder inside it") << true << "roms/old";
        QTest::newRow("a file of the library") << false << "roms/keep.gb";
    }

    void theLibraryIsNoSource()
    {
        QFETCH(bool, folderMode);
        QFETCH(QString, chosen);
        m_home->writeFile("roms/keep.gb", "keep");
        m_home->writeFile("roms/old/older.gb", "older");
        // The library already holds files, so the assistant is opened by hand.
        MainFrm::instance();
        WindowHub::show(NewAssistant::instance(), MainFrm::existing());
        NewAssistant *a = NewAssistant::existing();
        click(a->skinButton1());
        const QString path = m_home->path() + u'/' + chosen;
        if (folderMode) {
            m_folderAnswer = path;
            click(a->AddDir());
        } else {
            click(a->AddFile());
            m_fileAnswer = path;
            click(a->Browse());
            click(a->skinButton1());
        }
        QCOMPARE(m_msgs->shown.size(), 1);
        // The single message names the refused path with native separators; the library is left
        // exactly as it was.
        QVERIFY(m_msgs->shown[0].text.contains(QDir::toNativeSeparators(path)));
        QCOMPARE(a->page(), 2);
        QCOMPARE(a->Step(), 2);
        QVERIFY(a->SkinButton5()->isHidden());
        QCOMPARE(files(m_home->roms()), QStringList{"keep.gb"});
        QCOMPARE(files(m_home->roms() + "/old"), QStringList{"older.gb"});
        QCOMPARE(fileBytes(m_home->roms() + "/keep.gb"), QByteArray("keep"));
    }

    void aFailedCopyIsReportedAndTheRestGoOn()
    {
        m_home->writeFile("cd/a.gb", "a");
        m_home->writeFile("cd/b.gb", "b");
        // A folder of that name in the library cannot be replaced by a file.
        QDir().mkpath(m_home->roms() + "/a.gb");
        NewAssistant *a = openAssistant();
        click(a->skinButton1());
        m_folderAnswer = m_source;
        click(a->AddDir());
        QCOMPARE(m_msgs->shown.size(), 1);
        QVERIFY(m_msgs->shown[0].text.contains("a.gb"));
        QVERIFY(!m_msgs->shown[0].text.contains("b.gb"));
        QCOMPARE(fileBytes(m_home->roms() + "/b.gb"), QByteArray("b"));
        // One copy out of two is enough to reach the done page.
        QCOMPARE(a->page(), 3);

        // Only the copied file's source goes.
        click(a->SkinButton5());
        QCOMPARE(files(m_source), QStringList{"a.gb"});
    }

    void exitAtAnyPointRebuildsTheMainList_data()
    {
        QTest::addColumn<int>("steps");
        // Rows count how many steps of walk run first: 2 stops on the single-file page, 3 tries
        // next with no file (failure page), 4 browses and copies, and 5 keeps the source.
        QTest::newRow("welcome") << 0;
        QTest::newRow("choice") << 1;
        QTest::newRow("single file") << 2;
        QTest::newRow("failure") << 3;
        QTest::newRow("done") << 4;
        QTest::newRow("finished") << 5;
    }

    void exitAtAnyPointRebuildsTheMainList()
    {
        QFETCH(int, steps);
        m_fileAnswer = m_home->writeFile("cd/b.gb", "b");
        NewAssistant *a = openAssistant();
        const QList<std::function<void()>> walk = {[&] { click(a->skinButton1()); }, [&] { click(a->AddFile()); },
                                                   [&] { click(a->skinButton1()); },
                                                   [&] {
                                                       click(a->Browse());
                                                       click(a->skinButton1());
                                                   },
                                                   [&] { click(a->SkinButton6()); }};
        for (int i = 0; i < steps; ++i)
            walk[i]();
        // Written straight into roms after the main list was built, so the list does not show it
        // until it is re-read.
        m_home->writeFile("roms/a.gb", "a"); // arrives behind the main window's back
        QCOMPARE(mainRows(), QStringList{});

        // Exit from any page makes the main window re-read the library and select its first game.
        click(a->SkinButton2());
        QTRY_VERIFY(!NewAssistant::existing());
        QVERIFY(mainRows().contains("a"));
        QCOMPARE(mainRows().first(), QString("a"));
        QCOMPARE(MainFrm::existing()->Games()->listIndex(), 0);
        QCOMPARE(MainFrm::existing()->Games()->fileName(), QString("a.gb"));
    }

    // The fill is on screen while the copies run, not only in the widget's size.
    void theProgressBarIsPaintedAsFilesAreCopied()
    {
        for (const char *n : {"a.gb", "b.gb", "c.gb", "d.gb"})
            m_home->writeFile(QStringLiteral("cd/") + n, QByteArray(20000, 'x'));
        NewAssistant *a = openAssistant();
        // The window must be on screen before paintedFill can grab anything.
        QVERIFY(QTest::qWaitForWindowExposed(a));
        click(a->skinButton1());
        QList<int> painted;
        connect(a->File1(), &FileListBox::Click, this, [&] { painted << paintedFill(a); });
        m_folderAnswer = m_source;
        click(a->AddDir());
        const int track = a->Pista()->width();
        // Painted fill before each of four copies: 0, a quarter, a half and three quarters of the
        // track.
        QCOMPARE(painted, (QList<int>{0, track / 4, track * 2 / 4, track * 3 / 4}));
    }

    // A click on the greyed Exit during the copy is dropped: the done page stays.
    void aClickDuringTheCopyIsDropped()
    {
        for (const char *n : {"a.gb", "b.gb", "c.gb"})
            m_home->writeFile(QStringLiteral("cd/") + n, "rom");
        NewAssistant *a = openAssistant();
        QVERIFY(QTest::qWaitForWindowExposed(a));
        click(a->skinButton1());
        bool posted = false;
        connect(a->File1(), &FileListBox::Click, this, [&] {
            // Once the second file comes up, a real click on the greyed exit button is queued.
            if (a->File1()->listIndex() == 1)
                posted = Fixtures::postClick(a->SkinButton2(), a->SkinButton2()->rect().center());
        });
        m_folderAnswer = m_source;
        click(a->AddDir());
        // postClick returns false where input cannot be queued, and the test is then skipped.
        if (!posted)
            QSKIP("the build has no platform headers to queue input with");
        // Becomes null if the assistant is deleted, which would mean the dropped click closed it.
        const QPointer<NewAssistant> alive(a);
        // Gives the queued click 300 ms to be delivered.
        QTest::qWait(300);
        QVERIFY(alive && !alive->isUnloading());
        QVERIFY(a->isVisible());
        QCOMPARE(a->page(), 3);
        QVERIFY(a->SkinButton5()->isVisible());
    }

    // The done page and the report say what was copied; the finish text what was deleted.
    void reportsSayWhatWasCopiedDeletedAndKept()
    {
        for (const char *n : {"a.gb", "b.gb", "c.gb", "d.gb"})
            m_home->writeFile(QStringLiteral("cd/") + n, "rom");
        // A folder named d.gb blocks that one copy.
        QDir().mkpath(m_home->roms() + "/d.gb"); // d cannot be copied
        NewAssistant *a = openAssistant();
        click(a->skinButton1());
        m_folderAnswer = m_source;
        click(a->AddDir());
        QCOMPARE(m_msgs->shown.size(), 1);
        // The report starts with the copyfailed text, then each failed name, a colon and the
        // reason.
        QVERIFY(m_msgs->shown[0].text.startsWith(assistantText("copyfailed") + "\r\nd.gb: "));
        QCOMPARE(a->page(), 3);
        // partdone is filled with 3 copied out of 4.
        QCOMPARE(a->dialogText(), assistantText("partdone").arg(3).arg(4) + "\r\n\r\n  " + assistantText("f6") +
                                      "\r\n  " + assistantText("f7"));

        // One source vanishes, one changes: only the third goes.
        QVERIFY(QFile::remove(m_source + "/a.gb"));
        m_home->writeFile("cd/b.gb", "a longer rom");
        click(a->SkinButton5());
        QCOMPARE(m_msgs->shown.size(), 2);
        const QString report = m_msgs->shown[1].text;
        QVERIFY2(report.startsWith(assistantText("notdeleted")), qPrintable(report));
        QVERIFY2(report.contains(QDir::toNativeSeparators(m_source + "/a.gb") + ": " + assistantText("srcgone")),
                 qPrintable(report));
        QVERIFY2(report.contains(QDir::toNativeSeparators(m_source + "/b.gb") + ": " + assistantText("nomatch")),
                 qPrintable(report));
        QVERIFY(!report.contains("c.gb"));
        // somedeleted is filled with 1 deleted out of 3 copied; d.gb was never copied and was
        // never offered for deletion.
        QCOMPARE(a->dialogText(), assistantText("somedeleted").arg(1).arg(3));
        QCOMPARE(files(m_source), (QStringList{"b.gb", "d.gb"}));
    }

    void aFailedSingleCopyIsToldWithItsReason()
    {
        m_fileAnswer = m_home->writeFile("cd/game.gb", "rom");
        QDir().mkpath(m_home->roms() + "/game.gb");
        NewAssistant *a = openAssistant();
        click(a->skinButton1());
        click(a->AddFile());
        click(a->Browse());
        click(a->skinButton1());
        QCOMPARE(a->page(), 4);
        QCOMPARE(a->dialogText(), assistantText("f8"));
        QCOMPARE(m_msgs->shown.size(), 1);
        const QString told = m_msgs->shown[0].text;
        // A single failed copy names the full native source path.
        QVERIFY2(told.startsWith(assistantText("copyfailed") + "\r\n" + QDir::toNativeSeparators(m_fileAnswer) + ": "),
                 qPrintable(told));
        // Longer than the prefix, so a reason follows the colon.
        QVERIFY(told.size() > (assistantText("copyfailed") + "\r\n" + m_fileAnswer + ": ").size());
    }

    void aFolderOfWhichNothingCopiesIsNoSuccess()
    {
        m_home->writeFile("cd/a.gb", "rom");
        QDir().mkpath(m_home->roms() + "/a.gb");
        NewAssistant *a = openAssistant();
        click(a->skinButton1());
        m_folderAnswer = m_source;
        click(a->AddDir());
        QCOMPARE(m_msgs->shown.size(), 1);
        // With nothing copied, the failure page shows nonecopied, the delete offer stays hidden
        // and the source is kept.
        QCOMPARE(a->page(), 4);
        QCOMPARE(a->dialogText(), assistantText("nonecopied"));
        QVERIFY(a->SkinButton5()->isHidden());
        QVERIFY(a->AddDir()->isVisible() && a->AddDir()->isEnabled());
        QCOMPARE(files(m_source), QStringList{"a.gb"});
    }

    // The library mounted a second time: choosing that path is choosing the library.
    void aSecondMountOfTheLibraryIsRefused()
    {
        // When handedToMountChild returns true, this process ends the test here; the checks below
        // run only where it returns false.
        if (TestSupport::handedToMountChild(ChildVar))
            return;
        m_home->writeFile("roms/a.gb", "aaaa");
        m_home->writeFile("roms/b.gb", "bbbb");
        const QString second = m_home->path() + "/second";
        QVERIFY(QDir().mkpath(second));
        // Binds the library onto a second path; where no mount can be made, the test is skipped.
        if (mount(QFile::encodeName(m_home->roms()).constData(), QFile::encodeName(second).constData(), nullptr,
                  MS_BIND, nullptr) != 0)
            QSKIP("no bind mount could be made here");
        MainFrm::instance();
        WindowHub::show(NewAssistant::instance(), MainFrm::existing());
        NewAssistant *a = NewAssistant::existing();
        click(a->skinButton1());
        m_folderAnswer = second;
        click(a->AddDir());
        QCOMPARE(m_msgs->shown.size(), 1);
        // The second path is refused as the library itself, with the inlibrary text naming it.
        QCOMPARE(m_msgs->shown[0].text, assistantText("inlibrary").arg(QDir::toNativeSeparators(second)));
        QCOMPARE(a->page(), 2);
        QVERIFY(a->SkinButton5()->isHidden());
        QCOMPARE(files(m_home->roms()), (QStringList{"a.gb", "b.gb"}));
        QCOMPARE(fileBytes(m_home->roms() + "/a.gb"), QByteArray("aaaa"));
        // Lazily detaches the bind mount so that the home folder can be removed.
        umount2(QFile::encodeName(second).constData(), MNT_DETACH);
    }

private:
    NewAssistant *openAssistant()
    {
        MainFrm::instance();
        NewAssistant *a = NewAssistant::existing();
        // qFatal ends the whole test run, because no test can go on without the assistant.
        if (!a)
            qFatal("the assistant did not open on an empty library");
        return a;
    }

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MsgBoxRecorder> m_msgs;
    // The cd folder under the home, which the tests use as the import source.
    QString m_source;
    QString m_folderAnswer;
    QString m_fileAnswer;
    // Every file dialog request, in the order it was made.
    QList<FileDialogs::Request> m_dialogs;
};

KESTRIX_TEST_MAIN(NewAssistantTest)
#include "tst_newassistant.moc"
