#include "OddFiles.h"
#include "TestSupport.h"

#include "core/FailureText.h"
#include "core/FileWrite.h"
#include "core/Lang.h"
#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace
{

constexpr char DiskChild[] = "KESTRIX_SETTINGS_DISK_CHILD";
constexpr char SyncChild[] = "KESTRIX_SETTINGS_SYNC_CHILD";
constexpr char OddChild[] = "KESTRIX_SETTINGS_ODD_CHILD";
constexpr qint64 Page = 4096;

// Ten keys as a user's store holds them after some use.
const QByteArray TenKeys = "[Config]\n"
                           "Capturas=/home/user/shots/\n"
                           "Icon=3\n"
                           "Intro=0\n"
                           "Language=/home/user/.local/share/Kestrix/data/lang/lang_cat.kxl\n"
                           "Mini=1\n"
                           "OnTop=0\n"
                           "ProductServer=http://127.0.0.1:8080\n"
                           "Start=1\n"
                           "Tray=1\n"
                           "zip=1\n";

// What a fresh QSettings reads from these bytes, key by key; the copy keeps the
// store's own cache of the file out of it.
QVariantMap readBack(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("copy.conf");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    f.close();
    QSettings copy(path, QSettings::IniFormat);
    QVariantMap out;
    for (const QString &key : copy.allKeys())
        out.insert(key, copy.value(key));
    return out;
}

// Leaves exactly `pages` free pages on the small disk at `folder`.
void fillLeaving(const QString &folder, qint64 pages)
{
    QFile filler(folder + "/filler");
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray page(Page, 'f');
    while (filler.write(page) == page.size()) {
    }
    QVERIFY(filler.resize(filler.size() / Page * Page - pages * Page));
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class SettingsStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // These children point the store at a folder of their own before first use.
        if (qEnvironmentVariableIsSet(DiskChild) || qEnvironmentVariableIsSet(OddChild))
            return;
        QFile::remove(Settings::storeLocation());
        Settings::setValue("Intro", "1");
    }

    // Whatever a value holds, QSettings reads it back as it was written.
    void valuesReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("separators") << "a;b,c=d";
        QTest::newRow("blanks at the ends") << "  both  ";
        QTest::newRow("quotes and backslashes") << "C:\\roms\\\"q\"\\";
        QTest::newRow("controls") << QString("tab\tline\nret\r\x01\x1f end");
        QTest::newRow("control before a hex digit") << QString("\x01"
                                                               "Fa0");
        QTest::newRow("nul") << QString::fromUtf16(u"a\0b", 3);
        QTest::newRow("at sign") << "@Invalid()";
        QTest::newRow("two at signs") << "@@x";
        QTest::newRow("binary look-alike") << "@ByteArray(x)";
        QTest::newRow("latin and catalan") << QString::fromUtf8("Català ñandú · €");
        QTest::newRow("outside the basic plane") << QString::fromUtf8("\xF0\x9F\x8E\xAE game");
        QTest::newRow("long") << QString(6000, u'x');
        QTest::newRow("slashes") << "/home/user/shots/";
    }

    void valuesReadBackAsWritten()
    {
        QFETCH(QString, value);
        Settings::setValue("Capturas", value);
        QCOMPARE(Settings::value("Capturas", "unset"), value);
        const QVariantMap back = readBack(fileBytes(Settings::storeLocation()));
        QCOMPARE(back.value("Config/Capturas").toString(), value);
        QCOMPARE(back.value("Config/Intro").toString(), QString("1"));
    }

    // A file edited by hand keeps every other key, section and kind of value
    // QSettings reads from it when one setting changes.
    void aHandEditedFileKeepsTheRest()
    {
        const QByteArray edited = "; my servers\n"
                                  "[General]\n"
                                  "top=level\n"
                                  "\n"
                                  "[config]\n"
                                  "intro=0\n"
                                  "ProductServer = http://127.0.0.1:8080 ; local\n"
                                  "SearchServer=\"http://a/?q=1;b\"\n"
                                  "Odd%20Key=\\x41\\u00e9 Caf\xC3\xA9\n"
                                  "group\\inner=deep\n"
                                  "\n"
                                  "[Other]\n"
                                  "list=a, b , \"c,d\"\n"
                                  "bytes=@ByteArray(\\0\\x1\\xff)\n"
                                  "rect=@Rect(1 2 3 4)\n"
                                  "at=@@x\n"
                                  "[%General]\n"
                                  "real=section\n";
        QFile f(Settings::storeLocation());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(edited), edited.size());
        f.close();
        QVariantMap expected = readBack(edited);
        QCOMPARE(expected.value("Other/rect").toRect(), QRect(1, 2, 3, 4));

        Settings::setValue("INTRO", "1");
        expected["config/intro"] = "1";
        QCOMPARE(readBack(fileBytes(Settings::storeLocation())), expected);
        QCOMPARE(Settings::value("ProductServer"), QString("http://127.0.0.1:8080"));

        Settings::remove("searchserver");
        expected.remove("config/SearchServer");
        QCOMPARE(readBack(fileBytes(Settings::storeLocation())), expected);
        QCOMPARE(Settings::value("SearchServer", "gone"), QString("gone"));
    }

    // Two changes of the same size at once are both seen by the store.
    void quickChangesOfOneSizeAreRead()
    {
        for (int i = 0; i < 20; ++i) {
            Settings::setValue("Mini", QString::number(i % 2));
            QCOMPARE(Settings::value("Mini"), QString::number(i % 2));
        }
    }

    // A change the disk cannot keep (its sync fails) is told and leaves the file.
    void aFailedSyncKeepsTheStore()
    {
        if (!qEnvironmentVariableIsSet(SyncChild)) {
            // The notice is given once a run.
            TestSupport::checkRowInChild(SyncChild);
            return;
        }
        Settings::setValue("Intro", "0");
        const QByteArray before = fileBytes(Settings::storeLocation());
        QStringList told;
        Settings::setSaveFailureNotifier([&](const FileError &error) { told << FailureText::reason(error); });
        FileWrite::setSyncHook([](int) { return EIO; });
        Settings::setValue("Intro", "1");
        FileWrite::setSyncHook({});
        Settings::setSaveFailureNotifier({});
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0], FailureText::reason(FileError::fromCode(EIO)));
        QCOMPARE(fileBytes(Settings::storeLocation()), before);
        QCOMPARE(Settings::value("Intro"), QString("0"));
        QCOMPARE(entriesOf(QFileInfo(Settings::storeLocation()).absolutePath()), QStringList{"Kestrix.conf"});
    }

    // On a nearly full disk a change lands whole or not at all: the file is either
    // the new store or byte for byte the old one, and a change that did not land is
    // told with the system's reason. Nothing else is left in the folder.
    void aNearlyFullDiskKeepsTheStore_data()
    {
        QTest::addColumn<int>("freePages");
        QTest::addColumn<int>("length");
        for (int pages : {0, 1, 2, 3, 8}) {
            for (int length : {1, 6000})
                QTest::addRow("%d free pages, %d characters", pages, length) << pages << length;
        }
    }

    void aNearlyFullDiskKeepsTheStore()
    {
        if (TestSupport::handedToMountChild(DiskChild))
            return;
        QFETCH(int, freePages);
        QFETCH(int, length);
        SmallDisk disk(256);
        QVERIFY(disk.isMounted());
        TestHome home;
        TestSupport::useLanguage("cat");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, disk.path());
        // In place before the store first reads it.
        const QString path = disk.path() + "/Kestrix/Kestrix.conf";
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(TenKeys), TenKeys.size());
        f.close();
        QCOMPARE(Settings::storeLocation(), path);
        QCOMPARE(Settings::value("Language").right(12), QString("lang_cat.kxl"));

        QStringList told;
        Settings::setSaveFailureNotifier([&](const FileError &error) { told << FailureText::reason(error); });
        fillLeaving(disk.path(), freePages);
        const QString value = length == 1 ? QString("1") : QString(length, u'v');
        Settings::setValue("Intro", value);
        Settings::setSaveFailureNotifier({});

        QVariantMap expected = readBack(TenKeys);
        QCOMPARE(expected.size(), 10);
        const QByteArray after = fileBytes(path);
        const bool fits = freePages * Page >= TenKeys.size() + length;
        if (fits) {
            QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
            expected["Config/Intro"] = value;
            QCOMPARE(readBack(after), expected);
            QCOMPARE(Settings::value("Intro"), value);
        } else {
            QCOMPARE(told.size(), 1);
            // In the user's language.
            QCOMPARE(told[0], LangText("Files", "errnospace"));
            QCOMPARE(after, TenKeys);
            QCOMPARE(Settings::value("Intro"), QString("0"));
        }
        QCOMPARE(entriesOf(QFileInfo(path).absolutePath()), QStringList{"Kestrix.conf"});
    }

    void aSettingsFileThatIsNoFileIsNeverRead_data()
    {
        QTest::addColumn<OddFiles::Kind>("kind");
        for (const OddFiles::Kind kind : {OddFiles::Kind::Fifo, OddFiles::Kind::ZeroDevice, OddFiles::Kind::Folder})
            QTest::newRow(OddFiles::name(kind)) << kind;
    }

    // A pipe, a device or a folder named as the settings file: the program starts
    // on the defaults, never waiting on it, and says a change cannot be saved.
    void aSettingsFileThatIsNoFileIsNeverRead()
    {
        if (!qEnvironmentVariableIsSet(OddChild)) {
            // The store is read once a run: the row needs a fresh process.
            TestSupport::checkRowInChild(OddChild);
            return;
        }
        QFETCH(OddFiles::Kind, kind);
        QTemporaryDir config;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        const QString path = config.path() + "/Kestrix/Kestrix.conf";
        QVERIFY(OddFiles::make(kind, path));
        const QFileInfo before(path);
        QList<FileError> told;
        Settings::setSaveFailureNotifier([&](const FileError &error) { told << error; });
        {
            const OddFiles::Deadline deadline(QStringLiteral("the settings store on a ") + OddFiles::name(kind));
            QCOMPARE(Settings::value("Language", "none"), QString("none"));
            Settings::setValue("Intro", "0");
            Settings::remove("Language");
        }
        Settings::setSaveFailureNotifier({});
        QCOMPARE(Settings::storeLocation(), path);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].kind,
                 kind == OddFiles::Kind::Folder ? FileError::Kind::IsFolder : FileError::Kind::NotRegular);
        // Left as it was, and nothing written beside it.
        const QFileInfo after(path);
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isFile(), false);
        QCOMPARE(entriesOf(QFileInfo(path).absolutePath()), QStringList{"Kestrix.conf"});
    }
};

KESTRIX_TEST_MAIN(SettingsStoreTest)
#include "tst_settingsstore.moc"
