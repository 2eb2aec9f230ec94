#pragma once

#include "core/FileError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

/// Line-oriented reading and writing of the program's Windows-1252 text files.
namespace TextFile
{

/// Splits bytes into lines: CR LF, a lone CR or a lone LF ends a line.
/// A final line without an end is kept; an empty tail is not a line.
QList<QByteArray> splitLines(const QByteArray &bytes);

/// The most a text file read whole may hold.
inline constexpr qint64 MaxBytes = 32 * 1024 * 1024;

/// Every line of the file, decoded; nothing when it cannot be read, is no
/// regular file or holds more than `limit` bytes.
std::optional<QStringList> readLines(const QString &path, qint64 limit = MaxBytes);

/// The whole file as one text; nothing when readLines would give nothing.
std::optional<QString> readAll(const QString &path, qint64 limit = MaxBytes);

/// Writes each line followed by CR LF, replacing the file. False on failure, with
/// why in `reason` when given; the old file then stays as it was.
bool writeLines(const QString &path, const QStringList &lines, FileError *reason = nullptr);

} // namespace TextFile
