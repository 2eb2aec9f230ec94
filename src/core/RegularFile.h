#pragma once

#include "core/FileError.h"

#include <QByteArray>
#include <QString>

class QFile;

/// Reading files that others can put in place: a user's choice, a file in the
/// program or library folder. Only a regular file is ever read; a FIFO, a device,
/// a socket or a folder in its place is refused without waiting on it.
namespace RegularFile
{

enum class Refusal {
    None,
    Missing,
    NotRegular,
    TooLarge,
    Unreadable,
};

/// The outcome of a read; `error` holds the facts when it is Missing, NotRegular
/// or Unreadable (FailureText puts them into words).
struct Read {
    QByteArray bytes;
    Refusal refusal = Refusal::None;
    FileError error;
    explicit operator bool() const { return refusal == Refusal::None; }
};

/// Opens `path` for reading when it is a regular file. The file is opened without
/// waiting (a FIFO opened so returns at once) and checked on the opened descriptor,
/// so a file swapped in after an earlier check cannot block the caller either.
Refusal open(QFile &file, const QString &path, FileError *error = nullptr);

#ifdef Q_OS_UNIX
/// The same check for a caller that reads through a descriptor of its own: an
/// open descriptor (blocking again, closed on exec) of the regular file, or -1.
int openDescriptor(const QString &path, Refusal &refusal, FileError *error = nullptr);
#endif

/// True when the open `file` is a regular file: for a caller that must open
/// otherwise (to write), checked on what was opened.
bool isRegular(const QFile &file);

/// The whole file, when it is regular and holds at most `limit` bytes.
Read readAll(const QString &path, qint64 limit);

/// At most the first `count` bytes of a regular file, whatever its size.
Read readHead(const QString &path, qint64 count);

} // namespace RegularFile
