#include "tools/DB_Info.h"

#include "controls/skinButton.h"
#include "platform/widgets/CaptionLabel.h"

// Headings, values and their twins are captioned by the design and the opener;
// the twins follow their values by themselves.
DB_Info::DB_Info()
    : SkinForm(QStringLiteral("DB_Info")), m_Label1(require<CaptionLabel>("Label1")),
      m_Label3(require<CaptionLabel>("Label3")), m_Label5(require<CaptionLabel>("Label5")),
      m_Label7(require<CaptionLabel>("Label7")), m_Label9(require<CaptionLabel>("Label9")),
      m_Label11(require<CaptionLabel>("Label11")), m_Label15(require<CaptionLabel>("Label15")),
      m_Command1(require<skinButton>("Command1")), m_skinButton1(require<skinButton>("skinButton1"))
{
    connect(m_Command1, &skinButton::Click, this, &DB_Info::Command1_Click);
    connect(m_skinButton1, &skinButton::Click, this, &DB_Info::skinButton1_Click);
}

void DB_Info::Command1_Click()
{
    unloadForm();
}

void DB_Info::skinButton1_Click()
{
    unloadForm();
}
