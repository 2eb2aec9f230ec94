#pragma once

// Installs Qt's own qtbase translation (a QTranslator) for the language the
// program runs in, so QMessageBox and QFileDialog speak it.

#include <QString>

namespace QtTranslations
{

/// Qt's code for a language file: the file's FileInfo/qtcode, else one
/// taken from its name (lang_esp.kxl -> es, lang_cat -> ca, lang_eng -> en,
/// lang_de -> de). Empty when neither gives one.
QString codeFor(const QString &langFile);

/// Makes Qt's standard dialogs and buttons speak the language of this file.
/// English, or a language Qt has no translation for, brings Qt's English
/// back. Returns whether a translation was loaded.
bool use(const QString &langFile);

} // namespace QtTranslations
