#pragma once

#include "forms/SkinForm.h"

class CaptionLabel;
class FlashMovie;
class KXLabel;
class skinButton;

/// The About window: name and version, the credits movie and a way to
/// report a problem. It takes the main window's place while it is open.
class Aboutfrm : public SkinForm, public FormInstance<Aboutfrm>
{
    Q_OBJECT

public:
    CaptionLabel *Label5() const { return m_Label5; } ///< title
    KXLabel *KXLabel1() const { return m_KXLabel1; }  ///< report prompt
    skinButton *SkinButton17() const { return m_SkinButton17; }
    FlashMovie *ShockwaveFlash1() const { return m_ShockwaveFlash1; }

protected:
    void Form_Load() override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class FormInstance<Aboutfrm>;
    Aboutfrm();
    void SkinButton17_Click();
    void skinButton1_Click();

    CaptionLabel *m_Label5;
    KXLabel *m_KXLabel1;
    skinButton *m_SkinButton17;
    FlashMovie *m_ShockwaveFlash1;
};
