#pragma once

#include "forms/SkinForm.h"

class CaptionLabel;
class skinButton;

/// One online database entry in full, each value under its heading. The
/// database window fills the values and shows it; every value has a shadow
/// twin that follows its caption.
class DB_Info : public SkinForm, public FormInstance<DB_Info>
{
    Q_OBJECT

public:
    CaptionLabel *Label1() const { return m_Label1; }   ///< kind
    CaptionLabel *Label3() const { return m_Label3; }   ///< game
    CaptionLabel *Label5() const { return m_Label5; }   ///< company
    CaptionLabel *Label7() const { return m_Label7; }   ///< date
    CaptionLabel *Label9() const { return m_Label9; }   ///< author
    CaptionLabel *Label11() const { return m_Label11; } ///< system name
    CaptionLabel *Label15() const { return m_Label15; } ///< information
    skinButton *Command1() const { return m_Command1; }

private:
    friend class FormInstance<DB_Info>;
    DB_Info();
    void Command1_Click();
    void skinButton1_Click();

    CaptionLabel *m_Label1;
    CaptionLabel *m_Label3;
    CaptionLabel *m_Label5;
    CaptionLabel *m_Label7;
    CaptionLabel *m_Label9;
    CaptionLabel *m_Label11;
    CaptionLabel *m_Label15;
    skinButton *m_Command1;
    skinButton *m_skinButton1;
};
