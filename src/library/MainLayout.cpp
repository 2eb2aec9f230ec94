#include "library/MainLayout.h"

#include "controls/lnkHyperlink.h"
#include "controls/skinButton.h"
#include "library/GameRows.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/FlashMovie.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/TrayIcon.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

namespace
{

void styleGameList(ListView *list)
{
    list->showOnSkin();
    // The list is as tall as its rows and pages inside its clip box: never scrolls itself.
    for (auto *area : list->findChildren<QAbstractScrollArea *>()) {
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

// While the ZIP panel shows, the panels it covers take no Tab: a keyboard
// user would otherwise move onto buttons nobody can see.
class CoveredPanels : public QObject
{
public:
    CoveredPanels(QWidget *cover, QList<QWidget *> under) : QObject(cover), m_under(std::move(under))
    {
        cover->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent)
            leaveTabChain();
        else if (event->type() == QEvent::HideToParent)
            rejoinTabChain();
        return false;
    }

private:
    void leaveTabChain()
    {
        for (QWidget *panel : m_under)
            for (QWidget *w : panel->findChildren<QWidget *>())
                if (w->focusPolicy() & Qt::TabFocus) {
                    w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
                    m_left << w;
                }
    }
    void rejoinTabChain()
    {
        for (QWidget *w : std::as_const(m_left))
            if (w)
                w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() | Qt::TabFocus));
        m_left.clear();
    }

    QList<QWidget *> m_under;
    QList<QPointer<QWidget>> m_left;
};

} // namespace

void MainLayout::build(MainFrm *frm)
{
    // The image list is no control: it comes from the design the base already read.
    frm->m_ImageList1 = frm->imageList(QStringLiteral("ImageList1"));
    // Checked once here: a design without one of these stops with a message.
    frm->m_File1 = frm->require<FileListBox>("File1");
    frm->m_Picture2 = frm->require<QWidget>("Picture2");
    frm->m_ListView1 = frm->require<ListView>("ListView1");
    frm->m_EditID3Title = frm->require<QLineEdit>("EditID3Title");
    frm->m_EditID3Company = frm->require<QLineEdit>("EditID3Company");
    frm->m_EditID3Info = frm->require<QPlainTextEdit>("EditID3Info");
    frm->m_ShockwaveFlash1 = frm->require<FlashMovie>("ShockwaveFlash1");
    frm->m_displayer = frm->require<QTimer>("displayer");
    frm->m_TrayIcon1 = frm->require<TrayIcon>("TrayIcon1");
    frm->m_URL_Linker = frm->require<lnkHyperlink>("URL_Linker");
    for (int i = 0; i < 3; ++i)
        frm->m_Picture1[i] = frm->require<QWidget>(QStringLiteral("Picture1(%1)").arg(i));
    frm->m_Zipper = frm->require<skinButton>("Zipper");
    frm->m_ID3_Menu = frm->require<skinButton>("ID3_Menu");
    frm->m_Edit_Menu = frm->require<skinButton>("Edit_Menu");
    frm->m_GameTitle = frm->require<CaptionLabel>("GameTitle");
    frm->m_GameAutor = frm->require<CaptionLabel>("GameAutor");
    frm->m_GameDate = frm->require<CaptionLabel>("GameDate");
    frm->m_GameFormat = frm->require<CaptionLabel>("GameFormat");
    frm->m_GameInfo = frm->require<CaptionLabel>("GameInfo");
    frm->m_Label17 = frm->require<CaptionLabel>("Label17");
    frm->m_Label41 = frm->require<CaptionLabel>("Label41");
    frm->m_TotalRom = frm->require<CaptionLabel>("TotalRom");
    frm->m_zipName[0] = frm->require<CaptionLabel>("Label10");
    frm->m_zipName[1] = frm->require<CaptionLabel>("Label14");
    frm->m_zipSize[0] = frm->require<CaptionLabel>("Label8");
    frm->m_zipSize[1] = frm->require<CaptionLabel>("Label20");

    // A model over the listed names: no object per row, whatever the library's size.
    frm->m_gameRows = new GameRows(frm);
    frm->m_ListView1->setRows(frm->m_gameRows);
    styleGameList(frm->m_ListView1);
    // "#1000000/1000000" must show whole in the counter's width, shadow included.
    frm->m_Label41->setFitted(true);
    if (CaptionLabel *shadow = frm->shadowOf(QStringLiteral("Label41")))
        shadow->setFitted(true);
    frm->m_ListView1->setImageList(frm->m_ImageList1.get());
    // The ZIP panel covers the other two when shown: it paints its own piece
    // of the skin, so nothing of the panel under it shows through.
    QWidget *zipPanel = frm->m_Picture1[2];
    zipPanel->raise();
    QPalette palette = zipPanel->palette();
    palette.setBrush(QPalette::Window, frm->background().copy(zipPanel->geometry()));
    zipPanel->setPalette(palette);
    zipPanel->setAutoFillBackground(true);
    // Hidden in the design; shown, it covers the other two.
    new CoveredPanels(zipPanel, {frm->m_Picture1[0], frm->m_Picture1[1]});
}
