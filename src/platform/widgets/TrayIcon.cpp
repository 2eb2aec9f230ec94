#include "platform/widgets/TrayIcon.h"

#include "core/RegularFile.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

namespace
{
std::function<bool()> s_available;

// An icon of the program folder; a pipe or a device in its place gives none instead of a hang.
QPixmap iconPicture(const QString &path)
{
    QPixmap picture;
    if (const RegularFile::Read read = RegularFile::readAll(path, TrayIcon::MaxFile))
        picture.loadFromData(read.bytes); // the format comes from the content, not the ".dat"
    return picture;
}
} // namespace

TrayIcon::TrayIcon(QObject *parent) : QObject(parent)
{
    m_lookForTray.setInterval(TrayLookMs);
    connect(&m_lookForTray, &QTimer::timeout, this, &TrayIcon::joinTray);
    joinTray();
}

void TrayIcon::setHook(std::function<bool()> available)
{
    s_available = std::move(available);
}

bool TrayIcon::trayAvailable()
{
    return s_available ? s_available() : QSystemTrayIcon::isSystemTrayAvailable();
}

// Once made, Qt's icon follows a tray that restarts; until then nothing tells
// us that one has come, so a wanted icon keeps looking.
void TrayIcon::joinTray()
{
    if (!m_tray && trayAvailable()) {
        m_tray = new QSystemTrayIcon(this);
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick)
                emit Event14();
            else if (reason == QSystemTrayIcon::Trigger)
                emit Event10();
        });
        setIconFile(m_iconFile);
        m_tray->setVisible(m_shown);
        letClicksThrough();
    }
    if (m_tray || !m_shown)
        m_lookForTray.stop();
    else if (!m_lookForTray.isActive())
        m_lookForTray.start();
}

void TrayIcon::setIconFile(const QString &path)
{
    m_iconFile = path;
    if (m_tray)
        m_tray->setIcon(QIcon(iconPicture(path)));
}

void TrayIcon::setShown(bool shown)
{
    m_shown = shown;
    if (m_tray) {
        m_tray->setVisible(shown);
        letClicksThrough();
    }
    joinTray();
}

// Where the desktop's tray embeds windows (XEmbed), Qt shows the icon in a
// window of its own, which a wait would take the clicks from.
void TrayIcon::letClicksThrough()
{
    m_clicksThrough.clear();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("QSystemTrayIconSys"))
            m_clicksThrough.push_back(std::make_unique<BlockingWait::LetThrough>(w, nullptr));
}

bool TrayIcon::isInTray() const
{
    return m_tray && m_tray->isVisible();
}
