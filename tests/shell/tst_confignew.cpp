/*
 * Tests the ConfigNew control panel, which the main window's SkinButton8 opens as a frameless
 * child while the main window stays visible. Its buttons ask WindowHub for the Assistant, Settings
 * and LangManager, with the panel as owner. SkinButton6 checks for updates: it fetches
 * /kx_version.txt from MakerServer, served here by a TestHttpServer, compares LastVersion with
 * Program::AppVersion, answers in a box, and keeps a valid answer in data/version.dat. The tests
 * cover version ordering, bad answers, a copy that cannot be written, a stopped server and a
 * silent one; cleanup puts the timeout back to its default.
 */
#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/MsgBox.h"
#include "shell/ConfGen.h"
#include "shell/ConfigNew.h"
#include "shell/SelLang.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

namespace
{
const QByteArray CrLf("\r\n");
// versionFile("1.2") gives "[Kestrix]\r\nLastVersion=1.2\r\n".
QByteArray versionFile(const char *version)
{
    return QByteArray("[Kestrix]\r\nLastVersion=") + version + CrLf;
}
} // namespace

class ConfigNewTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MsgBoxRecorder> m_msgs;
    // Each test gets a fresh server whose baseUrl is written to MakerServer.
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<OpenerRecorder> m_opener;

    ConfigNew *openFromMain()
    {
        MainFrm *main = MainFrm::instance();
        QTest::mouseClick(main->button("SkinButton8"), Qt::LeftButton);
        return ConfigNew::existing();
    }
    skinButton *button(ConfigNew *w, const char *name) { return w->findChild<skinButton *>(QLatin1String(name)); }
    CaptionLabel *label(ConfigNew *w, const char *name) { return w->findChild<CaptionLabel *>(QLatin1String(name)); }
    QString versionDat() const { return m_home->path() + "/data/version.dat"; }
    void serve(const QByteArray &body, int status = 200)
    {
        // With the last field true, as in silentServerEndsAtTheTimeout, the server stays silent.
        m_server->setAnswer("/kx_version.txt", {status, body, 0, false});
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_msgs = std::make_unique<MsgBoxRecorder>();
        m_server = std::make_unique<TestHttpServer>();
        Settings::setValue("MakerServer", m_server->baseUrl());
        // Set again for each test because updateCheck changes it.
        Program::AppVersion = "1.1";
        TestSupport::useLanguage("eng");
        m_opener = std::make_unique<OpenerRecorder>();
    }

    void cleanup()
    {
        m_opener.reset();
        WindowHub::setHook({});
        // Tests shorten the timeout; this puts the default back for the next test.
        ConfigNew::setUpdateTimeout(ConfigNew::DefaultUpdateTimeoutMs);
        ConfigNew::unload();
        MainFrm::unload();
        QTRY_VERIFY(!ConfigNew::existing() && !MainFrm::existing());
        Settings::remove("MakerServer");
        m_msgs.reset();
    }

    void opensBesideTheMainWindowWithItsTexts()
    {
        ConfigNew *w = openFromMain();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->parentWidget(), MainFrm::existing());
        QVERIFY(MainFrm::existing()->isVisible());
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w->width() <= 1024 && w->height() <= 700);
        QCOMPARE(label(w, "Label6")->Caption(), LangText("ControlPanel", "title"));
        // Button i+1 and Label i take keys "i" and "ib", e.g. i=2: SkinButton3 shows "2" and
        // Label2 shows "2b".
        for (int i = 1; i <= 5; ++i) {
            const QString n = QString::number(i);
            QCOMPARE(button(w, qPrintable("SkinButton" + QString::number(i + 1)))->Caption(),
                     LangText("ControlPanel", n));
            QCOMPARE(label(w, qPrintable("Label" + n))->Caption(), LangText("ControlPanel", n + "b"));
        }
        QCOMPARE(button(w, "skinButton1")->Caption(), LangText("ControlPanel", "return"));
        QCOMPARE(w->load()->Caption(), LangText("ControlPanel", "checking"));
        // The "checking" label stays hidden until a check runs, and SkinButton5 starts disabled.
        QVERIFY(!w->load()->isVisible());
        QVERIFY(!button(w, "SkinButton5")->Enabled());
    }

    void buttonsOpenTheirWindowsOwnedByThePanel()
    {
        ConfigNew *w = openFromMain();
        QList<std::pair<FormId, QWidget *>> asked;
        WindowHub::setHook([&asked](FormId id, QWidget *owner) {
            asked.append({id, owner});
            return true;
        });
        // Four clicks but three requests, because SkinButton5 is disabled.
        for (const char *b : {"SkinButton2", "SkinButton3", "SkinButton4", "SkinButton5"})
            QTest::mouseClick(button(w, b), Qt::LeftButton);
        const QList<std::pair<FormId, QWidget *>> expected{
            {FormId::Assistant, w}, {FormId::Settings, w}, {FormId::LangManager, w}};
        QVERIFY(asked == expected);
        QVERIFY(m_msgs->shown.isEmpty());

        // Without the hook the real windows open, owned by the panel.
        WindowHub::setHook({});
        QTest::mouseClick(button(w, "SkinButton3"), Qt::LeftButton);
        QTest::mouseClick(button(w, "SkinButton4"), Qt::LeftButton);
        QVERIFY(ConfGen::existing() && ConfGen::existing()->isVisible());
        QVERIFY(SelLang::existing() && SelLang::existing()->isVisible());
        QCOMPARE(ConfGen::existing()->parentWidget(), w);
        QCOMPARE(SelLang::existing()->parentWidget(), w);
        QVERIFY(w->isVisible());

        // skinButton1 closes the panel and leaves the main window shown.
        QTest::mouseClick(button(w, "skinButton1"), Qt::LeftButton);
        QTRY_VERIFY(!ConfigNew::existing());
        QVERIFY(MainFrm::existing()->isVisible());
    }

    void updateCheck_data()
    {
        QTest::addColumn<QString>("appVersion");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("kept"); // the answer becomes the copy
        // Parts compare as numbers: 1.10 is newer than 1.1, and 1.9 is older than 1.10.
        QTest::newRow("1.2 is newer") << "1.1" << 200 << versionFile("1.2") << true << true;
        QTest::newRow("1.10 is newer than 1.1") << "1.1" << 200 << versionFile("1.10") << true << true;
        QTest::newRow("same version") << "1.1" << 200 << versionFile("1.1") << false << true;
        QTest::newRow("1.9 is older than 1.10") << "1.10" << 200 << versionFile("1.9") << false << true;
        // An empty, non-INI, non-version or non-200 answer says "notnew" and leaves the copy
        // untouched.
        QTest::newRow("empty answer") << "1.1" << 200 << QByteArray() << false << false;
        QTest::newRow("not an INI text") << "1.1" << 200 << QByteArray("<html>oops</html>") << false << false;
        QTest::newRow("error page") << "1.1" << 200 << QByteArray("[Kestrix]\r\nLastVersion=Database error\r\n")
                                    << false << false;
        QTest::newRow("404 with a version in it") << "1.1" << 404 << versionFile("9.9") << false << false;
    }

    void updateCheck()
    {
        QFETCH(QString, appVersion);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, newer);
        QFETCH(bool, kept);
        Program::AppVersion = appVersion;
        // The extra CRLF makes the old copy differ from any answer that gets kept.
        const QByteArray previous = versionFile("1.0") + CrLf;
        m_home->writeFile("data/version.dat", previous);
        serve(body, status);
        ConfigNew *w = openFromMain();
        // The checks follow the click with no waiting, so the request, the box and the file are
        // all done by the time mouseClick returns.
        QTest::mouseClick(w->SkinButton6(), Qt::LeftButton);

        QCOMPARE(m_server->requests(), QStringList{"/kx_version.txt"});
        QCOMPARE(m_msgs->shown.size(), 1);
        const MsgBoxRecorder::Shown &box = m_msgs->shown.first();
        if (newer) {
            // The text after '=', trimmed, e.g. "1.2".
            const QString last = QString::fromLatin1(body).section('=', 1).trimmed();
            QCOMPARE(box.text, LangText("ControlPanel", "newa") + "\r\n\r\nKestrix " + last + "\r\n\r\n" +
                                   LangText("ControlPanel", "newb"));
            QCOMPARE(box.style, int(MsgBox::YesNoQuestion));
            QCOMPARE(box.title, QString::fromUtf8("Kestrix 1.1 \xC2\xBB ") + LangText("ControlPanel", "newc"));
        } else {
            QCOMPARE(box.text, LangText("ControlPanel", "notnew"));
            QCOMPARE(box.style, int(MsgBox::Information));
            QCOMPARE(box.title, QString::fromUtf8("Kestrix \xC2\xBB Updater"));
        }
        // Answered No: nothing opens.
        QVERIFY(m_opener->opened.isEmpty());
        // A kept answer is stored with one more CRLF, e.g. versionFile("1.2") + CrLf.
        QCOMPARE(fileBytes(versionDat()), kept ? body + CrLf : previous);
        QVERIFY(!w->load()->isVisible());
        // After every check the label is hidden again and the button is enabled.
        QVERIFY(w->SkinButton6()->Enabled());
    }

    void yesOpensTheProductPage()
    {
        serve(versionFile("1.2"));
        // Answered Yes, the panel opens MakerServer + "/index.php?section=kestrix".
        m_msgs->queueAnswer(MsgBox::AnswerYes);
        ConfigNew *w = openFromMain();
        QTest::mouseClick(w->SkinButton6(), Qt::LeftButton);
        QCOMPARE(m_opener->opened, QStringList{m_server->baseUrl() + "/index.php?section=kestrix"});
    }

    void copyThatCannotBeKeptStillCompares()
    {
        // A folder where the copy would be written, so keeping it fails; the comparison and the
        // question still happen.
        QVERIFY(QDir().mkpath(versionDat())); // a folder where the copy goes
        serve(versionFile("2.0"));
        ConfigNew *w = openFromMain();
        QTest::mouseClick(w->SkinButton6(), Qt::LeftButton);
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown.first().style, int(MsgBox::YesNoQuestion));
        QVERIFY(QFileInfo(versionDat()).isDir());
    }

    void serverDownLeavesThePanelUsable()
    {
        // Stopped server with a 3000 ms timeout: the failure must be reported before the timeout
        // runs out.
        m_server->stop();
        ConfigNew::setUpdateTimeout(3000);
        ConfigNew *w = openFromMain();
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(w->SkinButton6(), Qt::LeftButton);
        QVERIFY(clock.elapsed() < 3000);
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown.first().text, LangText("ControlPanel", "notnew"));
        QVERIFY(!w->load()->isVisible());
        QVERIFY(w->SkinButton6()->Enabled());

        // The next check works once the server is back.
        TestHttpServer again;
        // The panel reads MakerServer at each check, so pointing it at the new server is enough.
        again.setAnswer("/kx_version.txt", {200, versionFile("1.2"), 0, false});
        Settings::setValue("MakerServer", again.baseUrl());
        QTest::mouseClick(w->SkinButton6(), Qt::LeftButton);
        QCOMPARE(m_msgs->shown.size(), 2);
        QCOMPARE(m_msgs->shown.last().style, int(MsgBox::YesNoQuestion));
    }

    void silentServerEndsAtTheTimeout()
    {
        // Silent server with a 600 ms timeout.
        m_server->setAnswer("/kx_version.txt", {200, {}, 0, true});
        ConfigNew::setUpdateTimeout(600);
        ConfigNew *w = openFromMain();
        bool labelShown = false, buttonEnabled = true;
        // Fires during the check, while the click has not yet returned, and samples the label and
        // button state at that moment.
        QTimer::singleShot(200, w, [&] {
            labelShown = w->load()->isVisible();
            buttonEnabled = w->SkinButton6()->Enabled();
        });
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(w->SkinButton6(), Qt::LeftButton);
        const qint64 took = clock.elapsed();
        // At least 550 ms, close to the 600 ms timeout, and well under 5000 ms.
        QVERIFY2(took >= 550 && took < 5000, qPrintable(QString::number(took)));
        QVERIFY(labelShown);
        QVERIFY(!buttonEnabled);
        QVERIFY(!w->load()->isVisible());
        QVERIFY(w->SkinButton6()->Enabled());
        QCOMPARE(m_msgs->shown.size(), 1);
        QCOMPARE(m_msgs->shown.first().style, int(MsgBox::Information));
    }
};

KESTRIX_TEST_MAIN(ConfigNewTest)
#include "tst_confignew.moc"
