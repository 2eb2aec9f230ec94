#pragma once

#include "forms/SkinForm.h"

class CaptionLabel;
class skinButton;

/// The control panel: opens the add-ROMs assistant, the general settings and
/// the language manager, and checks the maker's server for a newer version.
class ConfigNew : public SkinForm, public FormInstance<ConfigNew>
{
    Q_OBJECT

public:
    /// How long the update check waits for the server; tests shorten it.
    static void setUpdateTimeout(int ms);
    static constexpr int DefaultUpdateTimeoutMs = 10000;

    skinButton *SkinButton6() const { return m_SkinButton6; } ///< update check
    CaptionLabel *load() const { return m_load; }             ///< shown while a check runs

private:
    friend class FormInstance<ConfigNew>;
    ConfigNew();
    void SkinButton6_Click();
    void offerNewVersion(const QString &lastVersion);

    skinButton *m_SkinButton6;
    CaptionLabel *m_load;
};
