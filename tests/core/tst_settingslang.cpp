/*
 * Checks the settings store, language lookup, path helpers and title text against fixed examples.
 * Settings keys match without regard to case, and each change is on disk at once. A failed save
 * reaches the notifier once, with the system's reason, and leaves the file as it was. LangText
 * rereads the language file when its bytes change, falls back to the Spanish file, and reports an
 * unreadable state once. Paths takes the program folder from KESTRIX_HOME, made absolute, and
 * derives a type word and a numeric code from a file name.
 */
#include "TestSupport.h"

#include "core/FailureText.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/Settings.h"

#include <QSettings>

#include <cerrno>
#include <cstring>

class SettingsLangTest : public QObject
{
    Q_OBJECT

private slots:
    void settingsMatchKeysWithoutCaseAndFlush()
    {
        Settings::setValue("Language", "a.kxl");
        QCOMPARE(Settings::value("language"), QString("a.kxl"));
        Settings::setValue("LANGUAGE", "b.kxl");
        QCOMPARE(Settings::value("Language"), QString("b.kxl"));

        // Already on disk, under one spelling of the key.
        QSettings disk(Settings::storeLocation(), QSettings::IniFormat);
        QCOMPARE(disk.value("Config/Language").toString(), QString("b.kxl"));
        // One matching key after writes under two spellings means the second spelling replaced the
        // first entry rather than adding another.
        QCOMPARE(disk.allKeys().filter("language", Qt::CaseInsensitive).size(), 1);
    }

