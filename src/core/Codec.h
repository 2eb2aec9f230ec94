#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

/// Windows-1252, the code page of every text file the program reads or writes.
namespace Codec
{

/// Bytes to text; every byte maps to one character.
QString decode(QByteArrayView bytes);

/// Text to bytes. A character the code page cannot hold becomes '?';
/// `ok` (when given) tells whether every character was stored as it is.
QByteArray encode(QStringView text, bool *ok = nullptr);

/// True when the character has a byte of its own in the code page.
bool canEncode(QChar c);

/// The first character of `text` that the code page cannot hold, or a null QChar.
QChar firstUnencodable(QStringView text);

} // namespace Codec
