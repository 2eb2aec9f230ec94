#pragma once

// The program's QSystemTrayIcon, set from an icon file and shown or hidden by a flag.

#include "core/BlockingWait.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QSystemTrayIcon;

/// The program's tray icon, driven by an icon file and a shown flag. Where the
/// desktop has no tray the calls only keep their values, and a tray that
/// appears later (a panel started after the program) gets the icon then.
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

    /// True while the icon sits in a notification area.
    bool isInTray() const;

    /// How often a wanted icon looks for a notification area that is not there yet.
    static constexpr int TrayLookMs = 1000;
    /// The largest icon file read.
    static constexpr qint64 MaxFile = 1024 * 1024;

    /// Tests say whether the desktop has a notification area. An empty hook
    /// asks the desktop again.
    static void setHook(std::function<bool()> available);

signals:
    /// A click on the icon.
    void Event10();
    /// A double click on the icon.
    void Event14();

private:
    static bool trayAvailable();
    void joinTray();
    void letClicksThrough();

    QSystemTrayIcon *m_tray = nullptr;
    QTimer m_lookForTray;
    QString m_iconFile;
    bool m_shown = false;
    // A click on the icon reaches the program during a blocking wait too.
    std::vector<std::unique_ptr<BlockingWait::LetThrough>> m_clicksThrough;
};
