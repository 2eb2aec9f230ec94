/*
 * Drives the archive browser through the real windows. It covers opening an archive from the main
 * or mini window, listing and extracting its entries under ziptemp/<archive name>, showing ROM
 * details, running an emulator and closing back to the caller. It also covers leaving out entries
 * whose names are unsafe or hold control characters and reporting them in one message. init gives
 * every test a fresh home folder, a message box recorder, English text and a recording emulator.
 * cleanup unloads the forms and flushes their deferred deletions before dropping the recorder and
 * home. Helpers build archives, count files outside the extraction folders and time an emulator
 * run.
 */
#include "TestFixtures.h"
#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Program.h"
#include "core/RomTag.h"
#include "core/Settings.h"
#include "core/ZipExtract.h"
#include "forms/WindowHub.h"
#include "library/MainFrm.h"
#include "library/MiniRix.h"
#include "library/ZIP_Viewer.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListView.h"

#include <QDirIterator>

Q_DECLARE_METATYPE(QList<Fixtures::ZipEntry>)

namespace
{

// Reads the caption of the browser's panel label with the given object name.
QString panel(ZIP_Viewer *v, const char *name)
{
    return v->panelLabel(QLatin1String(name))->Caption();
}

// libzip writes no file for an archive without entries; this is the one it would write.
bool makeArchive(const QString &path, const QList<Fixtures::ZipEntry> &entries)
{
    if (!entries.isEmpty())
        return Fixtures::makeZip(path, entries);
    QFile f(path);
    // A 4-byte signature and 18 zero bytes make a 22-byte end record whose entry counts and sizes
    // are all zero.
    const QByteArray endRecord = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
    // Succeeds only if the file opens and every one of the 22 bytes is written.
    return f.open(QIODevice::WriteOnly) && f.write(endRecord) == endRecord.size();
}

// Every file under `root` but those of the extraction folders.
QStringList filesOutsideZiptemp(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Cutting off the root keeps the leading slash, which both the "/ziptemp/" test and the
        // before/after comparison rely on.
        const QString f = it.next().mid(root.size());
        if (!f.startsWith("/ziptemp/"))
            out << f;
    }
    // Sorting makes the before and after lists comparable whatever order the iterator walks in.
    out.sort();
    return out;
}

} // namespace

class ZipViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_msgs = std::make_unique<MsgBoxRecorder>();
        // Dropping the zip setting keeps one test's "1" from reaching the next test's play button.
        Settings::remove(QStringLiteral("zip"));
        TestSupport::useLanguage("eng");
        Program::EmulatorPath.clear();
        m_emuDir = writeEmulator();
    }

    void cleanup()
    {
        ZIP_Viewer::unload();
        MiniRix::unload();
        MainFrm::unload();
        // Forms unloaded with deferred deletion are destroyed here, before the recorder and home
        // they may still touch are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_msgs.reset();
        m_home.reset();
    }

    void browsePlayAndClose_data()
    {
        // One row opens through the Zipper button; the other presses play with the zip setting at
        // "1", which must open the browser as well.
        QTest::addColumn<bool>("byPlay");
        QTest::newRow("ZIP button") << false;
        QTest::newRow("play with zip set to 1") << true;
    }

    void browsePlayAndClose()
    {
        QFETCH(bool, byPlay);
        QByteArray rom = makeTaggedRom("Puzzle Quest", "Kestrix Soft");
        QVERIFY(makeArchive(m_home->roms() + "/Puzzle.zip", {{"game.GBA", rom}, {"readme.txt", "read me"}}));
        MainFrm *main = MainFrm::instance();
        // The archive is the only game, so row 0 selects it.
        main->Games()->setListIndex(0);
        if (byPlay) {
            Settings::setValue(QStringLiteral("zip"), QStringLiteral("1"));
            QTest::mouseClick(main->button("SkinButton16"), Qt::LeftButton);
        } else {
            QTest::mouseClick(main->button("Zipper"), Qt::LeftButton);
        }

        ZIP_Viewer *v = ZIP_Viewer::existing();
        QVERIFY(v);
        QVERIFY(v->isVisible());
        QVERIFY(!main->isVisible());
        QCOMPARE(v->size(), QSize(552, 426));
        QVERIFY(v->Mensaje()->isHidden());
        QCOMPARE(v->ZipName(), QString("Puzzle.zip"));
        QCOMPARE(rowTexts(v->ListView1()), (QStringList{"game.GBA", "readme.txt"}));
        // Row keys are one-based, "file1" for the first row.
        QCOMPARE(v->ListView1()->key(1), QString("file1"));
        QCOMPARE(v->ListView1()->key(2), QString("file2"));
        // The icon follows the extension regardless of case, so .GBA gets "gba"; .txt has no icon
        // of its own and gets "unknown".
        QCOMPARE(rowIcon(v->ListView1(), 1), listImage(v->ImageList1(), "gba"));
        QCOMPARE(rowIcon(v->ListView1(), 2), listImage(v->ImageList1(), "unknown"));
        const QString folder = m_home->path() + "/ziptemp/Puzzle";
        // Opening extracts at once, and the entry's bytes come out unchanged.
        QCOMPARE(fileBytes(folder + "/game.GBA"), rom);

        clickRow(v->ListView1(), 1);
        QCOMPARE(panel(v, "GameTitle"), QString("Puzzle Quest"));
        QCOMPARE(panel(v, "GameAutor"), QString("Kestrix Soft"));
        // The size may be rounded either way; a 4096-byte ROM would pass with either "[4KB]" or
        // "[5KB]".
        QVERIFY2(panel(v, "GameFormat").endsWith(QStringLiteral("[%1KB]").arg(rom.size() / 1000 + 1)) ||
                     panel(v, "GameFormat").endsWith(QStringLiteral("[%1KB]").arg(rom.size() / 1000)),
                 qPrintable(panel(v, "GameFormat")));

        // A text entry: no panel change, no emulator.
        doubleClickRow(v->ListView1(), 2);
        // No args.txt means the emulator never started for the text entry.
        QVERIFY(!QFile::exists(m_emuDir + "/args.txt"));
        QCOMPARE(panel(v, "GameTitle"), QString("Puzzle Quest"));

        const Played run = playRow(v, 1);
        QVERIFY(run.ran);
        QVERIFY(run.minimisedDuring);
        // The emulator receives the extracted file, not the archive.
        QCOMPARE(run.args, QStringList{folder + "/game.GBA"});
        QVERIFY(!v->isMinimized());

        QTest::mouseClick(v->skinButton1(), Qt::LeftButton);
        QTRY_VERIFY(!ZIP_Viewer::existing());
        // Closing removes this archive's folder but leaves the ziptemp folder itself.
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QFileInfo::exists(m_home->path() + "/ziptemp"));
        QVERIFY(main->isVisible());
        QVERIFY(m_msgs->shown.isEmpty());
    }

    // Opened from the mini window, closing returns to the mini window and the main window stays
    // hidden.
    void closedFromTheMiniWindowFlowTheMiniWindowStays()
    {
        QVERIFY(makeArchive(m_home->roms() + "/Puzzle.zip", {{"game.gb", "g"}}));
        Settings::setValue(QStringLiteral("zip"), QStringLiteral("1"));
        MainFrm *main = MainFrm::instance();
        main->Games()->setListIndex(0);
        WindowHub::open(FormId::Mini);
        MiniRix *mini = MiniRix::existing();
        QVERIFY(mini && mini->isVisible() && !main->isVisible());

        QTest::mouseClick(mini->button("SkinButton2"), Qt::LeftButton); // play
        ZIP_Viewer *v = ZIP_Viewer::existing();
        QVERIFY(v && v->isVisible());
        QCOMPARE(rowTexts(v->ListView1()), QStringList{"game.gb"});
        QTest::mouseClick(v->skinButton1(), Qt::LeftButton);
        QTRY_VERIFY(!ZIP_Viewer::existing());
        QVERIFY(!QFileInfo::exists(m_home->path() + "/ziptemp/Puzzle"));
        QVERIFY(mini->isVisible());
        QVERIFY(!main->isVisible());
    }

    void anUntaggedRomShowsTheNotAvailableTexts()
    {
        // 5000 bytes with no tag: every text panel shows "nodisp", and 5000 / 1000 gives the
        // "[5KB]" size.
        QVERIFY(makeArchive(m_home->roms() + "/Plain.zip", {{"plain.gb", QByteArray(5000, 'p')}}));
        openFirstArchive();
        ZIP_Viewer *v = ZIP_Viewer::existing();
        clickRow(v->ListView1(), 1);
        const QString nodisp = LangText("Globals", "nodisp");
        QCOMPARE(panel(v, "GameTitle"), nodisp);
        QCOMPARE(panel(v, "GameAutor"), nodisp);
        QCOMPARE(panel(v, "GameDate"), nodisp);
        QCOMPARE(panel(v, "GameInfo"), LangText("Globals", "na"));
        QVERIFY2(panel(v, "GameFormat").endsWith("[5KB]"), qPrintable(panel(v, "GameFormat")));
    }

    // opens is true only where a plain entry survives the filter; the other rows must end in the
    // "noentries" message.
    void hostileArchives_data()
    {
        QTest::addColumn<QList<Fixtures::ZipEntry>>("entries");
        QTest::addColumn<bool>("opens");
        using E = Fixtures::ZipEntry;
        const QByteArray rom(3000, 'r');
        QTest::newRow("parent folder") << QList<E>{{"../evil.txt", "evil"}, {"ok.gb", rom}} << true;
        QTest::newRow("absolute") << QList<E>{{"/tmp/abs.txt", "evil"}, {"ok.gb", rom}} << true;
        QTest::newRow("backslashes") << QList<E>{{"..\\x", "evil"}, {"ok.gb", rom}} << true;
        QTest::newRow("symbolic link") << QList<E>{{"link.gb", "/etc/passwd", true}, {"ok.gb", rom}} << true;
        QTest::newRow("only hostile") << QList<E>{{"../evil.txt", "evil"}} << false;
        QTest::newRow("empty archive") << QList<E>{} << false;
        QTest::newRow("not a ZIP") << QList<E>{{"", "not a zip at all"}} << false;
        // A folder entry and a file inside it: neither is listed, so the archive counts as empty.
        QTest::newRow("all in subfolders") << QList<E>{{"sub/", {}, false, true}, {"sub/game.gb", rom}} << false;
    }

    void hostileArchives()
    {
        QFETCH(QList<Fixtures::ZipEntry>, entries);
        QFETCH(bool, opens);
        const QString archive = m_home->roms() + "/Puzzle.zip";
        // A single entry with an empty name marks raw bytes written as the archive file instead of
        // a real ZIP.
        const bool fake = entries.size() == 1 && entries[0].name.isEmpty();
        QVERIFY(fake ? !m_home->writeFile("roms/Puzzle.zip", entries[0].data).isEmpty()
                     : makeArchive(archive, entries));
        // Whether /tmp/abs.txt existed is recorded so the test can check that opening neither
        // creates nor deletes it.
        const bool absExisted = QFile::exists("/tmp/abs.txt");
        const QStringList before = filesOutsideZiptemp(m_home->path());

        openFirstArchive();
        // Every row yields exactly one message, either the left-out list or "noentries".
        QCOMPARE(m_msgs->shown.size(), 1);
        // Nothing may appear outside the extraction folders, whatever the entry names try.
        QCOMPARE(filesOutsideZiptemp(m_home->path()), before);
        QCOMPARE(QFile::exists("/tmp/abs.txt"), absExisted);
        const QString folder = m_home->path() + "/ziptemp/Puzzle";
        if (opens) {
            ZIP_Viewer *v = ZIP_Viewer::existing();
            QVERIFY(v && v->isVisible());
            QCOMPARE(rowTexts(v->ListView1()), QStringList{"ok.gb"});
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{"ok.gb"});
            // The left-out message names the hostile entry, which each opening row puts first.
            QVERIFY(m_msgs->shown[0].text.contains(entries[0].name));
        } else {
            QCOMPARE(m_msgs->shown[0].text, LangText("ZIP", "noentries"));
            QTRY_VERIFY(!ZIP_Viewer::existing());
            QVERIFY(MainFrm::existing()->isVisible());
            QVERIFY(!QFileInfo::exists(folder));
        }
    }

    // Names this system holds are listed; the rest are told with their reason, each on a line that fits.
    void leftOutEntriesAreToldByReason()
    {
        const QByteArray rom(3000, 'r');
        const QString longHostile = "../" + QString(200, u'n') + ".gb";
        // Off Windows the first three names are legal and must be kept; the long one climbs out of
        // the folder and is left out.
        QList<Fixtures::ZipEntry> entries{{"a?b.gb", rom}, {"c:d.gb", rom}, {"e.gb.", rom}, {longHostile, "x"}};
#ifdef Q_OS_WIN
        QSKIP("these names are this system's own rules elsewhere");
#endif
        QVERIFY(makeArchive(m_home->roms() + "/Puzzle.zip", entries));
        openFirstArchive();
        ZIP_Viewer *v = ZIP_Viewer::existing();
        QVERIFY(v && v->isVisible());
        QCOMPARE(rowTexts(v->ListView1()), (QStringList{"a?b.gb", "c:d.gb", "e.gb."}));
        QCOMPARE(m_msgs->shown.size(), 1);
        // The message puts the header and each left-out name on separate CRLF lines.
        const QStringList lines = m_msgs->shown[0].text.split("\r\n");
        QCOMPARE(lines.size(), 2);
        // Only the header text before %1 is compared, since the archive name fills the
        // placeholder.
        QVERIFY2(lines[0].startsWith(LangText("ZIP", "leftout").section("%1", 0, 0)), qPrintable(lines[0]));
        QVERIFY2(lines[1].endsWith(" (" + LangText("ZIP", "unsafe") + ")"), qPrintable(lines[1]));
        // Both the start "../nnn" and the end "nnn.gb" survive, so a 207-character name is
        // shortened in its middle.
        QVERIFY2(lines[1].startsWith("../nnn") && lines[1].contains("nnn.gb ("), qPrintable(lines[1]));
        // The name part must stay under 80 characters; the reason's length is allowed on top.
        QVERIFY2(lines[1].size() < 80 + LangText("ZIP", "unsafe").size(), qPrintable(lines[1]));
    }

    // A name with control characters is refused for them, and shown with them escaped.
    void controlCharactersAreToldEscaped()
    {
        const QByteArray rom(3000, 'r');
        QVERIFY(makeArchive(m_home->roms() + "/Puzzle.zip",
                            {{"tab\there.gb", rom}, {"line\nend.gb", rom}, {"ok.gb", rom}}));
        openFirstArchive();
        ZIP_Viewer *v = ZIP_Viewer::existing();
        QVERIFY(v && v->isVisible());
        QCOMPARE(rowTexts(v->ListView1()), QStringList{"ok.gb"});
        QCOMPARE(m_msgs->shown.size(), 1);
        // Checks that the English text says what the reason is, since the lines below only compare
        // it by lookup.
        QVERIFY(LangText("ZIP", "control").contains("control characters"));
        const QString reason = " (" + LangText("ZIP", "control") + ")";
        const QStringList lines = m_msgs->shown[0].text.split("\r\n");
        // The header is skipped; the tab and newline appear as the two-character escapes \t and
        // \n.
        QCOMPARE(lines.mid(1), (QStringList{"tab\\there.gb" + reason, "line\\nend.gb" + reason}));
        // No line of the message may contain a C0 control character or DEL.
        for (const QChar c : lines.join(QString()))
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() != 0x7F, qPrintable(lines.join('|')));
    }

    // Names that are written but hold a C1 or a bidirectional control are listed
    // escaped, and so is an archive's name in a box; the files keep their names.
    void namesWithC1AndBidiControlsAreShownEscaped()
    {
        const QByteArray rom(3000, 'r');
        const QString next = QStringLiteral("a") + QChar(0x85) + QStringLiteral(".gb");
        const QString isolate = QStringLiteral("b") + QChar(0x2066) + QStringLiteral(".gb");
        const QString archive = QStringLiteral("Puz") + QChar(0x202E) + QStringLiteral("piz.zip");
        QVERIFY(makeArchive(m_home->roms() + u'/' + archive, {{next, rom}, {isolate, rom}, {"tab\there.gb", rom}}));
        openFirstArchive();
        ZIP_Viewer *v = ZIP_Viewer::existing();
        QVERIFY(v && v->isVisible());
        QCOMPARE(rowTexts(v->ListView1()), (QStringList{next, isolate}));
        QCOMPARE(shownRowText(v->ListView1(), 1), QStringLiteral("a\\u0085.gb"));
        QCOMPARE(shownRowText(v->ListView1(), 2), QStringLiteral("b\\u2066.gb"));
        // The escaping is only for display; the extracted file keeps the raw name.
        QVERIFY(QFileInfo(ZipExtract::extractionFolder(archive) + u'/' + isolate).isFile());

        QCOMPARE(m_msgs->shown.size(), 1);
        const QString shownArchive = QStringLiteral("Puz\\u202Epiz.zip");
        // The tab entry is refused, which raises the one message, and the archive's U+202E appears
        // escaped in both its header and its title.
        QCOMPARE(m_msgs->shown[0].text.split("\r\n").first(), LangText("ZIP", "leftout").arg(shownArchive));
        QCOMPARE(m_msgs->shown[0].title, Program::TitlePrefix + shownArchive);
    }

    void closeIsDisabledWhileReading()
    {
        // 24 MiB, 24 << 20 = 25165824 bytes, filled with index-derived bytes rather than one
        // repeated byte.
        QByteArray big(24 << 20, Qt::Uninitialized);
        for (qsizetype i = 0; i < big.size(); ++i)
            big[i] = char((i * 2654435761u) >> 13);
        QVERIFY(makeArchive(m_home->roms() + "/Big.zip", {{"big.gba", big}}));
        bool sawReading = false;
        // This runs once the event loop turns after the click, while the archive is still being
        // read.
        openFirstArchive([&] {
            ZIP_Viewer *v = ZIP_Viewer::existing();
            if (!v || !v->isReading())
                return;
            sawReading = v->Mensaje()->isVisible() && !v->skinButton1()->Enabled();
            // This click on the disabled close button must do nothing; the checks below show the
            // browser stays open and finishes listing.
            QTest::mouseClick(v->skinButton1(), Qt::LeftButton);
        });
        QVERIFY(sawReading);
        ZIP_Viewer *v = ZIP_Viewer::existing();
        QVERIFY(v && v->isVisible());
        QCOMPARE(rowTexts(v->ListView1()), QStringList{"big.gba"});
        QVERIFY(v->skinButton1()->Enabled());
    }

    void aSecondArchiveClosesTheFirst()
    {
        QVERIFY(makeArchive(m_home->roms() + "/First.zip", {{"one.gb", "1"}}));
        QVERIFY(makeArchive(m_home->roms() + "/Second.zip", {{"two.gbc", "2"}, {"three.gb", "3"}}));
        openFirstArchive();
        ZIP_Viewer *v = ZIP_Viewer::existing();
        QCOMPARE(rowTexts(v->ListView1()), QStringList{"one.gb"});
        // Reading a second archive reuses the same window and removes the first archive's
        // extraction folder.
        v->ReadZIP(m_home->roms() + "/Second.zip", "Second.zip");
        QCOMPARE(ZIP_Viewer::existing(), v);
        QCOMPARE(rowTexts(v->ListView1()), (QStringList{"three.gb", "two.gbc"}));
        QVERIFY(!QFileInfo::exists(m_home->path() + "/ziptemp/First"));
        QVERIFY(!MainFrm::existing()->isVisible());
        QTest::mouseClick(v->skinButton1(), Qt::LeftButton);
        QTRY_VERIFY(!ZIP_Viewer::existing());
        QVERIFY(!QFileInfo::exists(m_home->path() + "/ziptemp/Second"));
        QVERIFY(MainFrm::existing()->isVisible());
    }

    // A start that fails is told over the browser, in the program's language,
    // and the browser comes back.
    void failedStartIsTold_data()
    {
        TestSupport::addLanguageRows();
    }

    void failedStartIsTold()
    {
        QFETCH(QByteArray, language);
        TestSupport::useLanguage(language.constData());
        // The emulator list now points at a path that does not exist; its backslashes come back as
        // slashes under emuladores.
        m_home->writeFile("emuladores/emus.dat", "Gone#\\nothing\\here\r\n");
        QVERIFY(makeArchive(m_home->roms() + "/Puzzle.zip", {{"game.gb", makeTaggedRom("Puzzle", "Kestrix")}}));
        openFirstArchive();
        ZIP_Viewer *v = ZIP_Viewer::existing();
        QVERIFY(v && v->isVisible());
        doubleClickRow(v->ListView1(), 1);
        QCOMPARE(m_msgs->shown.size(), 1);
        const QString said = LangText("Globals", "noemulator");
        QVERIFY(!said.isEmpty());
        QCOMPARE(m_msgs->shown.first().text, said + "\n\n" + m_home->path() + "/emuladores/nothing/here");
        QCOMPARE(m_msgs->shown.first().title, Program::TitlePrefix + LangText("Globals", "emulator"));
        // After the failure the browser is not left minimised.
        QVERIFY(!v->isMinimized());
    }

