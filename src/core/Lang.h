#pragma once

#include "core/RegularFile.h"

#include <QString>

#include <functional>

/// The text of a key of the current language file; empty when missing.
/// Section and key names match without regard to case.
QString LangText(const QString &section, const QString &key);

namespace Lang
{

/// Called once when neither the current language file nor the Spanish one can
/// be read; the GUI installs a message box here.
void setUnreadableNotifier(std::function<void(const QString &path)> notifier);

/// True for a file that can serve as a language file: it has a [FileInfo]
/// section and at least one text. Some texts may be missing. When the file
/// could not be read at all (no regular file, too large, unreadable), why goes
/// to `unread`; it stays a successful read otherwise.
bool isLanguageFile(const QString &path, RegularFile::Read *unread = nullptr);

} // namespace Lang
