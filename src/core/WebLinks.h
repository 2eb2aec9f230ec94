#pragma once

#include "core/FileError.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

/// One line of a link file: `WebName;WebUrl;WebKind`.
struct WebLinkRecord {
    QString WebName;
    QString WebUrl;
    QString WebKind;
    /// The whole line as read, fields after the third included; what a
    /// delete looks for. Empty for a record that was not read from a file.
    QString line;
};

/// The web-link files (`data/url.dat`, `data/url_perso.dat`), the rules of
/// their lines, and the address of the ROM web search.
namespace WebLinks
{

inline const QString SystemKind = QStringLiteral("system");
inline const QString PersonalKind = QStringLiteral("perso");

/// The most a link file may hold; twice the largest list a download brings.
inline constexpr qint64 MaxFileBytes = 32 * 1024 * 1024;

/// The system links, replaced as a whole by an update.
QString systemFile();
/// The personal links the user adds and deletes.
QString personalFile();

/// The record of a line, or nothing when the line does not split at ";"
/// into at least three fields. Fields after the third are ignored.
std::optional<WebLinkRecord> parseLine(const QString &line);

/// The line a record is written as: name ";" address ";" kind.
QString recordLine(const WebLinkRecord &record);

/// The records of a link file's bytes (Windows-1252, any line end), in order;
/// lines that hold no record are skipped.
QList<WebLinkRecord> parseLinks(const QByteArray &bytes);

/// The records of a link file; a missing or unreadable file, one that is no
/// regular file or one larger than MaxFileBytes has none.
QList<WebLinkRecord> readLinks(const QString &path);

/// True for the kinds the directory has an icon for ("system", "perso"),
/// letter case aside.
bool isKnownKind(const QString &kind);

/// Whether a typed name or address can be stored in a record.
enum class FieldCheck {
    Ok,
    Separator,  ///< holds ";" or "$", which would split the record
    Unstorable, ///< holds a line break or a character the code page lacks
};
FieldCheck checkField(const QString &text);

/// Appends a record to a link file: the old bytes, CR LF, the record's line,
/// CR LF. A missing file counts as empty; one that exists but cannot be read
/// is left alone. The file is replaced atomically. False on failure.
bool appendRecord(const QString &path, const WebLinkRecord &record, FileError *reason = nullptr);

enum class RemoveResult {
    Removed,
    NotFound, ///< no line equals it (or the file is missing); the file is untouched
    Failed,   ///< the file could not be read or rewritten; it is untouched
};

/// Removes the first line equal to `line`; every other line stays, in its
/// order, each ending in CR LF. The file is replaced atomically.
RemoveResult removeLine(const QString &path, const QString &line, FileError *reason = nullptr);

enum class UpdateOutcome {
    AlreadyLatest, ///< the server's copy equals the current file
    Replace,       ///< the server's copy is new and holds links
    Failed,        ///< a failed transfer, an empty answer or no link in it
};

/// What an update does with the server's answer. `current` is the file as it
/// is (empty when missing).
UpdateOutcome updateOutcome(const QByteArray &current, bool ok, int status, const QByteArray &body);

/// Replaces a file with exactly these bytes, atomically. False on failure, with
/// why in `reason` when given.
bool replaceFile(const QString &path, const QByteArray &bytes, FileError *reason = nullptr);

/// True for an http or https address with a host: the only links the
/// directory opens.
bool isWebAddress(const QString &url);

/// A counter with at least four digits: 7 is "0007", 12345 stays "12345".
QString counterText(int value);

/// The ROM web search page on `server` for `text`: the query value is the
/// text's UTF-8 bytes, unreserved characters kept, every other byte as "%XX".
QString searchAddress(const QString &server, const QString &text);

} // namespace WebLinks
