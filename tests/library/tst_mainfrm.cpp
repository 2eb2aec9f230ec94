#include "TestSupport.h"

#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "library/MainFrm.h"
#include "platform/Settings.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/FlashMovie.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/TrayIcon.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

namespace
{

const QString kNoServer = QStringLiteral("http://127.0.0.1:9");

QString caption(MainFrm *f, const char *name)
{
    CaptionLabel *l = f->label(QLatin1String(name));
    return l ? l->Caption() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

QAbstractItemView *rowsView(MainFrm *f)
{
    for (QAbstractItemView *v : f->ListView1()->findChildren<QAbstractItemView *>())
        if (v->isVisible())
            return v;
    return nullptr;
}

QRect rowRect(MainFrm *f, int row)
{
    QAbstractItemView *v = rowsView(f);
    return v->visualRect(v->model()->index(row - 1, 0));
}

void clickRow(MainFrm *f, int row)
{
    QTest::mouseClick(rowsView(f)->viewport(), Qt::LeftButton, {}, rowRect(f, row).center());
}

QImage rowIcon(MainFrm *f, int row)
{
    QAbstractItemView *v = rowsView(f);
    const QVariant d = v->model()->index(row - 1, 0).data(Qt::DecorationRole);
    QPixmap pm = d.value<QPixmap>();
    if (pm.isNull() && d.canConvert<QIcon>())
        pm = d.value<QIcon>().pixmap(32, 32);
    return pm.isNull() ? QImage() : pm.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage listImage(MainFrm *f, const char *key)
{
    ImageList *images = f->ImageList1();
    return images->picture(images->indexOf(ImageRef(key))).toImage().convertToFormat(QImage::Format_ARGB32);
}

void makeFile(const QString &path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.resize(size));
}

// An emulator that records its arguments, then waits for the test's go-ahead.
QString writeEmulator(const TestHome &home)
{
    const QString script =
        home.writeFile(QStringLiteral("emuladores/emu dir/emu.sh"),
                       "#!/bin/sh\n"
                       "d=\"$(dirname \"$0\")\"\n"
                       "printf '%s\\n' \"$#\" > \"$d/args.tmp\"\n"
                       "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$d/args.tmp\"; done\n"
                       "mv \"$d/args.tmp\" \"$d/args.txt\"\n"
                       "i=0\n"
                       "while [ ! -e \"$d/go\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    home.writeFile(QStringLiteral("emuladores/emus.dat"), "Test#\\emu dir\\emu.sh\r\n");
    return QFileInfo(script).absolutePath();
}

// Plays the selected game; answers the emulator and notes whether the window
// was minimised while it ran.
struct PlayRun {
    bool ran = false;
    bool minimisedDuring = false;
    QStringList args;
};

PlayRun play(MainFrm *f, const QString &emuDir)
{
    PlayRun run;
    QFile::remove(emuDir + QStringLiteral("/args.txt"));
    QFile::remove(emuDir + QStringLiteral("/go"));
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (run.ran || !QFile::exists(emuDir + QStringLiteral("/args.txt")))
            return;
        run.ran = true;
        run.minimisedDuring = f->isMinimized();
        QFile go(emuDir + QStringLiteral("/go"));
        go.open(QIODevice::WriteOnly);
    });
    watch.start(10);
    f->Label15_Click();
    QFile out(emuDir + QStringLiteral("/args.txt"));
    if (out.open(QIODevice::ReadOnly))
        run.args = QString::fromUtf8(out.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return run;
}

} // namespace

class MainFrmTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        m_msgs = std::make_unique<MsgBoxRecorder>();
        for (const char *key : {"Icon", "Tray", "zip"})
            Settings::remove(QLatin1String(key));
        Settings::setValue(QStringLiteral("ProductServer"), kNoServer);
        Program::TitlePrefix = Program::titlePrefixText();
        Program::LangFilePath = Paths::langFile(QStringLiteral("eng"));
        Program::EmulatorPath.clear();
        QLocale::setDefault(QLocale::c());
    }

    void cleanup()
    {
        MainFrm::unload();
        m_msgs.reset();
        m_home.reset();
        QLocale::setDefault(QLocale::c());
    }

    void threeGamesInNameOrderWithIcons()
    {
        for (const char *n : {"b.gba", "a.gb", "c.zip"})
            makeFile(m_home->roms() + u'/' + QLatin1String(n), 4096);
        MainFrm *f = MainFrm::instance();
        QCOMPARE(f->ListView1()->count(), 3);
        QCOMPARE(f->ListView1()->text(1), QString("a"));
        QCOMPARE(f->ListView1()->text(2), QString("b"));
        QCOMPARE(f->ListView1()->text(3), QString("c"));
        QCOMPARE(rowIcon(f, 1), listImage(f, "gb"));
        QCOMPARE(rowIcon(f, 2), listImage(f, "gba"));
        QCOMPARE(rowIcon(f, 3), listImage(f, "zip"));
        QCOMPARE(caption(f, "TotalRom"), QString("0003"));
        QCOMPARE(caption(f, "Label39"), QString("0003")); // its shadow
        QCOMPARE(f->Games()->listIndex(), -1);
        QCOMPARE(caption(f, "Label41"), QString("#1/3"));

        clickRow(f, 2);
        QCOMPARE(f->Games()->fileName(), QString("b.gba"));
        QCOMPARE(caption(f, "Label41"), QString("#2/3"));
        QVERIFY(!f->button("Zipper")->isEnabled());
        QVERIFY(f->Picture1(2)->isHidden());
    }

    void typeWordsIgnoreCaseAndNeverBorrowIcons()
    {
        makeFile(m_home->roms() + "/My Game.GBA", 4096);
        makeFile(m_home->roms() + "/a.bin.gb", 500000); // no icon of its own
        makeFile(m_home->roms() + "/b.gbc", 4096);
        makeFile(m_home->roms() + "/Game.ZIP", 1000);
        MainFrm *f = MainFrm::instance();
        QCOMPARE(f->ListView1()->count(), 4);
        QCOMPARE(f->ListView1()->text(1), QString("a"));
        QVERIFY(rowIcon(f, 1).isNull());
        QCOMPARE(rowIcon(f, 2), listImage(f, "gbc"));
        QCOMPARE(rowIcon(f, 3), listImage(f, "zip"));
        QCOMPARE(f->ListView1()->text(4), QString("My Game"));
        QCOMPARE(rowIcon(f, 4), listImage(f, "gba"));

        clickRow(f, 3);
        QCOMPARE(f->Games()->fileName(), QString("Game.ZIP"));
        QVERIFY(!f->Picture1(2)->isHidden());
        clickRow(f, 4);
        QCOMPARE(f->Games()->fileName(), QString("My Game.GBA"));
        QVERIFY(f->Picture1(2)->isHidden());
        QCOMPARE(caption(f, "Label17"), QString::fromUtf8("\xC2\xBB ROM.TAG Info"));
    }

    void zipPanel_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("size");
        QTest::newRow("point") << "C"
                               << "3.29MB";
        QTest::newRow("comma") << "de_DE"
                               << "3,29MB";
    }

    void zipPanel()
    {
        QFETCH(QString, locale);
        QFETCH(QString, size);
        QLocale::setDefault(QLocale(locale));
        makeFile(m_home->roms() + "/big.zip", 3456789);
        makeFile(m_home->roms() + "/rom.gb", 32768);
        MainFrm *f = MainFrm::instance();
        f->Games()->setListIndex(0);
        QCOMPARE(caption(f, "Label10"), QString("big.zip"));
        QCOMPARE(caption(f, "Label14"), QString("big.zip"));
        QCOMPARE(caption(f, "Label8"), size);
        QCOMPARE(caption(f, "Label20"), size);
        QCOMPARE(caption(f, "Label17"), QString::fromUtf8("\xC2\xBB ZIP Info"));
        QVERIFY(f->button("Zipper")->isEnabled());
        QVERIFY(!f->button("ID3_Menu")->isEnabled());
        QVERIFY(!f->button("Edit_Menu")->isEnabled());
        QVERIFY(!f->Picture1(2)->isHidden());

        f->Games()->setListIndex(1);
        QVERIFY(f->Picture1(2)->isHidden());
        QVERIFY(!f->button("Zipper")->isEnabled());
        QVERIFY(f->button("ID3_Menu")->isEnabled());
        QVERIFY(f->button("Edit_Menu")->isEnabled());
        QCOMPARE(caption(f, "Label41"), QString("#2/2"));
    }

    void zipPanelCoversTheOtherPanels()
    {
        makeFile(m_home->roms() + "/a.gb", 32768);
        makeFile(m_home->roms() + "/b.zip", 1000);
        MainFrm *f = MainFrm::instance();
        const QRect panel = f->Picture1(2)->geometry();
        // Whichever panel lies under it, the ZIP panel looks the same.
        QImage shown[2];
        for (const char *tab : {"ID3_Menu", "Edit_Menu"}) {
            f->Games()->setListIndex(0);
            QTest::mouseClick(f->button(tab), Qt::LeftButton);
            f->Games()->setListIndex(1);
            QVERIFY(!f->Picture1(2)->isHidden());
            shown[tab[0] == 'E'] = f->grab(panel).toImage();
        }
        QVERIFY(!f->Picture1(1)->isHidden());
        QCOMPARE(shown[1], shown[0]);
    }

    void emptyLibrary()
    {
        MainFrm *w = MainFrm::instance();
        QCOMPARE(caption(w, "TotalRom"), QString("0000"));
        QCOMPARE(caption(w, "Label41"), QString("#0/0"));
        QCOMPARE(w->Games()->listIndex(), -1);
        QCOMPARE(w->ListView1()->count(), 0);
        QCOMPARE(caption(w, "GameTitle"), GetLangString("globals", "nodisp"));
        QCOMPARE(caption(w, "GameInfo"), GetLangString("globals", "na"));
        QSignalSpy spy(w, &MainFrm::AssistantWanted);
        w->Refresh_Click();
        QCOMPARE(w->Games()->listIndex(), -1);
        // Every load of an empty library asks for the assistant.
        w->Form_Load();
        QCOMPARE(spy.count(), 1);
        // Play with nothing selected does nothing.
        const QString emuDir = writeEmulator(*m_home);
        w->Refresh_Click();
        w->Label15_Click();
        QVERIFY(!QFile::exists(emuDir + "/args.txt"));
        QVERIFY(m_msgs->shown.isEmpty());
    }

    void tenThousandFilesPageToTheEnd()
    {
        for (int i = 0; i < 10000; ++i)
            makeFile(m_home->roms() + QStringLiteral("/g%1.gb").arg(i, 5, 10, QLatin1Char('0')), 0);
        MainFrm *f = MainFrm::instance();
        QCOMPARE(caption(f, "TotalRom"), QString("+9999"));
        QCOMPARE(f->label("TotalRom")->ForeColor(), quint32(0xFFFF));
        QCOMPARE(f->ListView1()->count(), 10000);
        QCOMPARE(f->ListView1()->height(), 330000);
        for (int i = 0; i < 1005; ++i)
            f->skinButton15_MouseDown();
        // The last rows are reachable: the last one lies inside the clip box.
        const QPoint last = rowsView(f)->viewport()->mapTo(f->Picture2(), rowRect(f, 10000).topLeft());
        QVERIFY2(last.y() >= 0 && last.y() < f->Picture2()->height(), qPrintable(QString::number(last.y())));
        QCOMPARE(f->ListView1()->text(10000), QString("g09999"));
        QCOMPARE(f->gameOfRow(10000), 9999);
    }

    void pagingByTenRows()
    {
        for (int i = 1; i <= 25; ++i)
            makeFile(m_home->roms() + QStringLiteral("/r%1.gba").arg(i, 2, 10, QLatin1Char('0')), 0);
        MainFrm *f = MainFrm::instance();
        skinButton *down = f->button("skinButton15");
        skinButton *up = f->button("skinButton14");
        QCOMPARE(f->ListView1()->y(), 1);
        QTest::mousePress(down, Qt::LeftButton);
        QTest::mouseRelease(down, Qt::LeftButton);
        QCOMPARE(f->ListView1()->y(), -329);
        QTest::mousePress(down, Qt::LeftButton);
        QTest::mouseRelease(down, Qt::LeftButton);
        QCOMPARE(f->ListView1()->y(), -659);
        f->skinButton15_MouseDown();
        QCOMPARE(f->ListView1()->y(), -659);
        // Rows 21 to 25 are the ones inside the clip box.
        for (int row : {20, 21, 25}) {
            const QPoint top = rowsView(f)->viewport()->mapTo(f->Picture2(), rowRect(f, row).topLeft());
            QCOMPARE(top.y() >= 0, row >= 21);
        }
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(f->ListView1()->y(), -329);
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(f->ListView1()->y(), 1);
        f->skinButton14_Click();
        QCOMPARE(f->ListView1()->y(), 1);
    }

    void emulatorListFile()
    {
        m_home->writeFile("emuladores/emus.dat", "Emu#\\bin\\emu.exe#x\r\n");
        MainFrm::instance();
        QCOMPARE(Program::EmulatorPath, m_home->path() + "/emuladores/bin/emu.exe");
    }

    void loadTextsTooltipsAndShadows()
    {
        makeFile(m_home->roms() + "/a.gb", 4096);
        MainFrm *f = MainFrm::instance();
        QCOMPARE(caption(f, "Label13"), QString::fromUtf8("\xC2\xBB ") + LangText("MainMenu", "gamelist"));
        QCOMPARE(caption(f, "Label38"), caption(f, "Label13"));
        QCOMPARE(caption(f, "Label1"), Program::TitlePrefix + GetLangString("MainMenu", "maintitle"));
        QCOMPARE(caption(f, "Label16"), GetLangString("MainMenu", "totalrom"));
        QCOMPARE(caption(f, "Label46"), LangText("MainMenu", "edittag"));
        QCOMPARE(f->button("SkinButton16")->Caption(), LangText("MainMenu", "loadrom"));
        QCOMPARE(f->button("SkinButton9")->Caption(), LangText("MainMenu", "delrom"));
        QCOMPARE(caption(f, "Label17"), QString::fromUtf8("\xC2\xBB ROM.TAG Info"));
        QCOMPARE(f->button("ID3_Menu")->ForeColor(), quint32(0xC000));
        const QList<QPair<QString, QString>> tips = {
            {"skinButton1", "!"},
            {"SkinButton2", "Minimizar"},
            {"Refresh", "Refresh"},
            {"Searcher", QString::fromUtf8("B\xC3\xBAsqueda Avanzada")},
            {"Zipper", "Navegador .ZIP"},
            {"SkinButton12", "Cambiar a MiniRix"},
            {"SkinButton3", "OnLine DataBase"},
            {"SkinButton4", QString::fromUtf8("Galer\xC3\xAD"
                                              "a de Im\xC3\xA1genes")},
            {"SkinButton5", "Acerca de..."},
            {"SkinButton6", "Buscar ROMs"},
            {"SkinButton7", "WebList"},
            {"SkinButton8", QString::fromUtf8("Configuraci\xC3\xB3n")},
        };
        for (const auto &[name, tip] : tips)
            QCOMPARE(f->button(name)->toolTip(), tip);
        QVERIFY(f->URL_Linker());
        QCOMPARE(f->size(), QSize(478, 504));
        QVERIFY(f->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(!f->Games()->geometry().intersects(f->rect()));
        QVERIFY(!f->label("Label15")->geometry().intersects(f->rect()));
    }

    void trayIcon_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tray");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("shown");
        QTest::newRow("defaults") << QString() << QString() << "0.dat" << true;
        QTest::newRow("hidden") << "3"
                                << "0"
                                << "3.dat" << false;
        QTest::newRow("word true") << "6"
                                   << "true"
                                   << "6.dat" << true;
        QTest::newRow("missing file still given") << "9"
                                                  << "False"
                                                  << "9.dat" << false;
    }

    void trayIcon()
    {
        QFETCH(QString, icon);
        QFETCH(QString, tray);
        QFETCH(QString, file);
        QFETCH(bool, shown);
        if (!icon.isNull())
            Settings::setValue("Icon", icon);
        if (!tray.isNull())
            Settings::setValue("Tray", tray);
        MainFrm *f = MainFrm::instance();
        QCOMPARE(f->TrayIcon1()->iconFile(), m_home->path() + "/data/tray/" + file);
        QCOMPARE(f->TrayIcon1()->isShown(), shown);
        // A Tray value that is no Boolean leaves the flag as it was.
        Settings::setValue("Tray", "perhaps");
        f->Form_Load();
        QCOMPARE(f->TrayIcon1()->isShown(), shown);
    }

    void shippedTrayIconsAreImages()
    {
        for (int i = 0; i < 7; ++i) {
            const QImage img(m_home->path() + QStringLiteral("/data/tray/%1.dat").arg(i));
            QVERIFY2(!img.isNull(), qPrintable(QString::number(i)));
        }
    }

    void bannerFromTheProductServer()
    {
        QFile gif(QStringLiteral(KESTRIX_SOURCE_DIR "/tests/library/data/banner.gif"));
        QVERIFY(gif.open(QIODevice::ReadOnly));
        const QByteArray body = gif.readAll();
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QStringList requests;
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket *s = server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [&, s] {
                const QByteArray req = s->readAll();
                requests << QString::fromLatin1(req.left(req.indexOf('\r')));
                s->write("HTTP/1.1 200 OK\r\nContent-Type: application/x-shockwave-flash\r\nContent-Length: " +
                         QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                s->disconnectFromHost();
            });
        });
        Settings::setValue("ProductServer", QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()));
        MainFrm *f = MainFrm::instance();
        QVERIFY(f->isVisible());
        QCOMPARE(f->ShockwaveFlash1()->movieAddress(),
                 QStringLiteral("http://127.0.0.1:%1/banner.swf").arg(server.serverPort()));
        QTRY_VERIFY(f->ShockwaveFlash1()->isPlaying());
        QCOMPARE(f->ShockwaveFlash1()->frameCount(), 4);
        QCOMPARE(requests, QStringList{"GET /banner.swf HTTP/1.1"});
        // Loading again does not fetch again.
        f->Form_Load();
        QTest::qWait(50);
        QCOMPARE(requests.size(), 1);
    }

    void bannerServerDownChangesNothing()
    {
        makeFile(m_home->roms() + "/a.gb", 4096);
        MainFrm *f = MainFrm::instance();
        QSignalSpy loaded(f->ShockwaveFlash1(), &FlashMovie::loaded);
        f->ShockwaveFlash1()->setMovie(kNoServer + "/banner.swf");
        f->ShockwaveFlash1()->play();
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(loaded.first().first().toBool(), false);
        QVERIFY(!f->ShockwaveFlash1()->isPlaying());
        clickRow(f, 1);
        QCOMPARE(caption(f, "Label41"), QString("#1/1"));
        QVERIFY(m_msgs->shown.isEmpty());
    }

    void focusRunsTheLoadStepAgain()
    {
        for (const char *n : {"a.gb", "b.gb", "c.gb"})
            makeFile(m_home->roms() + u'/' + QLatin1String(n), 0);
        MainFrm *f = MainFrm::instance();
        f->Games()->setListIndex(2);
        // A click on the skin between the list and the panels takes no focus and reloads nothing.
        QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(244, 300));
        QCOMPARE(f->Games()->listIndex(), 2);
        makeFile(m_home->roms() + "/d.gb", 0);
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(f, &in);
        QCOMPARE(f->ListView1()->count(), 4);
        QCOMPARE(f->Games()->listIndex(), 0);
        QCOMPARE(caption(f, "Label41"), QString("#1/4"));
        QCOMPARE(f->ListView1()->selectedRow(), 1);
    }

    void playHandsTheRomToTheEmulator()
    {
        const QString emuDir = writeEmulator(*m_home);
        makeFile(m_home->roms() + "/My Game \"1\".gba", 32768);
        MainFrm *f = MainFrm::instance();
        QCOMPARE(Program::EmulatorPath, emuDir + "/emu.sh");
        clickRow(f, 1);
        const PlayRun run = play(f, emuDir);
        QVERIFY(run.ran);
        QCOMPARE(run.args, (QStringList{"1", m_home->roms() + "/My Game \"1\".gba"}));
        QVERIFY(run.minimisedDuring);
        QVERIFY(!f->isMinimized());
        QVERIFY(m_msgs->shown.isEmpty());
    }

    void doubleClickOnARowPlays()
    {
        const QString emuDir = writeEmulator(*m_home);
        makeFile(m_home->roms() + "/a.gb", 4096);
        makeFile(m_home->roms() + "/b.gb", 4096);
        MainFrm *f = MainFrm::instance();
        QFile::remove(emuDir + "/go");
        QFile go(emuDir + "/go"); // let the emulator end at once
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();
        // A user's double click: a click, then the second press as a double click.
        QWidget *viewport = rowsView(f)->viewport();
        const QPoint at = rowRect(f, 2).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(viewport, &dbl);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QTRY_VERIFY(QFile::exists(emuDir + "/args.txt"));
        QFile out(emuDir + "/args.txt");
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(out.readAll()), "1\n" + m_home->roms() + "/b.gb\n");
    }

    void zipPlay_data()
    {
        QTest::addColumn<QString>("zipSetting");
        QTest::addColumn<bool>("browser");
        QTest::newRow("unset") << QString() << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1") << "1" << true;
    }

    void zipPlay()
    {
        QFETCH(QString, zipSetting);
        QFETCH(bool, browser);
        if (!zipSetting.isNull())
            Settings::setValue("zip", zipSetting);
        const QString emuDir = writeEmulator(*m_home);
        makeFile(m_home->roms() + "/Game.ZIP", 2000);
        MainFrm *f = MainFrm::instance();
        f->Games()->setListIndex(0);
        QSignalSpy zipper(f->button("Zipper"), &skinButton::Click);
        const PlayRun run = play(f, emuDir);
        QCOMPARE(zipper.count(), browser ? 1 : 0);
        QCOMPARE(run.ran, !browser);
        if (!browser) {
            QCOMPARE(run.args, (QStringList{"1", m_home->roms() + "/Game.ZIP"}));
            QVERIFY(!run.minimisedDuring);
        }
    }

    void failedStartIsTold()
    {
        m_home->writeFile("emuladores/emus.dat", "Gone#\\nothing\\here\r\n");
        makeFile(m_home->roms() + "/a.gba", 4096);
        MainFrm *f = MainFrm::instance();
        f->Games()->setListIndex(0);
        f->Label15_Click();
        QCOMPARE(m_msgs->shown.size(), 1);
        QVERIFY(m_msgs->shown.first().text.contains(m_home->path() + "/emuladores/nothing/here"));
        QVERIFY(!f->isMinimized());
    }

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<MsgBoxRecorder> m_msgs;
};

KESTRIX_TEST_MAIN(MainFrmTest)
#include "tst_mainfrm.moc"
