#pragma once

#include "core/FileError.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

class QFileDevice;
class QIODevice;

/// Writing to files that must not be left half-written.
namespace FileWrite
{

/// Writes all of `bytes` at the device's position; false when the system refuses,
/// with the device's error naming the system's reason (FileError::of). A write that stops
/// part-way reports no error of its own, so the rest is tried again until one does.
bool writeFully(QFileDevice &file, QByteArrayView bytes);

/// Makes sure the bytes written to `file` are on the disk: 0, or the system's error number.
int sync(QFileDevice &file);

/// How a whole-file write ended; on a failure, `error` tells why (the kind of
/// failure and the system's own words), for the caller to put into words.
struct Outcome {
    bool ok = true;
    FileError error;
    explicit operator bool() const { return ok; }
};

/// Replaces the file at `path` with exactly `bytes`. The bytes go unbuffered to a
/// staged file in the same folder (unnamed where the file system allows), every
/// write checked, and are synced to disk; only then is the staged file renamed
/// over the old one. On any failure the staged file goes and the old file stays as
/// it was. A link at `path` is itself replaced: the file it points to is never written.
Outcome replace(const QString &path, QByteArrayView bytes);

/// Same, with the bytes read from `source` to its end, block by block.
Outcome replaceFrom(const QString &path, QIODevice &source);

/// Copies the regular file `source` to `target` as `replaceFrom` writes it; a
/// source that is no regular file (a folder, a FIFO, a device) is refused, with
/// the kind NotRegular or IsFolder and no system text.
Outcome copyFile(const QString &source, const QString &target);

/// Removes what writes killed half-way left in `folder`: staged files that never
/// got their target's name (where the file system gives no unnamed files).
void removeStaged(const QString &folder);

/// For tests: `hook` syncs a file instead of the system and returns 0 or the
/// system's error number; an empty hook restores the system's own sync.
void setSyncHook(std::function<int(int handle)> hook);

} // namespace FileWrite
