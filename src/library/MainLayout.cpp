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
    const auto control = [&made](const char *name) { return made.value(QString::fromLatin1(name)); };
    frm->m_games = qobject_cast<FileListBox *>(control("Games"));
    frm->m_file1 = qobject_cast<FileListBox *>(control("File1"));
    frm->m_picture2 = qobject_cast<QWidget *>(control("Picture2"));
    frm->m_listView1 = qobject_cast<ListView *>(control("ListView1"));
    frm->m_editTitle = qobject_cast<QLineEdit *>(control("EditID3Title"));
    frm->m_editCompany = qobject_cast<QLineEdit *>(control("EditID3Company"));
    frm->m_editInfo = qobject_cast<QPlainTextEdit *>(control("EditID3Info"));
    frm->m_shockwaveFlash1 = qobject_cast<FlashMovie *>(control("ShockwaveFlash1"));
    frm->m_displayer = qobject_cast<QTimer *>(control("displayer"));
    frm->m_trayIcon1 = qobject_cast<TrayIcon *>(control("TrayIcon1"));
    frm->m_urlLinker = qobject_cast<lnkHyperlink *>(control("URL_Linker"));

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
