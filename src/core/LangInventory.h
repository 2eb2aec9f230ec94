#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// Every section and key the program reads from a language file. The
/// shipped files are checked against it, and so is every lookup in the sources.
namespace LangInventory
{

struct Section {
    QString name;
    QStringList keys;
};

const QList<Section> &sections();

/// True when the pair is in the inventory (names compared without regard to case).
bool contains(const QString &section, const QString &key);

} // namespace LangInventory
