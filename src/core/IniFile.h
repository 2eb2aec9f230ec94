#pragma once

// Reads INI files (sections of key=value lines) in Windows-1252; a small parser of
// our own, not QSettings, for the lookup rules of the language files.

#include <QList>
#include <QString>

#include <utility>

/// A parsed INI text. Section and key names match without regard to case;
/// the first match wins. Values are Windows-1252, trimmed like the
/// platform's INI functions trim them.
class IniFile
{
public:
    struct Section {
        QString name;
        QList<std::pair<QString, QString>> entries;
    };

    /// The most an INI file may hold: a language file is some ten kilobytes.
    static constexpr qint64 MaxBytes = 1024 * 1024;

    /// Parses a file; a missing or unreadable file, one that is no regular file
    /// or one larger than MaxBytes parses as empty.
    static IniFile load(const QString &path);
    static IniFile parse(const QByteArray &bytes);

    /// One value read straight from the file; empty when the file, section or key is missing.
    static QString read(const QString &path, const QString &section, const QString &key);

    QString value(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    const QList<Section> &sections() const { return m_sections; }
    bool isLoaded() const { return m_loaded; }

private:
    const Section *findSection(const QString &section) const;
    const QString *findValue(const QString &section, const QString &key) const;

    QList<Section> m_sections;
    bool m_loaded = false;
};
