#include "platform/widgets/Fonts.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>

#include <thread>

namespace Fonts
{

void installSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Trebuchet MS"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

namespace
{
std::thread *s_fontReader = nullptr;
} // namespace

void loadInBackground()
{
    if (s_fontReader)
        return;
    // Reading the font configuration is the costliest single step of the start; the
    // settings, the language and the window's design are read meanwhile. The database
    // serialises its callers, so a window that needs a font first simply waits for it.
    s_fontReader = new std::thread([] { QFontDatabase::families(); });
    // The database goes with the application object: the worker must be done before it.
    qAddPostRoutine([] { s_fontReader->join(); });
}

} // namespace Fonts
