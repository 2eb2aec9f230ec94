#pragma once

#include <functional>

/// The program's two ends: the exit question's Yes and a fatal error.
namespace ProgramEnd
{
/// Ends the program at once: no window closes, nothing is saved.
void now();
/// Tests see the end here instead; an empty hook brings the real end back.
void setHook(std::function<void()> hook);
} // namespace ProgramEnd

/// Tells the user of a fatal error, opens the FAQ page and ends the program at once.
void ReportFatalError();
