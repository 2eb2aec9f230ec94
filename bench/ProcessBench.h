#pragma once

// Whole processes timed as a user feels them: from the start until the process
// is idle (its CPU time stops rising) or ends, with its memory at that moment.

#include "core/Paths.h"
#include "core/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

namespace Bench
{

/// What one run of a child gave.
struct IdleRun {
    double wallMs = 0; ///< from the start to its last burst of work (or its end)
    double cpuMs = 0;  ///< CPU time, all threads, user and system, at that moment
    double rssMiB = 0; ///< resident memory once idle; 0 for a process that ended
    bool ended = false;
};

namespace Detail
{

// CPU ticks (user + system) and the state letter from /proc/<pid>/stat; -1 when unreadable.
inline qint64 cpuTicks(qint64 pid, char *state)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = f.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    *state = fields.at(0).isEmpty() ? '?' : fields.at(0).at(0);
    return fields.at(11).toLongLong() + fields.at(12).toLongLong(); // utime, stime
}

// CPU time of the live threads in milliseconds, to the nanosecond, from their schedstat.
inline double threadsCpuMs(qint64 pid)
{
    double ms = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks + u'/' + task + QStringLiteral("/schedstat"));
        if (f.open(QIODevice::ReadOnly))
            ms += f.readAll().split(' ').value(0).toDouble() / 1e6;
    }
    return ms;
}

inline double statusOf(qint64 pid, const char *field)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

} // namespace Detail

/// Starts `program` with this process's environment and its output thrown away, and
/// times it to idle: the moment its CPU time last rose before `quietMs` without a rise,
/// or its end. The child is then ended.
inline IdleRun runToIdle(const QString &program, const QStringList &arguments, int quietMs = 300)
{
    const double tickMs = 1000.0 / double(sysconf(_SC_CLK_TCK));
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, arguments);
    IdleRun run;
    if (!p.waitForStarted(-1))
        return run;
    const qint64 pid = p.processId();
    // Ticks are 10 ms: the threads' own counters tell a start of a few milliseconds, and a rise
    // counts from 1 ms, so an event loop's odd wake-up does not pass for work.
    double riseCpu = 0, riseAt = t.nsecsElapsed() / 1e6;
    // The child is not reaped while we poll (no event loop runs), so its figures stay readable after it ends.
    for (;;) {
        char state = '?';
        const qint64 ticks = Detail::cpuTicks(pid, &state);
        const double now = t.nsecsElapsed() / 1e6;
        if (ticks < 0 || state == 'Z' || state == 'X') {
            run.ended = true;
            run.wallMs = now;
            run.cpuMs = qMax(double(ticks) * tickMs, riseCpu);
            break;
        }
        const double cpu = qMax(double(ticks) * tickMs, Detail::threadsCpuMs(pid));
        if (cpu - riseCpu >= 1.0) {
            riseCpu = cpu;
            riseAt = now;
        } else if (now - riseAt >= quietMs) {
            run.wallMs = riseAt;
            run.cpuMs = cpu;
            run.rssMiB = Detail::statusOf(pid, "VmRSS:");
            break;
        }
        QThread::usleep(1000);
    }
    p.kill();
    p.waitForFinished(-1);
    return run;
}

/// The median of one field over runs.
inline double medianOf(const QList<IdleRun> &runs, double IdleRun::*field)
{
    QList<double> v;
    for (const IdleRun &r : runs)
        v << r.*field;
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

/// The program as the build assembles it, in its program folder.
inline QString programExecutable()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Kestrix/kestrix"));
}

/// The bare Qt window built beside the benchmarks.
inline QString bareWindowExecutable()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/bench_barewindow");
}

/// Fills `home` as a user's program folder (the shipped files of the build's one) and stores the
/// settings of a user past the first start: a language, no intro, the main window at start, no
/// server reached. The settings store and the program folder follow XDG_CONFIG_HOME and
/// KESTRIX_HOME, which the caller points at `home` first; the children inherit both.
inline void prepareProgramHome(const QString &home)
{
    const QDir dir(home);
    const QString shipped = QFileInfo(programExecutable()).absolutePath();
    for (const QString &folder : {QStringLiteral("data"), QStringLiteral("data/lang"), QStringLiteral("data/tray"),
                                  QStringLiteral("emuladores")}) {
        QDir().mkpath(dir.filePath(folder));
        for (const QString &f : QDir(shipped + u'/' + folder).entryList(QDir::Files))
            QFile::copy(shipped + u'/' + folder + u'/' + f, dir.filePath(folder + u'/' + f));
    }
    QDir().mkpath(dir.filePath(QStringLiteral("roms")));
    Settings::setValue(QStringLiteral("Language"), Paths::langFile(QStringLiteral("eng")));
    Settings::setValue(QStringLiteral("Intro"), QStringLiteral("0"));
    Settings::setValue(QStringLiteral("Start"), QStringLiteral("0"));
    Settings::setValue(QStringLiteral("ProductServer"), QStringLiteral("http://127.0.0.1:9"));
}

/// Empty files "<prefix><number>.<type>" in `folder`, numbers `first` to `count` - 1, the
/// types taking turns; as cheap as the system makes a file, for libraries of a million.
inline void makeEmptyFiles(const QString &folder, int count, int first = 0, const char *prefix = "Game ")
{
    static const char *const types[] = {"gba", "gb", "gbc", "zip"};
    const QByteArray base = QFile::encodeName(folder) + '/' + prefix;
    for (int i = first; i < count; ++i) {
        const QByteArray name = base + QByteArray::number(i).rightJustified(7, '0') + '.' + types[i % 4];
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0)
            ::close(fd);
    }
}

} // namespace Bench
