/*
 * Checks VersionCheck: ordering dotted version strings, reading the published version from a
 * downloaded INI-style file, and saving that file. compare yields -1, 0 or 1, or no value for
 * malformed input, and isNewer is checked to agree with it. saveCopy is checked for its exact
 * bytes and for leaving no stray files when it fails.
 */
#include "TestSupport.h"

#include "core/VersionCheck.h"

#include <QDir>

class VersionCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void compare_data()
    {
        QTest::addColumn<QString>("published");
        QTest::addColumn<QString>("current");
        // The order column uses 2 for inputs that compare must reject.
        QTest::addColumn<int>("order"); // -1, 0, 1; 2: not comparable
        QTest::newRow("minor up") << "1.2"
                                  << "1.1" << 1;
        QTest::newRow("same") << "1.1"
                              << "1.1" << 0;
        QTest::newRow("older") << "1.0"
                               << "1.1" << -1;
        // Parts are ordered as numbers, so 10 comes after 9 even though "1.10" sorts before "1.9"
        // as text.
        QTest::newRow("10 after 9") << "1.10"
                                    << "1.9" << 1;
        QTest::newRow("9 before 10") << "1.9"
                                     << "1.10" << -1;
        QTest::newRow("10 after 1") << "1.10"
                                    << "1.1" << 1;
        QTest::newRow("major beats minor") << "2.0"
                                           << "1.99" << 1;
        // A missing part counts as 0, so 1.1 equals 1.1.0.
        QTest::newRow("missing part is 0") << "1.1.0"
                                           << "1.1" << 0;
        QTest::newRow("third part") << "1.1.1"
                                    << "1.1" << 1;
        QTest::newRow("single number") << "2"
                                       << "1.9" << 1;
        QTest::newRow("leading zeros") << "01.01"
                                       << "1.1" << 0;
        QTest::newRow("blanks around") << " 1.2\t"
                                       << "1.1" << 1;
        // Neither part fits a 64-bit integer, yet 100000000000000000000 must still come after
        // 99999999999999999999.
        QTest::newRow("longer than any integer") << "1.100000000000000000000"
                                                 << "1.99999999999999999999" << 1;
        // Empty text, letters, an empty part, a trailing dot or a sign make a version malformed,
        // on either side.
        QTest::newRow("empty") << ""
                               << "1.1" << 2;
        QTest::newRow("text") << "<html>"
                              << "1.1" << 2;
        QTest::newRow("letters in a part") << "1.2b"
                                           << "1.1" << 2;
        QTest::newRow("empty part") << "1..2"
                                    << "1.1" << 2;
        QTest::newRow("trailing dot") << "1.2."
                                      << "1.1" << 2;
        QTest::newRow("sign") << "-1.2"
                              << "1.1" << 2;
        QTest::newRow("current malformed") << "1.2"
                                           << "x" << 2;
    }

    void compare()
    {
        QFETCH(QString, published);
        QFETCH(QString, current);
        QFETCH(int, order);
        const auto c = VersionCheck::compare(published, current);
        if (order == 2) {
            QVERIFY(!c);
            QVERIFY(!VersionCheck::isNewer(published, current));
            return;
        }
        QVERIFY(c);
        QCOMPARE(*c, order);
        // Swapping the arguments must negate the order, so compare is checked to be antisymmetric.
        QCOMPARE(*VersionCheck::compare(current, published), -order);
        QCOMPARE(VersionCheck::isNewer(published, current), order > 0);
    }

    // LastVersion is read from the Kestrix section, matching section and key without regard to
    // case and trimming blanks; the same key in another section is ignored, and a file without it,
    // such as an error page, gives an empty string.
    void lastVersion_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("value");
        QTest::newRow("crlf") << QByteArray("[Kestrix]\r\nLastVersion=1.2\r\n") << "1.2";
        QTest::newRow("lf, other case, blanks") << QByteArray("[KESTRIX]\nlastversion = 1.10 \n") << "1.10";
        QTest::newRow("other section first")
            << QByteArray("[Old]\r\nLastVersion=9.9\r\n[Kestrix]\r\nLastVersion=1.3") << "1.3";
        QTest::newRow("no key") << QByteArray("[Kestrix]\r\nNews=none\r\n") << "";
        QTest::newRow("error page") << QByteArray("<html><body>Not found</body></html>") << "";
        QTest::newRow("empty") << QByteArray() << "";
    }

    void lastVersion()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, value);
        QCOMPARE(VersionCheck::lastVersion(file), value);
    }

    // saveCopy appends CR LF to the given text, even to empty text, and replaces the file whole;
    // the listing proves no other file is left beside it.
    void copyEndsWithCrLfAndReplacesWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("version.dat");
        QVERIFY(VersionCheck::saveCopy(path, "[Kestrix]\r\nLastVersion=1.2"));
        QCOMPARE(fileBytes(path), QByteArray("[Kestrix]\r\nLastVersion=1.2\r\n"));
        QVERIFY(VersionCheck::saveCopy(path, ""));
        QCOMPARE(fileBytes(path), QByteArray("\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"version.dat"});
    }

    // A missing parent folder or a folder at the target path makes saveCopy fail without creating
    // any file.
    void copyThatCannotBeWrittenKeepsNothingHalfDone()
    {
        QTemporaryDir dir;
        QVERIFY(!VersionCheck::saveCopy(dir.filePath("missing/version.dat"), "x"));
        // A folder where the file should be: the write fails and the folder stays.
        QVERIFY(QDir(dir.path()).mkdir("version.dat"));
        QVERIFY(!VersionCheck::saveCopy(dir.filePath("version.dat"), "x"));
        QVERIFY(QFileInfo(dir.filePath("version.dat")).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{});
    }
};

KESTRIX_TEST_MAIN(VersionCheckTest)
#include "tst_versioncheck.moc"
