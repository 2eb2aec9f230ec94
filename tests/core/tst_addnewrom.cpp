/*
 * Tests how AddNewROM copies a ROM into the library folder and decides whether the source may then
 * be deleted. It also tests FileIdentity's checks of whether a path lies inside the library and
 * whether two paths reach one file. Each test runs in a fresh TestHome made in init and dropped in
 * cleanup, with the language set to eng so error texts can be compared with LangText. Sources are
 * written under cd/, and the library is roms/, where the copies land. One slot repeats the
 * identity checks through a bind mount of the library, and skips itself when no mount can be made.
 */
#include "TestSupport.h"

#include "core/AddNewROM.h"
#include "core/FileIdentity.h"
#include "core/Lang.h"
#include "core/Paths.h"

#include <QDir>

#include <sys/mount.h>
#include <unistd.h>

namespace
{

// The environment variable name given to TestSupport::handedToMountChild by the bind-mount test.
// When that call returns true, the slot returns at once.
const char ChildVar[] = "KESTRIX_ADDNEWROM_CHILD";

} // namespace

// Registered so DeleteCheck can serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(AddNewROM::DeleteCheck)

class AddNewROMTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test slot, so each slot starts with an empty home and the same language.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        TestSupport::useLanguage("eng");
    }
    void cleanup() { m_home.reset(); }

    void copyOfAReadOnlySourceIsWritableAndTheSourceUnchanged()
    {
        // 300000 bytes of a varying pattern (i * 31 / 7), so the byte comparison after the copy
        // would catch a truncated or shifted copy.
        QByteArray rom(300000, Qt::Uninitialized);
        for (qsizetype i = 0; i < rom.size(); ++i)
            rom[i] = char(i * 31 / 7);
        const QString source = m_home->writeFile("cd/game.gb", rom);
        const QFile::Permissions readOnly = QFile::ReadOwner;
        QVERIFY(QFile::setPermissions(source, readOnly));
        // A read-only copy of the same name in the library is replaced.
        const QString old = m_home->writeFile("roms/game.gb", "old");
        QVERIFY(QFile::setPermissions(old, readOnly));

        const AddNewROM::CopyResult r = AddNewROM::CopyToLibrary(source, "game.gb");
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.target, m_home->roms() + "/game.gb");
        QCOMPARE(fileBytes(r.target), rom);
        // Owner bits: the "user" ones say what the tester may do, and root may do anything.
        const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        // The copy is readable and writable by its owner, not executable, even though the source
        // was read-only.
        QCOMPARE(QFile::permissions(r.target) & owner, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(fileBytes(source), rom);
        QCOMPARE(QFile::permissions(source) & owner, QFile::ReadOwner);
        // QDir::Hidden is included so a leftover temporary or hidden file would show up. Only
        // game.gb may remain, which shows the old read-only file was replaced.
        QCOMPARE(QDir(m_home->roms()).entryList(QDir::Files | QDir::Hidden), QStringList{"game.gb"});
    }

    void aFailedCopyLeavesNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("fileName");
        // Each row must fail: a missing source, a folder, a file already inside the library, and
        // target names that step out of the library with ...
        QTest::newRow("missing source") << "cd/none.gb"
                                        << "none.gb";
        QTest::newRow("a folder") << "cd"
                                  << "cd";
        QTest::newRow("the library's own file") << "roms/keep.gb"
                                                << "keep.gb";
        QTest::newRow("name with a folder") << "cd/a.gb"
                                            << "../a.gb";
        QTest::newRow("the parent folder") << "cd/a.gb"
                                           << "..";
    }

    // A backslash is an ordinary character of a file name on this system.
    void backslashNameIsCopied()
    {
        const QString source = m_home->writeFile("cd/AC\\DC.gba", "rom");
        const AddNewROM::CopyResult r = AddNewROM::CopyToLibrary(source, "AC\\DC.gba");
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(QDir(m_home->roms()).entryList(QDir::Files), QStringList{"AC\\DC.gba"});
        QCOMPARE(fileBytes(m_home->roms() + "/AC\\DC.gba"), QByteArray("rom"));
    }

    void aFailedCopyLeavesNothing()
    {
        QFETCH(QString, source);
        QFETCH(QString, fileName);
        m_home->writeFile("cd/a.gb", "a");
        m_home->writeFile("roms/keep.gb", "keep");
        // Every row writes the same two files first, so each failure is judged against an
        // identical library.
        const AddNewROM::CopyResult r = AddNewROM::CopyToLibrary(m_home->path() + u'/' + source, fileName);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        // The library keeps only keep.gb with its original bytes, even when the source was that
        // very file.
        QCOMPARE(QDir(m_home->roms()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.gb"});
        QCOMPARE(fileBytes(m_home->roms() + "/keep.gb"), QByteArray("keep"));
        // The file ../a.gb would land directly in the home folder if it were followed, so its
        // absence shows the name was refused and not resolved.
        QVERIFY(!QFile::exists(m_home->path() + "/a.gb"));
    }

    void isInside_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("inside");
        // The link row is a symlink to roms, made in the slot. roms2 shares the library's leading
        // characters but is a different folder. The empty row tests the home folder itself.
        QTest::newRow("the library") << "roms" << true;
        QTest::newRow("with a slash") << "roms/" << true;
        QTest::newRow("a folder in it") << "roms/sub" << true;
        QTest::newRow("through dots") << "cd/../roms" << true;
        QTest::newRow("through a link") << "link" << true;
        QTest::newRow("same start") << "roms2" << false;
        QTest::newRow("beside") << "cd" << false;
        QTest::newRow("the program folder") << "" << false;
    }

    void isInside()
    {
        QFETCH(QString, path);
        QFETCH(bool, inside);
        QDir().mkpath(m_home->path() + "/roms/sub");
        QDir().mkpath(m_home->path() + "/roms2");
        QDir().mkpath(m_home->path() + "/cd");
        // A symbolic link to the library, for the link row.
        QFile::link(m_home->roms(), m_home->path() + "/link");
        QCOMPARE(FileIdentity::isInside(m_home->path() + u'/' + path, Paths::libraryFolder()), inside);
    }

    void mayDeleteSource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("may");
        // a.gb holds four bytes in both places (aaaa against AAAA), so the sizes match although
        // the contents differ. b.gb is 4 bytes against 2. A missing file on either side, or a
        // source that is the copy itself, forbids deletion.
        QTest::newRow("same size") << "cd/a.gb"
                                   << "roms/a.gb" << true;
        QTest::newRow("other size") << "cd/b.gb"
                                    << "roms/b.gb" << false;
        QTest::newRow("copy gone") << "cd/a.gb"
                                   << "roms/none.gb" << false;
        QTest::newRow("source gone") << "cd/none.gb"
                                     << "roms/a.gb" << false;
        QTest::newRow("the same file") << "roms/a.gb"
                                       << "roms/a.gb" << false;
    }

    void mayDeleteSource()
    {
        QFETCH(QString, source);
        QFETCH(QString, copy);
        QFETCH(bool, may);
        m_home->writeFile("cd/a.gb", "aaaa");
        m_home->writeFile("roms/a.gb", "AAAA");
        m_home->writeFile("cd/b.gb", "bbbb");
        m_home->writeFile("roms/b.gb", "bb");
        QCOMPARE(AddNewROM::mayDeleteSource(m_home->path() + u'/' + source, m_home->path() + u'/' + copy), may);
    }

    // A hard link reaches the library's file by another path: the same file all the same.
    void aHardLinkIsTheSameFile()
    {
        const QString own = m_home->writeFile("roms/a.gb", "aaaa");
        QDir().mkpath(m_home->path() + "/cd");
        const QString other = m_home->path() + "/cd/a.gb";
        // A hard link: two paths to one file. A string comparison of the paths cannot tell them
        // apart from different files.
        QVERIFY(::link(QFile::encodeName(own).constData(), QFile::encodeName(other).constData()) == 0);
        m_home->writeFile("cd/b.gb", "aaaa");

        QVERIFY(FileIdentity::sameFile(other, own));
        // Equal contents in a separate file do not count as the same file.
        QVERIFY(!FileIdentity::sameFile(m_home->path() + "/cd/b.gb", own));
        QCOMPARE(AddNewROM::checkDelete(other, own), AddNewROM::DeleteCheck::SameFile);
        QVERIFY(!AddNewROM::mayDeleteSource(other, own));
        // Copying a library file onto itself through another path is refused with the owncopy text
        // and leaves the file intact.
        const AddNewROM::CopyResult r = AddNewROM::CopyToLibrary(other, "a.gb");
        QVERIFY(!r.ok);
        QCOMPARE(r.error, LangText("Assistant", "owncopy"));
        QCOMPARE(fileBytes(own), QByteArray("aaaa"));
    }

    void whyASourceStays_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<AddNewROM::DeleteCheck>("check");
        QTest::newRow("may go") << "cd/a.gb"
                                << "roms/a.gb" << AddNewROM::DeleteCheck::Ok;
        QTest::newRow("source gone") << "cd/none.gb"
                                     << "roms/a.gb" << AddNewROM::DeleteCheck::SourceGone;
        QTest::newRow("copy gone") << "cd/a.gb"
                                   << "roms/none.gb" << AddNewROM::DeleteCheck::CopyGone;
        QTest::newRow("other size") << "cd/b.gb"
                                    << "roms/b.gb" << AddNewROM::DeleteCheck::SizeDiffers;
        // link/a.gb reaches roms/a.gb through the symlink made below, so it is reported as
        // SameFile.
        QTest::newRow("through a link") << "link/a.gb"
                                        << "roms/a.gb" << AddNewROM::DeleteCheck::SameFile;
    }

    void whyASourceStays()
    {
        QFETCH(QString, source);
        QFETCH(QString, copy);
        QFETCH(AddNewROM::DeleteCheck, check);
        m_home->writeFile("cd/a.gb", "aaaa");
        m_home->writeFile("roms/a.gb", "AAAA");
        m_home->writeFile("cd/b.gb", "bbbb");
        m_home->writeFile("roms/b.gb", "bb");
        QFile::link(m_home->roms(), m_home->path() + "/link");
        QCOMPARE(AddNewROM::checkDelete(m_home->path() + u'/' + source, m_home->path() + u'/' + copy), check);
    }

    // The library mounted a second time elsewhere: its path says nothing, its identity does.
    void aSecondMountOfTheLibraryIsTheLibrary()
    {
        // When handedToMountChild returns true, the slot returns at once.
        if (TestSupport::handedToMountChild(ChildVar))
            return;
        const QString own = m_home->writeFile("roms/a.gb", "aaaa");
        const QString second = m_home->path() + "/second";
        QVERIFY(QDir().mkpath(second));
        // A bind mount shows the library's contents at a second path. Making one needs mount
        // privileges, and when it fails the test is skipped rather than failed.
        if (mount(QFile::encodeName(m_home->roms()).constData(), QFile::encodeName(second).constData(), nullptr,
                  MS_BIND, nullptr) != 0)
            QSKIP("no bind mount could be made here");
        QVERIFY(QFile::exists(second + "/a.gb"));
        // Both the mounted folder and a file in it count as inside the library, although their
        // paths lie outside it.
        QVERIFY(FileIdentity::isInside(second, Paths::libraryFolder()));
        QVERIFY(FileIdentity::isInside(second + "/a.gb", Paths::libraryFolder()));
        QVERIFY(!AddNewROM::CopyToLibrary(second + "/a.gb", "a.gb").ok);
        QCOMPARE(AddNewROM::checkDelete(second + "/a.gb", own), AddNewROM::DeleteCheck::SameFile);
        QCOMPARE(fileBytes(own), QByteArray("aaaa"));
        // MNT_DETACH removes the mount even while something still uses it, so the second path does
        // not outlive the test.
        umount2(QFile::encodeName(second).constData(), MNT_DETACH);
    }

private:
    // Made fresh in init and released in cleanup.
    std::unique_ptr<TestHome> m_home;
};

KESTRIX_TEST_MAIN(AddNewROMTest)
#include "tst_addnewrom.moc"
