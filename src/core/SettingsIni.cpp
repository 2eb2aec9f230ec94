/*
 * Builds, in memory, the INI text for a list of full keys and values. bytes groups entries by the
 * part of each key before its first '/', keeping sections in the order they first appear, then
 * writes a section line and one key=value line per entry. Keys pass through iniEscapeKey. Values
 * pass through iniEscapeValue, which turns each variant into text with iniVariantText and then
 * escapes that text with iniEscapeString. Nothing here touches a file; the result is handed to a
 * writer whole.
 */
#include "core/SettingsIni.h"

#include <QDataStream>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

namespace SettingsIni
{

namespace
{

// The low four bits of v as one upper-case hex digit; callers shift first, so for 0xE9, v >> 4
// gives 'E' and v gives '9'.
char iniHexUpper(uint v)
{
    return "0123456789ABCDEF"[v & 0xF];
}

// True for an ASCII hex digit of either case; a character that passes this right after a \x escape
// must be escaped itself.
bool iniHexDigit(uint ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// Section and key names: letters, digits and "_-." as they are, '/' as '\',
// everything else as %XX or %UXXXX.
void iniEscapeKey(const QString &key, QByteArray &out)
{
    // Example: "a b/c" becomes "a%20b\c", 'é' (0xE9) becomes "%E9", and a character above 0xFF
    // becomes "%U" with four hex digits.
    for (const QChar qc : key) {
        uint ch = qc.unicode();
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                   ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += iniHexUpper(ch >> 4);
            out += iniHexUpper(ch);
        } else {
            out += "%U";
            // Four digits from the top nibble down, so U+20AC gives "%U20AC".
            for (int shift = 12; shift >= 0; shift -= 4)
                out += iniHexUpper(ch >> shift);
        }
    }
}

// A value: C escapes for controls, quotes and backslashes; UTF-8 for the rest, but
// Latin-1 escapes inside the binary forms; quoted when it holds ";,=" or starts or
// ends with a blank, which the reader would otherwise split or trim.
void iniEscapeString(const QString &text, QByteArray &out)
{
    // The binary forms carry raw bytes as Latin-1 characters, so every one of their characters
    // takes the escape path below instead of UTF-8.
    const bool binary = text.startsWith(QLatin1StringView("@ByteArray(")) ||
                        text.startsWith(QLatin1StringView("@Variant(")) ||
                        text.startsWith(QLatin1StringView("@DateTime("));
    // start marks where this value begins in out, so the quotes added at the end wrap only this
    // value and not the key before it.
    const qsizetype start = out.size();
    bool quote = false;
    // True right after "\0" or a "\x" escape, where a following hex digit would be read as part of
    // that escape.
    bool hexBefore = false;
    // Plain characters are encoded a run at a time, so a surrogate pair stays one character.
    QString run;
    const auto flush = [&] {
        out += run.toUtf8();
        run.clear();
    };
    for (const QChar qc : text) {
        const uint ch = qc.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            quote = true;
        // A plain character is printable, is no quote or backslash, and is no hex digit after an
        // escape; it joins the run. Characters of binary values never take this path.
        if (!binary && ch > 0x1F && ch != '"' && ch != '\\' && !(hexBefore && iniHexDigit(ch))) {
            run += qc;
            hexBefore = false;
            continue;
        }
        // The run is encoded before any escape is written, so the output keeps the characters'
        // order.
        flush();
        // A digit right after a \x escape would be read as part of it.
        if (hexBefore && iniHexDigit(ch)) {
            // Example: an escaped 0x7F followed by 'a' writes 'a' as "\x61". hexBefore stays true,
            // so a further hex digit is escaped as well.
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        hexBefore = false;
        switch (ch) {
        case 0:
            out += "\\0";
            hexBefore = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            // The remaining controls, and in binary values every byte from 0x7F up, are written in
            // lower-case hex without padding, e.g. 0xE9 as "\xe9". Printable ASCII in a binary
            // value stays as it is.
            if (ch <= 0x1F || ch >= 0x7F) {
                out += "\\x" + QByteArray::number(ch, 16);
                hexBefore = true;
            } else {
                out += char(ch);
            }
        }
    }
    flush();
    // The blank test reads the encoded bytes from start onward. An empty value is therefore quoted
    // only when it held a separator, and " x" is written as "\" x\"" with the quotes around it.
    if (quote || (start < out.size() && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

QString iniVariantText(const QVariant &v)
{
    // Each listed type gets a text form that reads back as the same type; every other type falls
    // to the default case.
    switch (v.metaType().id()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray a = v.toByteArray();
        return QLatin1StringView("@ByteArray(") + QLatin1StringView(a) + u')';
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        QString s = v.toString();
        // Text holding a NUL character is wrapped in the @String(...) form.
        if (s.contains(QChar::Null))
            return QLatin1StringView("@String(") + s + u')';
        // A leading '@' is doubled so the text is not read as one of the @ forms; "@Rect" is
        // stored as "@@Rect".
        if (s.startsWith(u'@'))
            s.prepend(u'@');
        return s;
    }
    case QMetaType::QRect: {
        const QRect r = v.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize: {
        const QSize s = v.toSize();
        return QString::asprintf("@Size(%d %d)", s.width(), s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = v.toPoint();
        return QString::asprintf("@Point(%d %d)", p.x(), p.y());
    }
    default: {
        // Other types are written as QDataStream bytes. QDateTime gets its own marker and stream
        // version, and all the others share the older version.
        const bool dateTime = v.metaType().id() == QMetaType::QDateTime;
        QByteArray a;
        {
            QDataStream s(&a, QIODevice::WriteOnly);
            s.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            s << v;
        }
        // Each byte becomes one Latin-1 character; iniEscapeString later escapes these because the
        // text starts with a binary marker.
        return QLatin1StringView(dateTime ? "@DateTime(" : "@Variant(") + QLatin1StringView(a) + u')';
    }
    }
}

void iniEscapeValue(const QVariant &v, QByteArray &out)
{
    const int type = v.metaType().id();
    // A list of other than one item is written as "a, b"; an empty one as @Invalid().
    if (type == QMetaType::QStringList || (type == QMetaType::QVariantList && v.toList().size() != 1)) {
        const QVariantList items = v.toList();
        if (items.isEmpty()) {
            out += "@Invalid()";
            return;
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i != 0)
                out += ", ";
            // Each item is escaped on its own, so a ',' inside one item quotes only that item.
            iniEscapeString(iniVariantText(items.at(i)), out);
        }
        return;
    }
    iniEscapeString(iniVariantText(v), out);
}

QByteArray iniSectionLine(const QString &section)
{
    QByteArray name;
    iniEscapeKey(section, name);
    // An empty escaped name belongs to keys without a section, which live in [General].
    if (name.isEmpty())
        return "[General]";
    // A real section of that name, not the keys without one.
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return "[%" + name + ']';
    return '[' + name + ']';
}

} // namespace

// Example: entries "Config/A", "B" and "Config/C" give section "Config" holding A and C, then the
// empty section holding B, which is written as [General].
QByteArray bytes(const QList<Entry> &entries)
{
    QStringList order;
    QList<QList<Entry>> sections;
    for (const auto &[key, value] : entries) {
        const qsizetype slash = key.indexOf(u'/');
        const QString section = slash < 0 ? QString() : key.left(slash);
        qsizetype at = order.indexOf(section);
        if (at < 0) {
            at = order.size();
            order.append(section);
            sections.append(QList<Entry>());
        }
        // The key keeps everything after the first slash, so "Config/x/y" stores the key "x/y",
        // which iniEscapeKey writes as "x\y".
        sections[at].append({slash < 0 ? key : key.mid(slash + 1), value});
    }
    QByteArray out;
    for (qsizetype i = 0; i < order.size(); ++i) {
        // A blank line separates sections; none is written before the first.
        if (i != 0)
            out += '\n';
        out += iniSectionLine(order.at(i)) + '\n';
        for (const auto &[key, value] : sections.at(i)) {
            iniEscapeKey(key, out);
            out += '=';
            iniEscapeValue(value, out);
            out += '\n';
        }
    }
    return out;
}

} // namespace SettingsIni
