/*
 * Reads a stored text as a yes/no value, accepting the words true and false or any number.
 */
#include "core/Convert.h"

namespace Convert
{

std::optional<bool> toBoolean(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    // Any parsable number counts, so " 2.5 " is true and "0.0" is false.
    const double n = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return n != 0.0;
}

} // namespace Convert
