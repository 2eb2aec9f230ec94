#pragma once

#include "core/FileError.h"
#include "core/RegularFile.h"

#include <QString>

/// File failures in the user's language: the one place where the facts the file
/// writer and its callers report become words.
namespace FailureText
{

/// The reason: the language file's words for the common kinds, the system's own
/// words for the rare rest.
QString reason(const FileError &error);

/// A text of the language file, or the English one where an older file lacks the key.
QString orEnglish(const QString &text, const char *english);

/// The message for a file that could not be written: its name and the reason.
QString writeFailed(const QString &path, const FileError &error);

/// The message for a read `RegularFile` refused, naming the file; `limit` is
/// the size the read allowed.
QString readRefused(const QString &path, const RegularFile::Read &read, qint64 limit = 0);

} // namespace FailureText
