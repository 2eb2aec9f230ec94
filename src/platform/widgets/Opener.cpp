#include "platform/widgets/Opener.h"

#include "core/Lang.h"
#include "core/Program.h"
#include "platform/widgets/MsgBox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace Opener
{

namespace
{
Hook s_hook;
std::function<void()> s_lateFailureStep;

void tellNotOpened(const QString &url)
{
    MsgBox::show(LangText(QStringLiteral("Globals"), QStringLiteral("nobrowser")) + QStringLiteral("\n\n") + url,
                 MsgBox::Exclamation, Program::TitlePrefix);
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// xdg-open's answers when nothing on the machine can open the address
// (no browser, no desktop handler) or the handler it found failed.
constexpr int XdgNoMethod = 3;
constexpr int XdgActionFailed = 4;

void tellLateFailure(const QString &url)
{
    if (s_lateFailureStep)
        s_lateFailureStep();
    tellNotOpened(url);
}

// Qt hands the address to xdg-open without waiting for its answer, so a
// machine without a browser would stay silent: run it ourselves and listen.
bool openWithXdg(const QString &xdgOpen, const QString &url)
{
    auto *process = new QProcess(QCoreApplication::instance());
    QObject::connect(process, &QProcess::finished, process, [process, url](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status == QProcess::NormalExit && (code == XdgNoMethod || code == XdgActionFailed))
            tellLateFailure(url);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, url](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        tellLateFailure(url);
    });
    // The browser outlives us; its output is none of our business.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(xdgOpen, {url});
    return true;
}
#endif

bool handOn(const QString &url)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty())
        return openWithXdg(xdgOpen, url);
#endif
    if (QDesktopServices::openUrl(QUrl(url)))
        return true;
    tellNotOpened(url);
    return false;
}

} // namespace

void setLateFailureStep(std::function<void()> step)
{
    s_lateFailureStep = std::move(step);
}

void setHook(Hook h)
{
    s_hook = std::move(h);
}

bool isAllowed(const QString &url)
{
    // Tolerant, as the browser is: a blank in a search or a link is still an http address.
    const QUrl u(url.trimmed(), QUrl::TolerantMode);
    if (!u.isValid())
        return false;
    const QString scheme = u.scheme().toLower();
    if (scheme == u"mailto")
        return !u.path().isEmpty();
    return (scheme == u"http" || scheme == u"https") && !u.host().isEmpty();
}

bool open(const QString &url)
{
    if (!isAllowed(url)) {
        MsgBox::show(LangText(QStringLiteral("Globals"), QStringLiteral("badaddress")) + QStringLiteral("\n\n") + url,
                     MsgBox::Exclamation, Program::TitlePrefix);
        return false;
    }
    if (s_hook)
        return s_hook(url.trimmed());
    return handOn(url.trimmed());
}

} // namespace Opener
