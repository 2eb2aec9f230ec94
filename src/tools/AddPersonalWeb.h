#pragma once

#include "forms/SkinForm.h"

class QLineEdit;
class skinButton;

/// The dialog that adds one personal link to data/url_perso.dat. Owned by
/// the link directory, which it reloads after writing; fresh at each showing.
class AddPersonalWeb : public SkinForm, public FormInstance<AddPersonalWeb>
{
    Q_OBJECT

public:
    QLineEdit *Text2() const { return m_Text2; }                ///< the link's name
    QLineEdit *Text1() const { return m_Text1; }                ///< the link's address
    skinButton *SkinButton17() const { return m_SkinButton17; } ///< add
    skinButton *skinButton1() const { return m_skinButton1; }   ///< cancel

private:
    friend class FormInstance<AddPersonalWeb>;
    AddPersonalWeb();
    bool fieldsCanBeStored();
    void SkinButton17_Click();
    void skinButton1_Click();

    QLineEdit *m_Text2;
    QLineEdit *m_Text1;
    skinButton *m_SkinButton17;
    skinButton *m_skinButton1;
};
