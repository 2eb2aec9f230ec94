#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>

/// Another program rewriting a file in place while this one reads it, as
/// `cat copy > file` does: the file is cut to nothing and written again, over
/// and over, by a child process.
namespace FileCutter
{

/// Puts `bytes` at `path`, then calls `read` on it at least `reads` times and for
/// at least `ms` milliseconds while the child rewrites it. False when the child
/// could not be started.
inline bool readWhileCut(const QString &path, const QByteArray &bytes, const std::function<void()> &read,
                         int reads = 60, int ms = 1500)
{
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole"));
    for (const QString &p : {whole, path}) {
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
    }
    QProcess cutter;
    cutter.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("while :; do cat \"$0\" > \"$1\"; done"), whole, path});
    if (!cutter.waitForStarted())
        return false;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < reads || timer.elapsed() < ms; ++i)
        read();
    cutter.kill();
    cutter.waitForFinished();
    return true;
}

} // namespace FileCutter
