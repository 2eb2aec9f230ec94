#pragma once

#include <QString>

class QFileDevice;

/// Why a file could not be read, written, copied or deleted, as facts for the
/// caller to put into words: the kind of failure, and the system's own text.
struct FileError {
    enum class Kind {
        None,
        NoSpace,      ///< no space left on the disk, or over the user's quota
        NoPermission, ///< permission denied, or the operation not permitted
        ReadOnly,     ///< a read-only file system
        NotFound,     ///< no such file or folder
        NameTooLong,  ///< a name longer than the file system takes
        InputOutput,  ///< the disk failed to read or write
        NotRegular,   ///< a device, a pipe or anything else that is no regular file
        IsFolder,     ///< a folder where a file was wanted
        TooLarge,     ///< larger than such a file ever is: not read
        Other,        ///< something else: only the system's text tells what
    };

    Kind kind = Kind::None;
    QString systemText; ///< the system's own words; empty where it gave none

    bool failed() const { return kind != Kind::None; }

    /// From an error number the system gave (errno).
    static FileError fromCode(int code);
    /// From the last failure of `file`, of which Qt keeps only the system's text.
    static FileError of(const QFileDevice &file);
    /// For `path`, which is not a regular file: a folder, or a device, a pipe...
    static FileError notRegular(const QString &path);
};
