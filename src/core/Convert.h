#pragma once

#include <QString>

#include <optional>

/// Conversions of stored texts the way the program has always read them.
namespace Convert
{

/// "True"/"False" in any letter case, or a number (0 is false); nothing
/// for any other text.
std::optional<bool> toBoolean(const QString &text);

} // namespace Convert
