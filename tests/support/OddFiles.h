#pragma once

#include <QMetaType>
#include <QString>

/// Files that are not what their names say: a named pipe, a link to a device
/// that never ends, a folder, a file past a reader's size limit. Each reader
/// of a file others can put in place must refuse them without waiting.
namespace OddFiles
{

enum class Kind {
    Fifo,
    ZeroDevice, ///< a link to /dev/zero
    Folder,
    TooLarge,
};

/// The kinds every reader meets; TooLarge only where the reader reads whole.
inline constexpr Kind Kinds[] = {Kind::Fifo, Kind::ZeroDevice, Kind::Folder, Kind::TooLarge};

const char *name(Kind kind);

/// Puts a file of `kind` at `path`, making its folder; a TooLarge file holds
/// `limit` + 1 bytes (sparse, so cheap). False when it could not be made.
bool make(Kind kind, const QString &path, qint64 limit = 0);

/// While it lives, a read that waits on a pipe or reads a device without end
/// ends the test program after `seconds`, naming `what`, instead of blocking
/// the suite.
class Deadline
{
public:
    explicit Deadline(const QString &what, unsigned seconds = 10);
    ~Deadline();
    Deadline(const Deadline &) = delete;
    Deadline &operator=(const Deadline &) = delete;
};

} // namespace OddFiles

Q_DECLARE_METATYPE(OddFiles::Kind)
