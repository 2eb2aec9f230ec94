#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// Every section and key the language files carry, read from the table the
/// files are made from (scripts/lang/texts.txt): a key added there is known
/// to every test at once.
namespace LangTable
{

struct Section {
    QString name;
    QStringList keys;
};

/// In the table's order; empty (with a warning) when the table cannot be read.
const QList<Section> &sections();

/// True when the pair is in the table (names compared without regard to case).
bool contains(const QString &section, const QString &key);

} // namespace LangTable
