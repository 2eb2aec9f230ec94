/*
 * Checks that ShellAndWait starts a program with its arguments exactly as given. The call returns
 * only after the program ends, and the event loop keeps running meanwhile. A nonzero exit still
 * counts as a run. When the program cannot start, the call returns false without showing a message
 * box. BlockingWait is checked to end on a condition already true, on one set by a timer, and on a
 * signal.
 */
#include "TestSupport.h"

#include "core/BlockingWait.h"
#include "core/ShellAndWait.h"

#include <QDir>
#include <QFile>
#include <QTimer>

class ShellAndWaitTest : public QObject
{
    Q_OBJECT

private:
    // The recording emulator, told to exit with 3: any ending counts as a run.
    static QString writeEmulator(const QString &folder)
    {
        const QString emu = Fixtures::recordingEmulator(folder);
        QFile code(folder + "/exitcode");
        // An empty path comes back when the exit-code file cannot be made, so the ShellAndWait
        // call that uses it then fails.
        if (!code.open(QIODevice::WriteOnly))
            return QString();
        code.write("3\n");
        return emu;
    }

private slots:
    void argumentsArriveWhole()
    {
        QTemporaryDir dir;
        const QString emuFolder = dir.path() + "/emu dir";
        const QString emu = writeEmulator(emuFolder);
        // Quotes, a semicolon, $HOME and backticks would be split or expanded by a shell, yet the
        // recorded argument must match exactly.
        const QString rom = dir.path() + "/My \"Best\" Game; $HOME `id`.gba";

        QVERIFY(ShellAndWait(emu, {rom}));
        // The program has ended by the time the call returns.
        QCOMPARE(Fixtures::recordedArguments(emuFolder), QStringList{rom});
    }

    void waitKeepsTheLoopRunningUntilTheEnd()
    {
        QTemporaryDir dir;
        const QString emu = writeEmulator(dir.path());
        // Run with wait, the emulator does not end while this file exists. Only the timer below
        // removes it, and that timer fires only if events are processed during ShellAndWait.
        QFile hold(dir.path() + "/hold");
        QVERIFY(hold.open(QIODevice::WriteOnly));
        hold.close();
        int ticks = 0;
        // Timers run during the wait (as painting does); only then may the program end.
        QTimer::singleShot(0, this, [&] {
            ++ticks;
            QVERIFY(QFile::remove(dir.path() + "/hold"));
        });
        QVERIFY(ShellAndWait(emu, {"wait", "", "second arg"}));
        QCOMPARE(ticks, 1);
        QCOMPARE(Fixtures::recordedArguments(dir.path()), (QStringList{"wait", "", "second arg"}));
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
