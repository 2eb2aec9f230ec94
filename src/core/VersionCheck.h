#pragma once

#include "core/FileError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

/// The rules of the update check: the published version file and how
/// versions compare.
namespace VersionCheck
{

/// The parts of a version text ("1.10" gives "1", "10"), leading zeros
/// dropped; nothing when it is not numbers separated by dots. Blanks around
/// the text are ignored.
std::optional<QStringList> parts(const QString &version);

/// Compares two versions part by part as numbers, a missing part counting as
/// 0 ("1.1" equals "1.1.0"): negative, 0 or positive as `a` is older than,
/// the same as or newer than `b`. Nothing when either is not a version.
std::optional<int> compare(const QString &a, const QString &b);

/// True when `published` names a newer version than `current`; an empty or
/// malformed text is never newer.
bool isNewer(const QString &published, const QString &current);

/// `LastVersion` of section "Kestrix" of a version file's bytes; empty when missing.
QString lastVersion(const QByteArray &versionFile);

/// Keeps the downloaded version file at `path`: the bytes followed by CR LF,
/// written to a temporary file that replaces the old copy only when whole.
/// False when it could not be written (the old copy is then left as it was).
bool saveCopy(const QString &path, const QByteArray &downloaded, FileError *reason = nullptr);

} // namespace VersionCheck
