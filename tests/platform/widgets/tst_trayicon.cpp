#include "OddFiles.h"
#include "TestSupport.h"

#include "core/ConfigKeys.h"
#include "core/Settings.h"
#include "library/MainFrm.h"
#include "platform/widgets/TrayIcon.h"

#include <memory>

// A desktop whose notification area starts after the program: the icon joins
// it as soon as it is there.
class TrayIconTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    bool m_trayThere = false;

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        TestSupport::useLanguage("eng");
        Settings::setValue(QStringLiteral("ProductServer"), QStringLiteral("http://127.0.0.1:9"));
        m_home->writeFile(QStringLiteral("roms/a.gb"), QByteArray(4096, 'a'));
        m_trayThere = false;
        TrayIcon::setHook([this] { return m_trayThere; });
    }

    void cleanup()
    {
        MainFrm::unload();
        QTRY_VERIFY(!MainFrm::existing());
        TrayIcon::setHook({});
        Settings::remove(QStringLiteral("Tray"));
        m_home.reset();
    }

    void oddIconFileGivesNoIcon_data()
    {
        QTest::addColumn<OddFiles::Kind>("kind");
        for (const OddFiles::Kind kind : OddFiles::Kinds)
            QTest::newRow(OddFiles::name(kind)) << kind;
    }

    // A pipe, a device or a folder in the place of the icon's file, or a huge
    // file: the icon is blank, the program goes on.
    void oddIconFileGivesNoIcon()
    {
        QFETCH(OddFiles::Kind, kind);
        m_trayThere = true;
        const QString path = m_home->path() + QStringLiteral("/data/tray/odd.dat");
        QVERIFY(OddFiles::make(kind, path, TrayIcon::MaxFile));
        TrayIcon icon;
        icon.setShown(true);
        QVERIFY(icon.isInTray());
        {
            const OddFiles::Deadline deadline(QStringLiteral("a tray icon from a ") + OddFiles::name(kind));
            icon.setIconFile(path);
        }
        QCOMPARE(icon.iconFile(), path);
        QVERIFY(icon.isInTray());
    }

    void iconJoinsATrayThatAppearsAfterStart_data()
    {
        QTest::addColumn<QString>("tray"); // the setting Tray
        QTest::addColumn<bool>("joins");
        QTest::newRow("icon wanted") << "1" << true;
        QTest::newRow("icon not wanted") << "0" << false;
    }

    void iconJoinsATrayThatAppearsAfterStart()
    {
        QFETCH(QString, tray);
        QFETCH(bool, joins);
        Settings::setValue(QStringLiteral("Tray"), tray);
        MainFrm *main = MainFrm::instance();
        TrayIcon *icon = main->TrayIcon1();
        QCOMPARE(icon->isShown(), joins);
        QVERIFY(!icon->isInTray());
        QTest::qWait(TrayIcon::TrayLookMs + 200);
        QVERIFY(!icon->isInTray());

        // The panel starts.
        m_trayThere = true;
        if (joins) {
            QTRY_VERIFY_WITH_TIMEOUT(icon->isInTray(), 3 * TrayIcon::TrayLookMs);
            QCOMPARE(icon->iconFile(), ConfigKeys::trayIconFile(ConfigKeys::iconIndex()));
        } else {
            QTest::qWait(TrayIcon::TrayLookMs + 200);
            QVERIFY(!icon->isInTray());
            // Wanted later (the settings window), it is there at once.
            icon->setShown(true);
            QVERIFY(icon->isInTray());
        }
        icon->setShown(false);
        QVERIFY(!icon->isInTray());
    }
};

KESTRIX_TEST_MAIN(TrayIconTest)
#include "tst_trayicon.moc"
