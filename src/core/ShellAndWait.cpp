/*
 * Starts a program with the given arguments and blocks in BlockingWait until it has ended or has
 * failed to start, returning false only for a failed start.
 */
#include "core/ShellAndWait.h"

#include "core/BlockingWait.h"

#include <QProcess>

bool ShellAndWait(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // The emulator's own output goes where ours goes; nothing of it is read.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // The child reads an empty input rather than ours.
    process.setStandardInputFile(QProcess::nullDevice());
    bool failedToStart = false;
    QObject::connect(&process, &QProcess::errorOccurred, [&failedToStart](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            failedToStart = true;
    });

    // The wait ends once this holds. Both watches are set up before start, since errorOccurred may
    // already be emitted from inside it.
    BlockingWait wait([&] { return failedToStart || process.state() == QProcess::NotRunning; });
    wait.watch(&process, &QProcess::finished);
    wait.watch(&process, &QProcess::errorOccurred);
    process.start(program, arguments);
    wait.exec();
    // A crash or a non-zero exit code still returns true; only a failed start is reported.
    return !failedToStart;
}