    // A change the store cannot write is told once, with the system's reason,
    // and the file on disk keeps the values it had.
    void aFailedSaveIsToldOnce()
    {
        // The body below runs only where this variable is set; elsewhere the row goes to
        // TestSupport::checkRowInChild under that name and the caller returns.
        if (!qEnvironmentVariableIsSet("KESTRIX_SETTINGS_CHILD")) {
            TestSupport::checkRowInChild("KESTRIX_SETTINGS_CHILD");
            return;
        }
        Settings::setValue("Language", "a.kxl");
        const QByteArray before = fileBytes(Settings::storeLocation());
        QVERIFY(!before.isEmpty());
        QStringList told;
        Settings::setSaveFailureNotifier([&](const FileError &error) { told << FailureText::reason(error); });
        {
            // In this block a write to more than ten bytes past the current file size fails, so
            // both 200-character saves fail. The limit ends with the block, before the checks run.
            FileSizeLimit limit(before.size() + 10);
            Settings::setValue("Language", QString(200, u'x'));
            Settings::setValue("Intro", QString(200, u'y'));
        }
        Settings::setSaveFailureNotifier({});
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(told[0]));
        QCOMPARE(fileBytes(Settings::storeLocation()), before);
    }

    void settingsFallbacks()
    {
        QCOMPARE(Settings::value("NeverWritten", "dflt"), QString("dflt"));
        Settings::setValue("Intro", "x");
        // A value that is not a number gives the fallback, and the key is looked up under a
        // spelling that differs in case from the one written.
        QCOMPARE(Settings::intValue("intro", 1), 1);
        Settings::setValue("Intro", "0");
        // A stored 0 comes back as 0 and is not taken for a parse failure.
        QCOMPARE(Settings::intValue("intro", 1), 0);
        Settings::remove("INTRO");
        QCOMPARE(Settings::intValue("Intro", 1), 1);
    }

    void lookupSeesTheCurrentFile()
    {
        TestHome home;
        const QString path = home.writeFile("data/lang/x.kxl", "[GLOBALS]\r\nnodisp=N/D\r\n");
        Program::LangFilePath = path;
        QCOMPARE(LangText("globals", "nodisp"), QString("N/D"));
        QCOMPARE(LangText("Globals", "NODISP"), QString("N/D"));
        QCOMPARE(LangText("globals", "missing"), QString());

        // The rewritten file spells the section in another case, and the next lookup reads the new
        // value with no reload call.
        home.writeFile("data/lang/x.kxl", "[Globals]\r\nnodisp=changed\r\n");
        QCOMPARE(LangText("globals", "nodisp"), QString("changed"));
        // The same size written again at once: only the bytes tell the change.
        home.writeFile("data/lang/x.kxl", "[Globals]\r\nnodisp=CHANGED\r\n");
        QCOMPARE(LangText("globals", "nodisp"), QString("CHANGED"));
    }

    void unreadableFileFallsBackToSpanishThenTellsOnce()
    {
        TestHome home;
        int told = 0;
        Lang::setUnreadableNotifier([&](const QString &) { ++told; });
        Program::LangFilePath = home.path() + "/data/lang/gone.kxl";
        home.writeFile("data/lang/lang_esp.kxl", "[Globals]\r\nnodisp=No disponible\r\n");
        QCOMPARE(LangText("Globals", "nodisp"), QString("No disponible"));
        QCOMPARE(told, 0);

        // The chosen file never existed, and now the Spanish fallback is gone too. Both lookups
        // give empty strings, and the notifier is called once across the two of them.
        QFile::remove(Paths::langFile("esp"));
        QCOMPARE(LangText("Globals", "nodisp"), QString());
        QCOMPARE(LangText("Globals", "na"), QString());
        QCOMPARE(told, 1);
        Lang::setUnreadableNotifier({});
    }

    // Each row gives a path, the type word expected from it and the numeric code. The rows fit a
    // word taken after the first dot of the last slash-separated part, up to the next dot. So
    // x.gbc.zip gives gbc, and v1.0\game.gba gives 0\game, because a backslash does not split the
    // name. The word keeps its case, but the code ignores case.
    void typeWordComesFromTheName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("code");
        QTest::newRow("gba") << "/r/game.gba"
                             << "gba" << 1;
        QTest::newRow("upper") << "/r/My Game.GBA"
                               << "GBA" << 1;
        QTest::newRow("double ext") << "/r/x.gbc.zip"
                                    << "gbc" << 3;
        QTest::newRow("dotted folder") << "/my.folder/game"
                                       << "" << 0;
        QTest::newRow("backslash data") << "roms\\a.gb"
                                        << "gb" << 2;
        QTest::newRow("zip") << "Game.ZIP"
                             << "ZIP" << 4;
        QTest::newRow("backslash in a name") << "/r/v1.0\\game.gba"
                                             << "0\\game" << 0;
    }

    void typeWordComesFromTheName()
    {
        QFETCH(QString, path);
        QFETCH(QString, type);
        QFETCH(int, code);
        QCOMPARE(Paths::typeWord(path), type);
        QCOMPARE(Paths::romType(path), code);
    }

    void programFolderFollowsKestrixHome()
    {
        TestHome home;
        QCOMPARE(Paths::programFolder(), home.path());
        QCOMPARE(Paths::inProgram("\\emuladores\\emus.dat"), home.path() + "/emuladores/emus.dat");
        Paths::ensureFolders();
        QVERIFY(QFileInfo(home.path() + "/ziptemp").isDir());
    }

    void relativeProgramFolderIsMadeAbsolute()
    {
        QTemporaryDir work;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work.path()));
        const QString here = QDir::currentPath();
        // The variable and the working folder are restored before any check, since a failed
        // QCOMPARE leaves the function at once.
        const QByteArray home = qgetenv("KESTRIX_HOME");
        qputenv("KESTRIX_HOME", "kx/../home");
        const QString folder = Paths::programFolder();
        const QString lang = Paths::langFile("eng");
        qputenv("KESTRIX_HOME", home);
        QVERIFY(QDir::setCurrent(before));
        // The relative value is resolved against the working folder and collapsed, so kx/../home
        // under here becomes here/home.
        QCOMPARE(folder, here + "/home");
        QVERIFY2(QDir::isAbsolutePath(lang), qPrintable(lang));
    }

    void titlePrefix()
    {
        QCOMPARE(Program::versionText(), QString("1.1"));
        QCOMPARE(Program::titlePrefixText(), QString::fromUtf8("Kestrix 1.1 \xC2\xBB "));
    }
};

KESTRIX_TEST_MAIN(SettingsLangTest)
#include "tst_settingslang.moc"
