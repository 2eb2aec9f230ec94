#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

/// Runs a file writer against a full disk and checks that it fails cleanly: the
/// failure is told with its reason (in the language's words where it has them), the file is byte for byte as before,
/// and nothing else (no temporary file) is left in its folder.
///
/// The disk is a small file system of the child's own, filled to its last block,
/// where the machine lets a test mount one; elsewhere a file-size limit below the
/// body stands in for it, which fails the write the same way with another reason.
namespace FullDisk
{

/// What a writer told its caller.
struct Told {
    bool ok = true;  ///< it reported success
    QString message; ///< what it said on a failure
};

/// In the test: runs the current data row again in a child process, under a private
/// mount where possible, and returns true (the row's verdict is the child's). In the
/// child: returns false; the row goes on to call check().
bool handedToChild();

/// In the child: puts `before` at `relative` under a fresh folder (no file when
/// `before` is null), fills the disk, runs `write` with the folder and the file's
/// path, and checks the outcome. `bodySize` is about what the writer writes.
void check(const QString &relative, const QByteArray &before, qint64 bodySize,
           const std::function<Told(const QString &folder, const QString &path)> &write);

} // namespace FullDisk
