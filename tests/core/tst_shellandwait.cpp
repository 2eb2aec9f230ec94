#include "TestSupport.h"

#include "core/ShellAndWait.h"
#include "platform/BlockingWait.h"

#include <QDir>
#include <QFile>
#include <QTimer>

class ShellAndWaitTest : public QObject
{
    Q_OBJECT

private:
    // A stand-in emulator: writes each argument on its own line, then waits
    // for a "go" file when asked to, so the test can act during the wait.
    static QString writeEmulator(const QString &folder)
    {
        QDir().mkpath(folder);
        const QString path = folder + "/fake emu.sh";
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write("#!/bin/sh\n"
                "here=$(dirname \"$0\")\n"
                "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$here/args.txt\"; done\n"
                "if [ \"$1\" = wait ]; then\n"
                "  n=0\n"
                "  while [ ! -f \"$here/go\" ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\n"
                "  [ -f \"$here/go\" ] || echo gave-up >> \"$here/args.txt\"\n"
                "fi\n"
                "exit 3\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    static QStringList recorded(const QString &folder)
    {
        QFile f(folder + "/args.txt");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private slots:
    void argumentsArriveWhole()
    {
        QTemporaryDir dir;
        const QString emuFolder = dir.path() + "/emu dir";
        const QString emu = writeEmulator(emuFolder);
        const QString rom = dir.path() + "/My \"Best\" Game; $HOME `id`.gba";

        QVERIFY(ShellAndWait(emu, {rom}));
        // The program has ended by the time the call returns.
        QCOMPARE(recorded(emuFolder), QStringList{"[" + rom + "]"});
    }

    void waitKeepsTheLoopRunningUntilTheEnd()
    {
        QTemporaryDir dir;
        const QString emu = writeEmulator(dir.path());
        int ticks = 0;
        // Timers run during the wait (as painting does); only then may the program end.
        QTimer::singleShot(0, this, [&] {
            ++ticks;
            QFile go(dir.path() + "/go");
            QVERIFY(go.open(QIODevice::WriteOnly));
        });
        QVERIFY(ShellAndWait(emu, {"wait", "second arg"}));
        QCOMPARE(ticks, 1);
        QCOMPARE(recorded(dir.path()), (QStringList{"[wait]", "[second arg]"}));
    }

    void missingProgramIsReported_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("no such file") << "/no/such/folder/emu";
        QTest::newRow("not executable") << "notexec";
        QTest::newRow("empty") << "";
    }

    void missingProgramIsReported()
    {
        QFETCH(QString, program);
        QTemporaryDir dir;
        if (program == "notexec") {
            program = dir.path() + "/plain.txt";
            QFile f(program);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n");
        }
        MsgBoxRecorder boxes;
        QVERIFY(!ShellAndWait(program, {"x.gb"}));
        // Telling the user is the caller's part.
        QVERIFY(boxes.shown.isEmpty());
    }

    void blockingWaitEndsOnItsCondition()
    {
        bool done = false;
        BlockingWait already([] { return true; });
        already.exec(); // returns at once

        BlockingWait wait([&done] { return done; });
        wait.pollEvery(1);
        QTimer::singleShot(0, this, [&done] { done = true; });
        wait.exec();
        QVERIFY(done);

        QTimer timer;
        timer.setSingleShot(true);
        timer.start(0);
        BlockingWait::untilSignal(&timer, &QTimer::timeout);
        QVERIFY(!timer.isActive());
    }
};

KESTRIX_TEST_MAIN(ShellAndWaitTest)
#include "tst_shellandwait.moc"
