#pragma once

// Timing and memory readings the benchmark programs share.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <ctime>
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

/// Where the main thread has spent its time so far, in ms, from the kernel's
/// scheduler counts: on a CPU, and ready to run but waiting for one (a busy
/// machine). What a stretch of wall clock has beyond both, the thread spent
/// blocked: on the display server, a timer, a disk or another thread.
struct ThreadTimes {
    double onCpu = 0;
    double waitingForCpu = 0;
};

inline ThreadTimes mainThreadTimes()
{
    // Called on the main thread: its CPU clock is exact, where the scheduler's
    // count of a running thread lags by up to a tick.
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    ThreadTimes t{cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6, 0};
    QFile f(QStringLiteral("/proc/self/task/%1/schedstat").arg(QCoreApplication::applicationPid()));
    if (f.open(QIODevice::ReadOnly))
        t.waitingForCpu = f.readAll().trimmed().split(' ').value(1).toDouble() / 1e6;
    return t;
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
