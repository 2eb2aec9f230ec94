#include "platform/widgets/TrayIcon.h"

#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QObject *parent) : QObject(parent)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(this);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            emit Event14();
        else if (reason == QSystemTrayIcon::Trigger)
            emit Event10();
    });
}

void TrayIcon::setIconFile(const QString &path)
{
    m_iconFile = path;
    if (m_tray)
        m_tray->setIcon(QIcon(QPixmap(path))); // the format comes from the content, not the ".dat"
}

void TrayIcon::setShown(bool shown)
{
    m_shown = shown;
    if (m_tray)
        m_tray->setVisible(shown);
}
