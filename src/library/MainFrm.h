#pragma once

#include "core/GameSelection.h"
#include "core/RomTagView.h"
#include "forms/SkinForm.h"

#include <QList>
#include <QWidget>

#include <memory>

class CaptionLabel;
class FileListBox;
class FlashMovie;
class GameRows;
class ImageList;
class ListView;
class lnkHyperlink;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class TrayIcon;
class skinButton;

/// Colours of the main window's run-time looks (0x00BBGGRR).
namespace MainColours
{
constexpr quint32 ActiveTab = 0xC000;
constexpr quint32 InactiveTab = 0x808080;
constexpr quint32 CountOverflow = 0xFFFF; ///< the game count past what it can show
} // namespace MainColours

/// The main window and the hub of the program: the game list over the one
/// selection (`Games`), the panels of the selected game, and play. Its
/// controls come from its window design; other windows reach them through
/// the accessors below.
class MainFrm : public SkinForm, public FormInstance<MainFrm>, public RomTagView
{
    Q_OBJECT

public:
    ~MainFrm() override;

    // Load step, rerun when the window itself takes the focus.
    void Form_Load() override;
    void Form_GotFocus();

    // Game list and selection.
    void GetGameList(const QString &path, const QString &reserved = QString());
    void Refresh_Click();
    void ListView1_Click();
    void ListView1_DblClick();
    void Games_Click();
    void skinButton14_Click();
    void skinButton15_MouseDown();

    /// Plays the selected game.
    void Label15_Click();
    /// Opens the selected archive in the ZIP browser: raises Zipper's Click.
    void Zipper_Click();
    /// The information tab; the load step selects it.
    void ID3_Menu_Click();

    /// The one selection of the program, which the list marks and shows.
    GameSelection *Games() const { return m_Games.get(); }

    // Controls other windows use.
    ListView *ListView1() const { return m_ListView1; }
    ImageList *ImageList1() const { return m_ImageList1.get(); }
    QWidget *Picture2() const { return m_Picture2; }
    /// Panels: 0 information, 1 edit, 2 ZIP.
    QWidget *Picture1(int index) const { return index >= 0 && index < 3 ? m_Picture1[index] : nullptr; }
    TrayIcon *TrayIcon1() const { return m_TrayIcon1; }
    FlashMovie *ShockwaveFlash1() const { return m_ShockwaveFlash1; }
    QTimer *displayer() const { return m_displayer; }
    QLineEdit *EditID3Title() const { return m_EditID3Title; }
    QLineEdit *EditID3Company() const { return m_EditID3Company; }
    QPlainTextEdit *EditID3Info() const { return m_EditID3Info; }
    lnkHyperlink *URL_Linker() const { return m_URL_Linker; }
    /// The selected game's title as the information panel shows it.
    CaptionLabel *GameTitle() const { return m_GameTitle; }
    /// A skinned button or a label of the design by its name, checked as
    /// require checks: a design without it stops the program.
    skinButton *button(const QString &name) const;
    CaptionLabel *label(const QString &name) const;
    /// Every label of the design, shadows included.
    QStringList labelNames() const;
    /// The label drawn 2 pixels under a label as its shadow, or null.
    CaptionLabel *shadowOf(const QString &name) const;

    // What ShowROMTag writes.
    void setGameAutor(const QString &text) override;
    void setGameDate(const QString &text) override;
    void setGameTitle(const QString &text) override;
    void setGameInfo(const QString &text) override;
    void setGameFormat(const QString &text) override;
    void setEditID3Company(const QString &text) override;
    void setEditID3Title(const QString &text) override;
    void setEditID3Info(const QString &text) override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;

private:
    friend class FormInstance<MainFrm>;
    MainFrm();
    friend class MainLayout;

    bool hasFocusableControl() const;
    void setLanguageTexts();
    void showNoGame();
    void setUpTray();
    void startBanner();
    void tellUnlisted();
    void showSelectedRow();

    std::unique_ptr<GameSelection> m_Games;
    FileListBox *m_File1 = nullptr; // reads the folder for the selection
    ListView *m_ListView1 = nullptr;
    std::unique_ptr<ImageList> m_ImageList1;
    QWidget *m_Picture2 = nullptr;
    QWidget *m_Picture1[3] = {}; // information, edit, ZIP
    TrayIcon *m_TrayIcon1 = nullptr;
    FlashMovie *m_ShockwaveFlash1 = nullptr;
    QTimer *m_displayer = nullptr;
    QLineEdit *m_EditID3Title = nullptr;
    QLineEdit *m_EditID3Company = nullptr;
    QPlainTextEdit *m_EditID3Info = nullptr;
    lnkHyperlink *m_URL_Linker = nullptr;
    skinButton *m_Zipper = nullptr;
    skinButton *m_ID3_Menu = nullptr;
    skinButton *m_Edit_Menu = nullptr;
    CaptionLabel *m_GameTitle = nullptr;
    CaptionLabel *m_GameAutor = nullptr;
    CaptionLabel *m_GameDate = nullptr;
    CaptionLabel *m_GameFormat = nullptr;
    CaptionLabel *m_GameInfo = nullptr;
    CaptionLabel *m_Label17 = nullptr; // the panel's heading
    CaptionLabel *m_Label41 = nullptr; // the selected game's position in the list
    CaptionLabel *m_TotalRom = nullptr;
    CaptionLabel *m_zipName[2] = {}; // Label10, Label14
    CaptionLabel *m_zipSize[2] = {}; // Label8, Label20
    GameRows *m_gameRows = nullptr;  // what ListView1 shows: the selection's names
    bool m_loading = false;
};
