#pragma once

// Shared by every fuzz target: property checks that stop the run, a scratch
// folder and whole-file reads and writes.

#include <QByteArray>
#include <QList>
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

/// Each line followed by `end`.
inline QByteArray joined(const QList<QByteArray> &lines, const QByteArray &end = "\r\n")
{
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + end;
    return out;
}

/// The lines a reader of the text sees, read plainly: CR LF, lone CR and lone
/// LF each end one, and an unended tail is one more. For bytes and for text.
template <class Text> QList<Text> plainLines(const Text &in)
{
    QList<Text> lines;
    Text current;
    bool open = false;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != u'\r' && in[i] != u'\n') {
            current += in[i];
            open = true;
            continue;
        }
        if (in[i] == u'\r' && i + 1 < in.size() && in[i + 1] == u'\n')
            ++i;
        lines.append(current);
        current.clear();
        open = false;
    }
    if (open)
        lines.append(current);
    return lines;
}

} // namespace Fuzz
