#pragma once

// Timing and memory readings the benchmark programs share.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace Bench
{

/// Wall-clock milliseconds that `work` takes.
inline double msOf(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

/// The middle value of the runs (0 for none).
inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

/// A memory field of this process's status ("VmRSS:", "VmHWM:") in MiB; 0 where unknown.
inline double statusMiB(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

/// Runs this program again with `argument` and its output on ours, so a large case
/// measures its memory in a fresh process; returns the child's exit code.
inline int runSelfWith(const QString &argument)
{
    std::fflush(stdout);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {argument});
    child.waitForFinished(-1);
    return child.exitCode();
}

} // namespace Bench
