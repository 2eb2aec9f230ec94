#pragma once

#include "core/WebLinkTable.h"
#include "forms/SkinForm.h"
#include "platform/widgets/ImageList.h"

#include <memory>

class CaptionLabel;
class ListView;
class QListWidget;
class WebLinkRows;
class skinButton;

/// The directory of web links: the system links of data/url.dat, then the
/// personal links of data/url_perso.dat, with the selected link's details.
/// A replacing window: the main window hides while it is open.
class URL : public SkinForm, public FormInstance<URL>
{
    Q_OBJECT

public:
    /// Runs the load step again: both link files are read anew and the first
    /// link is selected. After an add, a delete and an update.
    void reload();

    ListView *ListView1() const { return m_ListView1; }
    /// The hidden list, one entry per link, in the order of ListView1.
    QListWidget *List1() const { return m_List1; }
    /// The record of each listed link, in the order of ListView1.
    const WebLinkTable &links() const;

protected:
    void Form_Load() override;

private:
    friend class FormInstance<URL>;
    URL();
    void listLinks();
    int selectedLink() const;
    void setPanel(const WebLinkRecord &link, int position);

    void ListView1_Click();
    void List1_Click();
    void List1_DblClick();
    void SkinButton2_Click();
    void SkinButton4_Click();
    void SkinButton5_Click();
    void skinButton1_Click();
    void Form_QueryUnload();

    std::unique_ptr<ImageList> m_ImageList1;
    ListView *m_ListView1;
    QListWidget *m_List1;
    CaptionLabel *m_GameTitle;
    CaptionLabel *m_GameAutor;
    CaptionLabel *m_GameDate;
    CaptionLabel *m_OrderNumber;
    CaptionLabel *m_TotalRom;
    CaptionLabel *m_Loading;
    CaptionLabel *m_Label15;
    skinButton *m_SkinButton2;
    skinButton *m_SkinButton4;
    skinButton *m_SkinButton5;
    skinButton *m_skinButton1;
    QString m_orderDesignText;
    WebLinkRows *m_rows; // what ListView1 shows
    int m_keyCount = 0;
};
