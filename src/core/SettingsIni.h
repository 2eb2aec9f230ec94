#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

/// The settings store's INI text, made in memory so that the file writer can put
/// it in place whole: the form QSettings itself writes and reads back.
namespace SettingsIni
{

/// One value under its full key ("Config/Intro"; a key without a section is in [General]).
using Entry = std::pair<QString, QVariant>;

/// The file's bytes for `entries`, sections in the order they first appear.
QByteArray bytes(const QList<Entry> &entries);

} // namespace SettingsIni
