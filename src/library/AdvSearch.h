#pragma once

#include "forms/SkinForm.h"

class KXLabel;
class MainFrm;
class QLineEdit;
class QRadioButton;
class skinButton;

/// The jump-to-game search: moves the main window's selection to a game by
/// the beginning of its name, by its list number, or to the last or first
/// game, shows its page of the list, and hides itself. Owned by the window
/// that opened it last.
class AdvSearch : public SkinForm, public FormInstance<AdvSearch>
{
    Q_OBJECT

public:
    enum Mode : quint8 { ByName = 0, ByNumber = 1, ToLast = 2, ToFirst = 3 };

    quint8 SearchMode() const { return m_SearchMode; }

    /// Option button `index` (0 to 3, a Mode).
    QRadioButton *Search(int index) const;
    QLineEdit *CRYTextBox1() const { return m_CRYTextBox1; }
    QLineEdit *Text1() const { return m_Text1; }
    skinButton *SkinButton17() const { return m_SkinButton17; } ///< search
    skinButton *skinButton1() const { return m_skinButton1; }   ///< close

private:
    friend class FormInstance<AdvSearch>;
    AdvSearch();

    void Search_Click(int index);
    void SkinButton17_Click();
    void skinButton1_Click();
    /// Moves to the game the current mode names; false when there is none.
    bool jump(MainFrm &main);

    QRadioButton *m_Search[4];
    QLineEdit *m_CRYTextBox1;
    QLineEdit *m_Text1;
    skinButton *m_SkinButton17;
    skinButton *m_skinButton1;
    quint8 m_SearchMode = ByName;
};
