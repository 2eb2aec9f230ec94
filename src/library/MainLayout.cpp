#include "library/MainLayout.h"

#include "controls/WindowDesign.h"
#include "controls/lnkHyperlink.h"
#include "controls/skinButton.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/FlashMovie.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/TrayIcon.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPlainTextEdit>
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

} // namespace

void MainLayout::build(MainFrm *frm)
{
    const WindowDesign design = WindowDesign::fromResource(QStringLiteral("MainFrm"));
    const QHash<QString, QObject *> &made = frm->controls();
    for (const WindowDesign::Control &c : design.controls()) {
        QObject *control = made.value(c.name);
        if (auto *button = qobject_cast<skinButton *>(control)) {
            frm->m_buttons.insert(c.name, button);
        } else if (auto *label = qobject_cast<CaptionLabel *>(control)) {
            frm->m_labels.insert(c.name, label);
            if (auto *shadow = qobject_cast<CaptionLabel *>(made.value(c.twin))) {
                frm->m_labels.insert(c.twin, shadow);
                frm->m_shadows.insert(c.name, shadow);
            }
        } else if (c.className == u"PictureBox" && c.name != u"Picture2") {
            frm->m_picture1.append(qobject_cast<QWidget *>(control));
        }
    }
    frm->m_imageList1 = design.imageList(QStringLiteral("ImageList1"));
    // Checked once here: a design without one of these stops with a message.
    frm->m_games = frm->require<FileListBox>("Games");
    frm->m_file1 = frm->require<FileListBox>("File1");
    frm->m_picture2 = frm->require<QWidget>("Picture2");
    frm->m_listView1 = frm->require<ListView>("ListView1");
    frm->m_editTitle = frm->require<QLineEdit>("EditID3Title");
    frm->m_editCompany = frm->require<QLineEdit>("EditID3Company");
    frm->m_editInfo = frm->require<QPlainTextEdit>("EditID3Info");
    frm->m_shockwaveFlash1 = frm->require<FlashMovie>("ShockwaveFlash1");
    frm->m_displayer = frm->require<QTimer>("displayer");
    frm->m_trayIcon1 = frm->require<TrayIcon>("TrayIcon1");
    frm->m_urlLinker = frm->require<lnkHyperlink>("URL_Linker");

    if (frm->m_listView1) {
        styleGameList(frm->m_listView1);
        if (frm->m_imageList1)
            frm->m_listView1->setImageList(frm->m_imageList1.get());
    }
    // The ZIP panel covers the other two when shown: it paints its own piece
    // of the skin, so nothing of the panel under it shows through.
    if (frm->m_picture1.size() > 2) {
        QWidget *zipPanel = frm->m_picture1.at(2);
        zipPanel->raise();
        QPalette palette = zipPanel->palette();
        palette.setBrush(QPalette::Window, frm->background().copy(zipPanel->geometry()));
        zipPanel->setPalette(palette);
        zipPanel->setAutoFillBackground(true);
    }
}
