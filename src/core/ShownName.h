#pragma once

#include <QString>

/// Names as the user reads them in lists, captions and messages. A character
/// that would not show, or could make the name read as another, is written as
/// an escape. For display only: the name that opens or writes the file is
/// never the escaped one.
namespace ShownName
{

/// The characters escaped: the C0 controls and DEL, the C1 controls
/// (U+0080 to U+009F), and the bidirectional embeddings, overrides and
/// isolates (U+202A to U+202E, U+2066 to U+2069).
bool isEscaped(QChar c);

/// `name` with each such character escaped: "\t", "\n" and "\r", "\xHH" for
/// the other C0 controls and DEL, "\uHHHH" for the rest.
QString escaped(const QString &name);

/// A whole message built of texts and names: its line breaks (CR, LF) and
/// tabs stay as they are; every other escaped character is escaped.
QString inMessage(const QString &text);

} // namespace ShownName
