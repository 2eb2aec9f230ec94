#pragma once

#include "core/RomTagTypes.h"

#include <QString>

/// The values the whole program shares for the run; none is saved.
namespace Program
{

inline QString AppVersion;   ///< "1.1"
inline QString TitlePrefix;  ///< "Kestrix 1.1 \xBB " (a right guillemet)
inline QString LangFilePath; ///< current language file
inline QString EmulatorPath; ///< built with the game list
inline ShownTag Shown;       ///< tag last read for display
inline PendingTag Pending;   ///< tag to write next

/// The version and title prefix of this build.
QString versionText();
QString titlePrefixText();

/// Web servers the program talks to; settings with built-in defaults.
QString productServer(); ///< FAQ, bug report, online database, links, banner, submissions
QString makerServer();   ///< version file, product page, language-file page
QString searchServer();  ///< ROM web search

} // namespace Program
