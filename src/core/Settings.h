#pragma once

// The per-user QSettings store (application "Kestrix", section "Config"), read
// through QSettings; where it is an INI file, written whole through the file writer.

#include "core/FileError.h"

#include <QString>

#include <functional>

/// Text values under one section; section and key names match without regard
/// to case, and every write reaches the store at once.
namespace Settings
{

/// The value of `key`, or `fallback` when it is missing.
QString value(const QString &key, const QString &fallback = QString());

/// The value read as a whole number; `fallback` when missing or not a number.
int intValue(const QString &key, int fallback);

void setValue(const QString &key, const QString &value);
void remove(const QString &key);

/// Where the store keeps its values (shown in the README and tests).
QString storeLocation();

/// Called the first time in a run that a change cannot be written to the store,
/// with why; the GUI puts it into words in a message box.
void setSaveFailureNotifier(std::function<void(const FileError &error)> notifier);

} // namespace Settings
