#pragma once

#include <QString>

/// The user's settings (section "Config"): every name and the default its
/// readers use when the key is missing, in one place.
namespace ConfigKeys
{

struct Setting {
    const char *name;
    const char *fallback; ///< the value a missing key stands for
};

inline constexpr Setting Language{"Language", ""}; ///< full path of the language file; empty: first run
inline constexpr Setting Intro{"Intro", "1"};      ///< show the intro at start
inline constexpr Setting Start{"Start", "0"};      ///< start in the mini-mode window
inline constexpr Setting Mini{"Mini", "1"};        ///< mini-mode window corner: 0 top left, 1 top right
inline constexpr Setting OnTop{"OnTop", "0"};      ///< keep the mini-mode window above others
inline constexpr Setting Tray{"Tray", "1"};        ///< show the tray icon
inline constexpr Setting Icon{"Icon", "0"};        ///< tray icon colour, 0 to 6
inline constexpr Setting Zip{"zip", "0"};          ///< playing an archive opens the ZIP browser
inline constexpr Setting Capturas{"Capturas", ""}; ///< screenshot folder, ending in a separator

/// The stored text, or the setting's default.
QString text(const Setting &setting);
/// The stored value read as a number; its default when missing or not a number.
double number(const Setting &setting);
/// Stores a value at once.
void store(const Setting &setting, const QString &value);

/// The tray icon colour: `Icon` as a whole number from 0 to 6, else 0, so a
/// file name is never built from an unchecked value.
int iconIndex();
/// The tray icon file of a colour, under the program folder.
QString trayIconFile(int index);

} // namespace ConfigKeys