private:
    // ran is set once the emulator has written its arguments; minimisedDuring records the
    // browser's state at that moment.
    struct Played {
        bool ran = false;
        bool minimisedDuring = false;
        QStringList args;
    };

    QByteArray makeTaggedRom(const QString &title, const QString &company)
    {
        // A 4096-byte ROM carrying the tag line is written under work, then read back as the
        // archive entry's bytes.
        const QString path = Fixtures::makeRom(m_home->path() + "/work/tagged.gba", 4096,
                                               Fixtures::tagLine(company, title, "01/02/2024", "A puzzle", 4096));
        return fileBytes(path);
    }

    // The emulator records its arguments; it keeps running while the hold file exists.
    QString writeEmulator()
    {
        const QString dir = m_home->path() + "/emuladores/emu";
        Fixtures::recordingEmulator(dir);
        // Each emus.dat line is "name#" followed by a backslash path under emuladores, ended by
        // CRLF.
        m_home->writeFile("emuladores/emus.dat", "Test#\\emu\\emu.sh\r\n");
        return dir;
    }

    Played playRow(ZIP_Viewer *v, int row)
    {
        Played run;
        const QString hold = m_emuDir + "/hold";
        // While the hold file exists the recording emulator keeps running, so the browser's state
        // can be seen mid-run.
        m_home->writeFile("emuladores/emu/hold", "");
        QTimer watch;
        // Every 10 ms: once args.txt exists, note whether the browser is minimised, then delete
        // hold so the emulator exits.
        connect(&watch, &QTimer::timeout, this, [&] {
            if (run.ran || !QFile::exists(m_emuDir + "/args.txt"))
                return;
            run.ran = true;
            run.minimisedDuring = v->isMinimized();
            QFile::remove(hold);
        });
        watch.start(10);
        doubleClickRow(v->ListView1(), row);
        // Removed again in case the timer never fired, so no emulator is left waiting.
        QFile::remove(hold);
        run.args = Fixtures::recordedArguments(m_emuDir);
        return run;
    }

    // `whileReading` runs at the first turn of the event loop after the click.
    void openFirstArchive(const std::function<void()> &whileReading = {})
    {
        MainFrm *main = MainFrm::instance();
        main->Games()->setListIndex(0);
        if (whileReading)
            QTimer::singleShot(0, this, whileReading);
        QTest::mouseClick(main->button("Zipper"), Qt::LeftButton);
    }

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MsgBoxRecorder> m_msgs;
    QString m_emuDir;
};

KESTRIX_TEST_MAIN(ZipViewerTest)
#include "tst_zip_viewer.moc"
