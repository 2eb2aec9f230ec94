#pragma once

// Shared by every fuzz target: property checks that stop the run, a scratch
// folder and whole-file reads and writes.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

/// Stops the run with a report when a property does not hold; libFuzzer then
/// saves the input that broke it.
#define FUZZ_CHECK(condition, detail)                                                                                  \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            Fuzz::fail(#condition, __FILE__, __LINE__, (detail));                                                      \
    } while (false)

namespace Fuzz
{

[[noreturn]] void fail(const char *condition, const char *file, int line, const QString &detail);

/// The input as bytes (no copy: valid during the call only).
QByteArray bytes(const uint8_t *data, size_t size);

/// A path in a folder of this run, removed when the run ends.
QString scratchPath(const QString &name);

/// Replaces the file with `content`; a failure stops the run.
void writeFile(const QString &path, const QByteArray &content);
/// The whole file; a failure stops the run.
QByteArray readFile(const QString &path);

/// Points the language lookup at a small file of the texts the core asks for.
void useLanguageFile();
/// The not-available text of that file.
inline const QString NotAvailable = QStringLiteral("N/A");

/// Bytes as text for a report: printable ASCII kept, the rest as \xNN.
QString escaped(const QByteArray &bytes);

} // namespace Fuzz
