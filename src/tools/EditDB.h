#pragma once

#include "core/OnlineDb.h"
#include "forms/SkinForm.h"

#include <QStringList>

#include <memory>

class CaptionLabel;
class ImageList;
class ListView;
class OnlineDbRows;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QTimer;
class skinButton;

/// The online ROM database: downloads the server's entry file into the cache
/// `online_db.dat`, lists the entries that pass the filters, shows one in full,
/// and writes one as the ROM.TAG of a ROM of the library. A replacing window.
class EditDB : public SkinForm, public FormInstance<EditDB>
{
    Q_OBJECT

public:
    ~EditDB() override;

    /// Adds one list row: text `Game`, the small icon keyed `System` and the
    /// sub-items Company, EntryDate, Kind, Author, Info. A system without a
    /// picture adds nothing.
    void LoadGameInDB(const QString &System, const QString &Game, const QString &Company, const QString &EntryDate,
                      const QString &Info, const QString &Author, const QString &Kind);

    /// True from the load step until its download has ended (the `down` transfer's busy flag).
    bool downloading() const { return m_downloading; }
    /// True once the load step has listed the entries or given up.
    bool loadFinished() const { return m_loadFinished; }
    /// The list row LoadGameInDB added last, or 0.
    int itmX() const { return m_itmX; }
    /// The cache file in the program folder.
    static QString cachePath();

    ListView *ListView1() const { return m_ListView1; }
    QCheckBox *GB_CL() const { return m_GB_CL; }
    QCheckBox *GB_CO() const { return m_GB_CO; }
    QCheckBox *GB_AD() const { return m_GB_AD; }
    QAbstractButton *Entradas(int index) const { return m_Entradas.value(index); }
    QLineEdit *File_Game() const { return m_File_Game; }
    QLineEdit *File_Company() const { return m_File_Company; }
    QLineEdit *File_Date() const { return m_File_Date; }
    QLineEdit *File_Author() const { return m_File_Author; }
    skinButton *SkinButton2() const { return m_SkinButton2; }   ///< apply filter
    skinButton *SkinButton17() const { return m_SkinButton17; } ///< apply as tag
    skinButton *SkinButton3() const { return m_SkinButton3; }   ///< publish
    skinButton *skinButton1() const { return m_skinButton1; }   ///< close
    CaptionLabel *load() const { return m_load; }
    QTimer *Timer1() const { return m_Timer1; }

protected:
    void Form_Load() override;

private:
    friend class FormInstance<EditDB>;
    EditDB();
    void loadDatabase();
    void UpdateDBList();
    OnlineDb::Filters filters() const;
    void showFailure();
    void Timer1_Timer();
    void SkinButton2_Click();
    void SkinButton17_Click();
    void SkinButton3_Click();
    void ListView1_DblClick();
    void skinButton1_Click();

    ListView *m_ListView1;
    QCheckBox *m_GB_CL;
    QCheckBox *m_GB_CO;
    QCheckBox *m_GB_AD;
    QList<QAbstractButton *> m_Entradas;
    QLineEdit *m_File_Game;
    QLineEdit *m_File_Company;
    QLineEdit *m_File_Date;
    QLineEdit *m_File_Author;
    skinButton *m_SkinButton2;
    skinButton *m_SkinButton17;
    skinButton *m_SkinButton3;
    skinButton *m_skinButton1;
    CaptionLabel *m_load;
    QTimer *m_Timer1;
    std::unique_ptr<ImageList> m_ImageList1;
    OnlineDbRows *m_rows; // what ListView1 shows
    int m_itmX = 0;
    bool m_downloading = false;
    bool m_loadFinished = false;
};
