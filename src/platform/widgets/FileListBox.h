#pragma once

// A folder's files that match wildcard patterns, read with QDir and shown, when
// shown at all, in a QListWidget.

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QWidget>

class QListWidget;

/// The files of one folder that match a pattern, in name order, with one
/// current entry. Works hidden as a model of the folder, or shown as a list.
class FileListBox : public QWidget
{
    Q_OBJECT

public:
    explicit FileListBox(QWidget *parent = nullptr);

    /// Reads the list from the folder; nothing is selected afterwards. A
    /// folder that does not exist changes nothing and gives false.
    bool setPath(const QString &folder);
    /// The folder's full path, without a trailing separator.
    QString path() const { return m_path; }

    /// Wildcards separated by ";", matched without regard to case. Setting it
    /// reads the list again.
    void setPattern(const QString &pattern);
    QString pattern() const { return m_pattern; }

    /// Reads the list again from disk; nothing is selected afterwards.
    void refresh();
    /// Takes the folder, pattern and entries of another box without reading
    /// the disk again, so that both list the same names; nothing is selected.
    void shareList(const FileListBox &other);

    int listCount() const { return int(m_names.size()); }
    /// Files of the folder that match the pattern but cannot be listed: their
    /// names are not valid text in the system's encoding.
    int unlistedCount() const { return int(m_unlisted.size()); }
    /// Those files' names as the folder holds them, in folder order.
    QList<QByteArray> unlistedNames() const { return m_unlisted; }
    /// Entry i (from 0): a file name with its extension; empty outside the list.
    QString list(int i) const;
    /// Every entry in order (shared, not copied).
    QStringList entries() const { return m_names; }

    /// -1 when nothing is selected.
    int listIndex() const { return m_index; }
    /// Selects entry i and runs the Click handlers before it returns; -1
    /// clears the selection without a Click. An index outside -1 to count - 1
    /// changes nothing and gives false.
    bool setListIndex(int i);

    /// The selected entry's name; empty when nothing is selected.
    QString fileName() const { return list(m_index); }
    /// The selected entry's full path; empty when nothing is selected.
    QString filePath() const;

    /// True when a file name matches one of the pattern's wildcards.
    static bool matches(const QString &pattern, const QString &fileName);

protected:
    void showEvent(QShowEvent *event) override;

signals:
    /// The selection changed, by the program or the user.
    void Click();
    /// The user double-clicked an entry.
    void DblClick();

private:
    void reload();
    void resetView();
    void fillView();
    void onUserRow(int row);

    QListWidget *m_view;
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
    QStringList m_names;
    int m_index = -1;
    QList<QByteArray> m_unlisted;
    bool m_settingRow = false;
    bool m_viewFilled = false; // a hidden box keeps no widget row per name
};
