/*
 * Opens a web search for the typed name in the user's browser and closes the window either way.
 */
#include "tools/SearchROM.h"

#include "controls/skinButton.h"
#include "core/Program.h"
#include "core/WebLinks.h"
#include "platform/widgets/Opener.h"

#include <QLineEdit>

SearchROM::SearchROM()
    : SkinForm(QStringLiteral("SearchROM")), m_CRYTextBox1(require<QLineEdit>("CRYTextBox1")),
      m_SkinButton17(require<skinButton>("SkinButton17")), m_skinButton1(require<skinButton>("skinButton1"))
{
    connect(m_SkinButton17, &skinButton::Click, this, &SearchROM::SkinButton17_Click);
    connect(m_skinButton1, &skinButton::Click, this, &SearchROM::skinButton1_Click);
}

void SearchROM::SkinButton17_Click()
{
    const QString text = m_CRYTextBox1->text();
    // Empty text opens nothing, yet the window still closes.
    if (!text.isEmpty())
        Opener::open(WebLinks::searchAddress(Program::searchServer(), text));
    unloadForm();
}

void SearchROM::skinButton1_Click()
{
    unloadForm();
}
