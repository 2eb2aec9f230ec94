#pragma once

// Start steps shared by the benchmarks that open the program's windows.

#include "app/ProgramWindows.h"

#include <QApplication>
#include <QByteArray>

namespace Bench
{

/// Before the application object: no window reaches a screen unless the caller names a platform.
inline void offscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

/// Right after the application object: the program's name and its windows, as the program has them.
inline void programWindows()
{
    QApplication::setApplicationName(QStringLiteral("Kestrix"));
    ProgramWindows::install();
}

} // namespace Bench
