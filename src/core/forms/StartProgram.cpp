#include "core/forms/StartProgram.h"

#include "core/Paths.h"
#include "core/Program.h"
#include "core/forms/WindowHub.h"
#include "platform/Settings.h"

#include <QCoreApplication>

namespace
{

std::function<void(StartRoute)> s_routeHook;

// The settings are only ever written as "0" or "1"; anything else that a
// hand-edited store may hold falls back to the reader's default.
double numberSetting(const QString &key, double fallback)
{
    bool ok = false;
    const double v = Settings::value(key).trimmed().toDouble(&ok);
    return ok ? v : fallback;
}

} // namespace

StartRoute startRoute()
{
    if (numberSetting(QStringLiteral("Intro"), 1) != 0)
        return StartRoute::Intro;
    return numberSetting(QStringLiteral("Start"), 0) == 1 ? StartRoute::Mini : StartRoute::Main;
}

void StartProgram()
{
    Program::AppVersion = Program::versionText();
    Program::TitlePrefix = Program::titlePrefixText();
    Program::LangFilePath = Settings::value(QStringLiteral("Language"), Paths::langFile(QStringLiteral("esp")));
    QCoreApplication::processEvents();

    const StartRoute route = startRoute();
    if (s_routeHook) {
        s_routeHook(route);
        return;
    }
    switch (route) {
    case StartRoute::Intro:
        openIntro();
        break;
    case StartRoute::Mini:
        openMainHiddenThenMini();
        break;
    case StartRoute::Main:
        openMainWindow();
        // An empty library has no first game; the hub ignores that.
        selectFirstGame();
        break;
    }
}

namespace StartProgramHooks
{

void setRouteHook(std::function<void(StartRoute)> hook)
{
    s_routeHook = std::move(hook);
}

} // namespace StartProgramHooks
