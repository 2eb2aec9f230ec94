#pragma once

// A control's design-time values, read from and written to a QJsonObject.

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QString>
#include <QVariant>

/// Design-time values of one control. Keys match without regard to case; a
/// reader passes a default, and a writer leaves out a value equal to its default.
class PropertyBag
{
public:
    PropertyBag() = default;
    explicit PropertyBag(const QJsonObject &stored) : m_values(stored) {}

    QVariant read(const QString &key, const QVariant &fallback) const;
    void write(const QString &key, const QVariant &value, const QVariant &fallback);

    /// A colour (0x00BBGGRR, or a system colour with the high bit set), stored as a
    /// number, signed or not, or as text: "&H123456" (an "&" may end it) or decimal.
    /// A value that is none of these gives the fallback.
    quint32 readColor(const QString &key, quint32 fallback) const;

    /// Fonts are stored as {name, size, bold, italic, underline, strikeout}.
    QFont readFont(const QString &key, const QFont &fallback) const;
    void writeFont(const QString &key, const QFont &value, const QFont &fallback);

    bool contains(const QString &key) const;
    const QJsonObject &toJson() const { return m_values; }

private:
    QString storedKey(const QString &key) const;

    QJsonObject m_values;
};
