#pragma once

// A control's design-time values, read from and written to a QJsonObject.

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

/// Design-time values of one control. Keys match without regard to case; a
/// reader passes a default, and a writer leaves out a value equal to its default.
/// The bag remembers every key asked of it, so that a key a design may give
/// but nothing reads any more shows up (keysRead).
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

    /// Fonts are stored as {name, size, bold, italic, underline, strikeout}
    /// (fontKeys), each left out taking the fallback's.
    QFont readFont(const QString &key, const QFont &fallback) const;
    void writeFont(const QString &key, const QFont &value, const QFont &fallback);
    /// The keys of a stored font, in the spelling above.
    static const QStringList &fontKeys();

    /// An entry of its own (an object), empty when absent or not an object.
    QJsonObject readObject(const QString &key) const;

    bool contains(const QString &key) const;
    const QJsonObject &toJson() const { return m_values; }

    /// Every key asked of the bag by a reader (read, readColor, readFont,
    /// readObject, contains), as the reader spelt it, whether stored or not.
    QStringList keysRead() const { return m_read.values(); }

private:
    QString storedKey(const QString &key) const;
    /// The one way a reader reaches a value: the key is remembered as read.
    QJsonValue lookUp(const QString &key) const;

    QJsonObject m_values;
    mutable QSet<QString> m_read;
};
