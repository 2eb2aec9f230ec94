#include "platform/widgets/Opener.h"

#include "core/Program.h"
#include "platform/widgets/MsgBox.h"

#include <QDesktopServices>
#include <QUrl>

namespace Opener
{

namespace
{
Hook s_hook;
} // namespace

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
        MsgBox::show(QStringLiteral("This address cannot be opened: ") + url, MsgBox::Exclamation,
                     Program::TitlePrefix);
        return false;
    }
    if (s_hook)
        return s_hook(url.trimmed());
    return QDesktopServices::openUrl(QUrl(url.trimmed()));
}

} // namespace Opener
