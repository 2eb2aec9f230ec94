#pragma once

#include "core/RomTagView.h"
#include "core/ZipExtract.h"
#include "forms/SkinForm.h"

#include <QString>

#include <memory>

class CaptionLabel;
class FileListBox;
class ImageList;
class ListView;
class skinButton;

/// The ZIP browser: unpacks one library archive into its own folder under
/// ziptemp, lists the files with an icon by type, shows the chosen ROM's
/// ROM.TAG and plays it. It replaces the main window while it is open; its
/// close button removes the unpacked files.
class ZIP_Viewer : public SkinForm, public FormInstance<ZIP_Viewer>, private RomTagView
{
    Q_OBJECT

public:
    ~ZIP_Viewer() override;

    /// Opens an archive (full path and file name): shows the browser in the
    /// main window's place, unpacks and lists it. An archive already shown is
    /// closed first. One that gives nothing to list is reported and the
    /// browser closes.
    void ReadZIP(const QString &ZipPath, const QString &ZipName);
    /// Removes the extraction folder of an archive.
    void DeleteTemp(const QString &ZipName);

    /// The tag texts of the chosen ROM entry.
    struct ZipEntryTag {
        QString ZipTagCompany;
        QString ZipTagTitle;
        QString ZipTagDate;
        QString ZipTagFormat; ///< system and size, as the main window shows them
        qint32 ZipTagSize = 0;
        QString ZipTagInfo;
        bool tagged = false;
    };

    QString ZipName() const { return m_ZipName; }
    bool isReading() const { return m_reading; }
    ListView *ListView1() const { return m_ListView1; }
    FileListBox *File2() const { return m_File2; }
    const ImageList *ImageList1() const { return m_ImageList1.get(); }
    QWidget *Mensaje() const { return m_Mensaje; }
    skinButton *skinButton1() const { return m_skinButton1; } ///< close
    /// A label of the information panel by its name (GameTitle, GameFormat...).
    CaptionLabel *panelLabel(const QString &name) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend class FormInstance<ZIP_Viewer>;
    ZIP_Viewer();

    void skinButton1_Click();
    void SkinButton2_Click();
    void ListView1_Click();
    void ListView1_DblClick();
    void File2_Click();

    ZipExtract::Result ExtractZIP(const QString &ZipPath, const QString &ZipName);
    void FillZipList(const QString &ZipName);
    void closeBrowser();
    void showPanel();
    void tellFailure(const ZipExtract::Result &result, const QString &ZipName);
    void tellSkipped(const ZipExtract::Result &result, const QString &ZipName);

    // What ShowROMTag writes: the chosen entry's tag.
    void setGameAutor(const QString &text) override { m_entryTag.ZipTagCompany = text; }
    void setGameDate(const QString &text) override { m_entryTag.ZipTagDate = text; }
    void setGameTitle(const QString &text) override { m_entryTag.ZipTagTitle = text; }
    void setGameInfo(const QString &text) override { m_entryTag.ZipTagInfo = text; }
    void setGameFormat(const QString &text) override { m_entryTag.ZipTagFormat = text; }
    void setEditID3Company(const QString &) override {}
    void setEditID3Title(const QString &) override {}
    void setEditID3Info(const QString &) override {}

    skinButton *m_skinButton1;
    skinButton *m_SkinButton2;
    ListView *m_ListView1;
    FileListBox *m_File2;
    QWidget *m_Mensaje;
    std::unique_ptr<ImageList> m_ImageList1;
    QString m_ZipName;
    ZipEntryTag m_entryTag;
    bool m_reading = false;
};
