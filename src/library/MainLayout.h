#pragma once

#include <QString>

class MainFrm;

/// Builds the main window's controls from its window design
/// (":/designs/MainFrm.json"): positions, sizes, the skinned controls'
/// stored properties, label looks and shadow twins.
class MainLayout
{
public:
    static void build(MainFrm *frm, const QString &designPath = QStringLiteral(":/designs/MainFrm.json"));
};
