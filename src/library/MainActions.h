#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class CaptionLabel;
class GameSelection;
class MainFrm;
class QLineEdit;
class QWidget;
class skinButton;

/// The main window's actions on the selected file: copy, delete, the two
/// panel tabs, the tag edit boxes, save tag and remove tag. Each action works
/// on the selected game (`Games`) and does nothing while none is selected.
class MainActions : public QObject
{
    Q_OBJECT

public:
    /// Characters the info box holds, a line break counting as CR LF.
    static constexpr int InfoLimit = 125;

    explicit MainActions(MainFrm &form);

    void SkinButton10_Click(); ///< copy ROM
    void SkinButton18_Click(); ///< copy ZIP
    void SkinButton9_Click();  ///< delete ROM
    void SkinButton17_Click(); ///< delete ZIP
    void Edit_Menu_Click();
    void EditID3Info_Change();
    void EditID3Title_Change();
    void skinButton19_Click(); ///< save tag
    void skinButton11_Click(); ///< remove tag

    /// True when the selected game's file is still a regular file. Otherwise
    /// tells the user it is gone and reads the library again (the whole
    /// window when it is shown, else only its lists), and gives false.
    static bool stillThere(MainFrm &form);
    /// Loads the main window afresh once the current click is over, rebuilding
    /// the list, with the first game selected and marked.
    static void reloadWindow();

    /// The info text as the tag stores it (line breaks as CR LF), and back.
    static QString storedInfo(const QString &shown);
    static QString shownInfo(const QString &stored);
    /// True when a typed character may stand in a tag field: printable
    /// Windows-1252, and not the section sign that separates the fields.
    static bool isStorable(QChar c);

    /// Copies a library file to a place the user picks in the save dialog. An
    /// existing file there is replaced; the source itself is left alone; a failed
    /// copy is told to the user.
    static void CopyROM(const QString &sourcePath, const QString &fileName, QWidget *parent = nullptr);
    /// The save dialog filters of `CopyROM`, in order.
    static QStringList copyRomFilters();
    /// The filter index `CopyROM` starts its dialog with for a file name, given
    /// the index the dialog had; a type word it does not know keeps `current`.
    static int copyRomFilterIndex(const QString &fileName, int current);

private:
    bool selected(QString &path, QString &name, bool mustExist = true) const;
    void filterLine(QLineEdit *box);
    void copySelected();
    void deleteSelected();
    void filterInfo(int from, int added);

    struct LineTexts {
        QString before;
        QString now;
    };

    MainFrm &m_form;
    GameSelection &m_games;
    skinButton *m_Edit_Menu;
    skinButton *m_ID3_Menu;
    CaptionLabel *m_Label17; // the panel's heading
    CaptionLabel *m_Label2;  // characters the info box still takes
    QHash<QLineEdit *, LineTexts> m_lineTexts;
    bool m_filteringInfo = false;
    int m_changeFrom = 0;
    int m_changeAdded = 0;
};
