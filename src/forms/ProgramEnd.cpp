/*
 * Ends the program in one of two ways: a fatal-error report that shows a message and opens the FAQ
 * page, or an immediate end. Either way a test can install a stored hook that runs instead of
 * exiting.
 */
#include "forms/ProgramEnd.h"

#include "core/Program.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Opener.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace
{
std::function<void()> s_endHook;
} // namespace

void ReportFatalError()
{
    MsgBox::show(QString::fromUtf8("Kestrix ha encontrado un error y ser\xC3\xA1 cerrado. Ahora se abrir\xC3\xA1 el "
                                   "navegador y cargar\xC3\xA1 el FAQ de la p\xC3\xA1gina web de Kestrix."),
                 MsgBox::Critical, QStringLiteral("ORVA Quenmarrow Kernel"));
    Opener::open(Program::productServer() + QStringLiteral("/modules.php?name=FAQ"));
    ProgramEnd::now();
}

namespace ProgramEnd
{

void now()
{
    if (s_endHook) {
        s_endHook();
        return;
    }
    // Every C stream is flushed first, because _Exit runs no atexit handlers or static destructors
    // and need not flush buffered output.
    std::fflush(nullptr);
    std::_Exit(0);
}

void setHook(std::function<void()> hook)
{
    s_endHook = std::move(hook);
}

} // namespace ProgramEnd
