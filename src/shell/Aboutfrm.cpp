#include "shell/Aboutfrm.h"

#include "controls/KXLabel.h"
#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FlashMovie.h"
#include "platform/widgets/Opener.h"

#include <QCloseEvent>

Aboutfrm::Aboutfrm()
    : SkinForm(QStringLiteral("Aboutfrm"), nullptr, Qt::Window | Qt::FramelessWindowHint),
      m_Label5(require<CaptionLabel>("Label5")), m_KXLabel1(require<KXLabel>("KXLabel1")),
      m_SkinButton17(require<skinButton>("SkinButton17")), m_ShockwaveFlash1(require<FlashMovie>("ShockwaveFlash1"))
{
    connect(m_SkinButton17, &skinButton::Click, this, &Aboutfrm::SkinButton17_Click);
    connect(require<skinButton>("skinButton1"), &skinButton::Click, this, &Aboutfrm::skinButton1_Click);
}

void Aboutfrm::Form_Load()
{
    // A movie that is missing or unreadable leaves its area blank.
    m_ShockwaveFlash1->setMovie(Paths::inProgram(QStringLiteral("data/credits.dat")));
    m_ShockwaveFlash1->play();
}

void Aboutfrm::closeEvent(QCloseEvent *event)
{
    // Closed by the window system, it must still bring the main window back.
    event->ignore();
    skinButton1_Click();
}

void Aboutfrm::SkinButton17_Click()
{
    Opener::open(Program::productServer() + QStringLiteral("/kestrix.php?section=bugcenter"));
}

void Aboutfrm::skinButton1_Click()
{
    // The window hub brings the main window back as the window unloads.
    unloadForm();
}
