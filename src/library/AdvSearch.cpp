/*
 * Lets the user jump the main window's game list to a game by name, by list number, or to the last
 * or first game. Each option button sets m_SearchMode when it is switched on. The search click
 * runs jump against the existing main window. When a jump succeeds and the mini window is shown,
 * it refreshes that window's list. It then hides the form whatever the outcome, while the close
 * button unloads it.
 */
#include "library/AdvSearch.h"

#include "controls/skinButton.h"
#include "core/GameJump.h"
#include "library/MainFrm.h"
#include "library/MiniRix.h"
#include "platform/widgets/ListView.h"

#include <QLineEdit>
#include <QRadioButton>

AdvSearch::AdvSearch()
    : SkinForm(QStringLiteral("AdvSearch")), m_Search{require<QRadioButton>("Search(0)"),
                                                      require<QRadioButton>("Search(1)"),
                                                      require<QRadioButton>("Search(2)"),
                                                      require<QRadioButton>("Search(3)")},
      m_CRYTextBox1(require<QLineEdit>("CRYTextBox1")), m_Text1(require<QLineEdit>("Text1")),
      m_SkinButton17(require<skinButton>("SkinButton17")), m_skinButton1(require<skinButton>("skinButton1"))
{
    for (int i = 0; i < 4; ++i) {
        // toggled also fires for the button being switched off, so only the one switched on sets
        // the mode.
        connect(m_Search[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Search_Click(i);
        });
    }
    connect(m_SkinButton17, &skinButton::Click, this, &AdvSearch::SkinButton17_Click);
    connect(m_skinButton1, &skinButton::Click, this, &AdvSearch::skinButton1_Click);
}

QRadioButton *AdvSearch::Search(int index) const
{
    // Any index outside 0 to 3 gives null, e.g. Search(4).
    return index >= 0 && index < 4 ? m_Search[index] : nullptr;
}

void AdvSearch::Search_Click(int index)
{
    m_SearchMode = quint8(index);
}

void AdvSearch::SkinButton17_Click()
{
    MainFrm *main = MainFrm::existing();
    if (main && jump(*main)) {
        MiniRix *mini = MiniRix::existing();
        if (mini && mini->isVisible()) {
            mini->RefreshMyList();
            mini->ROMData();
        }
    }
    hide();
}

bool AdvSearch::jump(MainFrm &main)
{
    // Selecting a game marks its row and pages the list to it.
    GameSelection &games = *main.Games();
    switch (m_SearchMode) {
    case ByName: {
        const QString name = m_CRYTextBox1->text();
        // An empty name, as GameJump judges it, fails before the list is searched at all.
        return !GameJump::nameIsEmpty(name) && games.selectRow(main.ListView1()->findItem(name, true));
    }
    case ByNumber: {
        const auto row = GameJump::numberRow(m_Text1->text(), games.listCount());
        return row && games.selectRow(*row);
    }
    case ToLast:
        // The last game is found by its index in Games and turned into its row, since rows and
        // games need not line up one to one.
        return games.selectRow(games.rowOfGame(games.listCount() - 1));
    case ToFirst:
        return games.selectRow(1);
    }
    // A mode value outside the four finds nothing.
    return false;
}

void AdvSearch::skinButton1_Click()
{
    unloadForm();
}
