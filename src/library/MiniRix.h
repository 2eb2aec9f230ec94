#pragma once

#include "forms/SkinForm.h"

#include <QPoint>

class CaptionLabel;
class MainFrm;
class QLineEdit;
class QTimer;
class skinButton;

/// The mini-mode window: a small strip that stands in for the main window
/// while the user only browses and plays. It keeps no selection of its own:
/// it moves and reads the main window's.
class MiniRix : public SkinForm, public FormInstance<MiniRix>
{
    Q_OBJECT

public:
    /// Rebuilds the scrolling title for the main window's selection.
    void RefreshMyList();
    /// Shows the selected game's number, format, size, company and info.
    void ROMData();

    /// One scrolling step; the timer runs it every 500 ms.
    void Timer1_Timer();

    /// Moves the window where the setting "Mini" puts it: top-left, top-right or left as it is.
    void placeBySetting();

    bool isExpanded() const;

    // Controls the tests and the search read.
    CaptionLabel *Label(int n) const;
    QLineEdit *Text1() const { return m_Text1; }
    QTimer *Timer1() const { return m_Timer1; }
    skinButton *button(const char *name) const;

protected:
    void Form_Load() override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class FormInstance<MiniRix>;
    MiniRix();

    void Edit_Menu_Click();
    void skinButton1_Click();
    void SkinButton2_Click();
    void SkinButton3_Click();
    void SkinButton4_Click();
    void SkinButton10_Click();
    void SkinButton6_Click();
    void SkinButton9_Click();
    void SkinButton7_Click();

    /// The title the scrolling text is made of: the tag's title, or the file
    /// name when the game has none; empty without a selected file.
    QString currentTitle() const;
    void stepTo(int game);
    void setPinned(bool pinned);
    void setExpanded(bool expanded);
    MainFrm &main() const;

    CaptionLabel *m_Label1;
    CaptionLabel *m_Label2;
    CaptionLabel *m_Label3;
    CaptionLabel *m_Label4;
    CaptionLabel *m_Label5;
    CaptionLabel *m_Label6;
    CaptionLabel *m_Label7;
    QLineEdit *m_Text1;
    QTimer *m_Timer1;
    skinButton *m_Edit_Menu;
    skinButton *m_skinButton1;
    skinButton *m_SkinButton2;
    skinButton *m_SkinButton3;
    skinButton *m_SkinButton4;
    skinButton *m_SkinButton10;
    skinButton *m_SkinButton6;
    skinButton *m_SkinButton9;
    skinButton *m_SkinButton7;
};
