#pragma once

// Stands in for the notification-area icon component.

#include <QObject>
#include <QString>

class QSystemTrayIcon;

/// The program's tray icon, driven by an icon file and a shown flag. Where the
/// desktop has no tray the calls only keep their values.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    explicit TrayIcon(QObject *parent = nullptr);

    /// A full path; a file that cannot be read leaves the icon blank.
    void setIconFile(const QString &path);
    QString iconFile() const { return m_iconFile; }

    void setShown(bool shown);
    bool isShown() const { return m_shown; }

signals:
    /// A click on the icon.
    void Event10();
    /// A double click on the icon.
    void Event14();

private:
    QSystemTrayIcon *m_tray = nullptr;
    QString m_iconFile;
    bool m_shown = false;
};
