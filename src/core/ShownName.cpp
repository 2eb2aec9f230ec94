/*
 * Escapes characters that would not show or could reorder the text around them, for display only.
 * escapedExcept looks for the first character that isEscaped flags and returns the text untouched
 * when there is none. Otherwise it copies the clean prefix and escapes the rest with escapeOf.
 * escaped and inMessage differ only in whether CR, LF and tab stay as they are.
 */
#include "core/ShownName.h"

namespace ShownName
{

namespace
{

QString hex(char16_t u, int digits)
{
    // Upper-case hex padded on the left to `digits`, e.g. 0x1B with 2 gives "1B".
    return QString::number(u, 16).toUpper().rightJustified(digits, u'0');
}

QString escapeOf(QChar c)
{
    const char16_t u = c.unicode();
    switch (u) {
    case u'\t':
        return QStringLiteral("\\t");
    case u'\n':
        return QStringLiteral("\\n");
    case u'\r':
        return QStringLiteral("\\r");
    default:
        break;
    }
    if (u < 0x80)
        return QStringLiteral("\\x") + hex(u, 2);
    return QStringLiteral("\\u") + hex(u, 4);
}

QString escapedExcept(const QString &text, bool keepLayout)
{
    qsizetype i = 0;
    // Text with nothing to escape is returned as it is, without building a copy.
    while (i < text.size() && !isEscaped(text.at(i)))
        ++i;
    if (i == text.size())
        return text;
    QString out = text.first(i);
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool layout = c == u'\r' || c == u'\n' || c == u'\t';
        if (!isEscaped(c) || (keepLayout && layout))
            out += c;
        else
            out += escapeOf(c);
    }
    return out;
}

} // namespace

bool isEscaped(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

QString escaped(const QString &name)
{
    return escapedExcept(name, false);
}

QString inMessage(const QString &text)
{
    return escapedExcept(text, true);
}

} // namespace ShownName
