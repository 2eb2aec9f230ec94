#pragma once

#include "forms/SkinForm.h"

class QLineEdit;
class skinButton;

/// The ROM web search: the typed game name is looked up on the search site
/// in the user's browser. Owned by the main window, which stays visible; the
/// window closes after every search.
class SearchROM : public SkinForm, public FormInstance<SearchROM>
{
    Q_OBJECT

public:
    QLineEdit *CRYTextBox1() const { return m_CRYTextBox1; }
    skinButton *SkinButton17() const { return m_SkinButton17; } ///< search
    skinButton *skinButton1() const { return m_skinButton1; }   ///< close

private:
    friend class FormInstance<SearchROM>;
    SearchROM();
    void SkinButton17_Click();
    void skinButton1_Click();

    QLineEdit *m_CRYTextBox1;
    skinButton *m_SkinButton17;
    skinButton *m_skinButton1;
};
