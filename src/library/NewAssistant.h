#pragma once

#include "controls/Typewriter.h"
#include "forms/SkinForm.h"

#include <QList>
#include <QString>
#include <QStringList>

class CaptionLabel;
class FileListBox;
class QLineEdit;
class QTimer;
class skinButton;

/// The add-ROMs assistant: copies one chosen file, or every ROM of a chosen
/// folder, into the library, then deletes or keeps the sources. It talks
/// through a typewriter text over one picture per page. Closing it, however
/// it closes, makes the main window read the library again.
class NewAssistant : public SkinForm, public FormInstance<NewAssistant>
{
    Q_OBJECT

public:
    /// Types `text` one character per tick, replacing what was being typed.
    void ShowDialog(const QString &text);

    /// Page states 1 to 3; after a folder import FolderMode is true.
    int Step() const { return m_Step; }
    bool FolderMode() const { return m_FolderMode; }
    QString PendingText() const { return m_typer.pending(); }
    /// The whole text being typed: what shows and what is still to come.
    QString dialogText() const;
    /// The page picture shown: 1 welcome, 2 choice, 3 done, 4 failure.
    int page() const { return m_page; }

    skinButton *skinButton1() const { return m_skinButton1; } ///< next / finish
    skinButton *SkinButton2() const { return m_SkinButton2; } ///< exit
    skinButton *SkinButton3() const { return m_SkinButton3; } ///< back to the choice
    skinButton *Browse() const { return m_Browse; }
    CaptionLabel *AddFile() const { return m_AddFile; }
    CaptionLabel *AddDir() const { return m_AddDir; }
    CaptionLabel *SkinButton5() const { return m_SkinButton5; } ///< delete the sources
    CaptionLabel *SkinButton6() const { return m_SkinButton6; } ///< keep them
    CaptionLabel *Label1() const { return m_Label1; }
    QLineEdit *FilePath() const { return m_FilePath; }
    QWidget *Pista() const { return m_Pista; }
    CaptionLabel *barra() const { return m_barra; }
    QTimer *Timer1() const { return m_Timer1; }
    FileListBox *File1() const { return m_File1; }

protected:
    void Form_Load() override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class FormInstance<NewAssistant>;
    NewAssistant();

    struct Copied {
        QString source;
        QString target;
    };

    void Form_Unload();
    void Timer1_Timer();
    void Label2_Change();
    void skinButton1_Click();
    void SkinButton2_Click();
    void SkinButton3_Click();
    void AddFile_Click();
    void AddDir_Click();
    void Browse_Click();
    void File1_Click();
    void SkinButton5_Click();
    void SkinButton6_Click();

    void showChoicePage();
    void showDonePage(const QString &firstKeyText);
    void showFailurePage();
    void copyChosenFile();
    void importFolder(const QString &folder);
    void showFolderDone();
    int deleteSources(); // how many sources went
    void finishStep(const QString &text);
    void setPage(int page);
    void setBusy(bool busy);
    void showProgress(int done, int count);
    bool refusedAsSource(const QString &path);
    void reportProblems(const QString &heading, const QStringList &lines);

    skinButton *m_skinButton1;
    skinButton *m_SkinButton2;
    skinButton *m_SkinButton3;
    skinButton *m_SkinButton4;
    skinButton *m_Browse;
    CaptionLabel *m_AddFile;
    CaptionLabel *m_AddDir;
    CaptionLabel *m_SkinButton5;
    CaptionLabel *m_SkinButton6;
    CaptionLabel *m_Label1;
    CaptionLabel *m_Label2;
    CaptionLabel *m_barra;
    QLineEdit *m_FilePath;
    QWidget *m_Pista;
    QTimer *m_Timer1;
    FileListBox *m_File1;
    Typewriter m_typer; // into Label2

    int m_Step = 1;
    bool m_FolderMode = false;
    QString m_dialogFile;   // the open dialog's last full file name
    QList<Copied> m_copied; // this import's successful copies
    int m_folderCount = 0;  // files the folder import tried
    int m_page = 1;
    bool m_busy = false;
};
