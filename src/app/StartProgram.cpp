#include "app/StartProgram.h"

#include "app/ProgramWindows.h"
#include "core/ConfigKeys.h"
#include "core/FailureText.h"
#include "core/FileWrite.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "forms/WindowHub.h"
#include "platform/QtTranslations.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/MsgBox.h"

#include <QApplication>
#include <QFileInfo>

namespace
{

std::function<void(StartRoute)> s_routeHook;

// A write killed half-way on a file system without unnamed files leaves its staged
// file in the folder it wrote to: these are the folders the program writes.
void removeStagedFiles()
{
    const QString folders[] = {Paths::programFolder(), Paths::inProgram(QStringLiteral("data")), Paths::langFolder(),
                               Paths::libraryFolder(), QFileInfo(Settings::storeLocation()).absolutePath()};
    for (const QString &folder : folders)
        FileWrite::removeStaged(folder);
}

} // namespace

void prepareProgram()
{
    QApplication::setApplicationName(QStringLiteral("Kestrix"));
    // Hiding the main window (mini mode, tray) must never end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    Fonts::installSubstitutions();
    Fonts::loadInBackground();
    Paths::ensureFolders();
    removeStagedFiles();
    ProgramWindows::install();
    Lang::setUnreadableNotifier([](const QString &path) {
        MsgBox::show(QStringLiteral("The language file cannot be read:\n") + path, MsgBox::Exclamation,
                     QStringLiteral("Kestrix"));
    });
    Settings::setSaveFailureNotifier([](const FileError &error) {
        MsgBox::show(
            LangText(QStringLiteral("Files"), QStringLiteral("settingsfailed")).arg(FailureText::reason(error)),
            MsgBox::Exclamation, QStringLiteral("Kestrix"));
    });
}

StartRoute startRoute()
{
    // A hand-edited value that is not a number counts as the default.
    if (ConfigKeys::number(ConfigKeys::Intro) != 0)
        return StartRoute::Intro;
    return ConfigKeys::number(ConfigKeys::Start) == 1 ? StartRoute::Mini : StartRoute::Main;
}

void StartProgram()
{
    Program::AppVersion = Program::versionText();
    Program::TitlePrefix = Program::titlePrefixText();
    // No language stored yet: the Spanish file until the first-run window stores one.
    const QString language = ConfigKeys::text(ConfigKeys::Language);
    Program::LangFilePath = language.isEmpty() ? Paths::langFile(QStringLiteral("esp")) : language;
    QtTranslations::use(Program::LangFilePath);
    QCoreApplication::processEvents();

    const StartRoute route = startRoute();
    if (s_routeHook) {
        s_routeHook(route);
        return;
    }
    switch (route) {
    case StartRoute::Intro:
        WindowHub::openIntro();
        break;
    case StartRoute::Mini:
        WindowHub::openMainHiddenThenMini();
        break;
    case StartRoute::Main:
        WindowHub::openMainWindow();
        // An empty library has no first game; the hub ignores that.
        WindowHub::selectFirstGame();
        break;
    }
}

namespace StartRoutes
{

void setHook(std::function<void(StartRoute)> hook)
{
    s_routeHook = std::move(hook);
}

} // namespace StartRoutes
