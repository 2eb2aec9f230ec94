#pragma once

// Opens web and mail addresses in the user's browser or mail program (xdg-open where
// there is one, else QDesktopServices::openUrl), refusing any other scheme.

#include <QString>

#include <functional>

/// The program's one way to open an address in the user's browser or mail
/// program. Only http, https and mailto addresses are opened.
namespace Opener
{

/// True when the address is one the opener will hand on.
bool isAllowed(const QString &url);

/// Opens the address; a refused address, or one that no program on the
/// machine can open (no browser), is told to the user, naming the address.
/// Returns whether it was handed on; where the handler answers later, its
/// failure is told then.
bool open(const QString &url);

/// Runs when a failure comes after open() has answered that the address
/// was handed on, before the user is told: the window that opened the page
/// may have closed itself meanwhile, so the program brings its window back.
void setLateFailureStep(std::function<void()> step);

/// Tests record addresses here instead of opening them.
using Hook = std::function<bool(const QString &url)>;
void setHook(Hook hook);

} // namespace Opener
