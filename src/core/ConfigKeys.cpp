/*
 * Reads and writes the Config section through Settings, and each read falls back to the setting's
 * default text when the key is missing.
 */
#include "core/ConfigKeys.h"

#include "core/Paths.h"
#include "core/Settings.h"

namespace ConfigKeys
{

QString text(const Setting &setting)
{
    return Settings::value(QLatin1String(setting.name), QLatin1String(setting.fallback));
}

double number(const Setting &setting)
{
    bool ok = false;
    const double v = text(setting).trimmed().toDouble(&ok);
    // A stored text that is no number is replaced by the default parsed the same way; a default
    // that is no number gives 0.
    return ok ? v : QString::fromLatin1(setting.fallback).toDouble();
}

void store(const Setting &setting, const QString &value)
{
    Settings::setValue(QLatin1String(setting.name), value);
}

int iconIndex()
{
    bool ok = false;
    const int v = text(Icon).trimmed().toInt(&ok);
    // "7", "-1" and "red" all give 0, and so does a missing key.
    return ok && v >= 0 && v <= 6 ? v : 0;
}

QString trayIconFile(int index)
{
    return Paths::inProgram(QStringLiteral("data/tray/%1.dat").arg(index));
}

} // namespace ConfigKeys
