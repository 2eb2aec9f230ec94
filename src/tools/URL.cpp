/*
 * Lists the system link file and the personal link file, whose kinds must match an icon, in a
 * visible list backed by WebLinkRows and a hidden QListWidget holding one lazily formatted item
 * per link. The visible list's selection drives the hidden list's current row, which in turn fills
 * the detail panel, and every action reads the selected link back from the hidden list. Personal
 * links can be deleted from their file, the system file can be replaced by a download, and opening
 * a link minimises the main window and closes this one.
 */
#include "tools/URL.h"

#include "controls/skinButton.h"
#include "core/FailureText.h"
#include "core/Lang.h"
#include "core/Program.h"
#include "core/RegularFile.h"
#include "forms/WindowHub.h"
#include "platform/net/InetTransfer.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Opener.h"
#include "tools/AddPersonalWeb.h"
#include "tools/WebLinkRows.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>

#include <algorithm>

namespace
{

const QString ProductName = QStringLiteral("Kestrix");

// The hidden list's text of a link: name, 200 blanks, "$", address, "$", kind.
QString webLinkItem(const WebLinkRecord &link)
{
    return link.WebName + QString(200, u' ') + u'$' + link.WebUrl + u'$' + link.WebKind;
}

// A hidden-list entry that makes its text from the listed record when asked,
// so a million links keep no text of their own twice.
class LinkItem : public QListWidgetItem
{
public:
    // The item keeps a pointer into the table, so it must not outlive that table's contents; the
    // hidden list is cleared before each relisting.
    LinkItem(const WebLinkTable *links, qsizetype index) : m_links(links), m_index(index) {}
    QVariant data(int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return webLinkItem(m_links->record(m_index));
        return QListWidgetItem::data(role);
    }

private:
    const WebLinkTable *m_links;
    qsizetype m_index;
};

// Horizontal scrolling is turned off in every scroll area inside the list, not only the top one.
void styleLinkList(ListView *list)
{
    list->showOnSkin();
    for (auto *area : list->findChildren<QAbstractScrollArea *>())
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace

// m_orderDesignText keeps the counter's design caption so each load can restore it.
URL::URL()
    : SkinForm(QStringLiteral("URL")), m_ImageList1(imageList(QStringLiteral("ImageList1"))),
      m_ListView1(require<ListView>("ListView1")), m_List1(require<QListWidget>("List1")),
      m_GameTitle(require<CaptionLabel>("GameTitle")), m_GameAutor(require<CaptionLabel>("GameAutor")),
      m_GameDate(require<CaptionLabel>("GameDate")), m_OrderNumber(require<CaptionLabel>("OrderNumber")),
      m_TotalRom(require<CaptionLabel>("TotalRom")), m_Loading(require<CaptionLabel>("Loading")),
      m_Label15(require<CaptionLabel>("Label15")), m_SkinButton2(require<skinButton>("SkinButton2")),
      m_SkinButton4(require<skinButton>("SkinButton4")), m_SkinButton5(require<skinButton>("SkinButton5")),
      m_skinButton1(require<skinButton>("skinButton1")), m_orderDesignText(m_OrderNumber->Caption()),
      m_rows(new WebLinkRows(this))
{
    // The list shows the records as read, no item per link.
    m_ListView1->setRows(m_rows);
    styleLinkList(m_ListView1);
    // Every entry is one line: the hidden list measures one, not each.
    m_List1->setUniformItemSizes(true);
    m_ListView1->setImageList(m_ImageList1.get());
    // Clicks and arrow keys alike move the panel with the selection.
    connect(m_ListView1, &ListView::SelectionChanged, this, &URL::ListView1_Click);
    connect(m_ListView1, &ListView::Click, this, &URL::ListView1_Click);
    connect(m_ListView1, &ListView::DblClick, this, &URL::List1_DblClick);
    connect(m_List1, &QListWidget::currentRowChanged, this, &URL::List1_Click);
    connect(m_List1, &QListWidget::itemDoubleClicked, this, &URL::List1_DblClick);
    connect(m_Label15, &CaptionLabel::Click, this, &URL::List1_DblClick);
    connect(m_SkinButton2, &skinButton::Click, this, &URL::SkinButton2_Click);
    connect(m_SkinButton4, &skinButton::Click, this, &URL::SkinButton4_Click);
    connect(m_SkinButton5, &skinButton::Click, this, &URL::SkinButton5_Click);
    connect(m_skinButton1, &skinButton::Click, this, &URL::skinButton1_Click);
    // Unloading runs Form_QueryUnload, which turns the main window back on.
    connect(this, &SkinForm::unloaded, this, &URL::Form_QueryUnload);
}

void URL::Form_Load()
{
    const QString nodisp = LangText(QStringLiteral("WebList"), QStringLiteral("nodisp"));
    m_GameTitle->setCaption(nodisp);
    m_GameAutor->setCaption(nodisp);
    m_GameDate->setCaption(nodisp);
    m_OrderNumber->setCaption(m_orderDesignText);
    m_ListView1->clear();
    // Both lists are emptied before listLinks replaces the table the hidden list's items point
    // into.
    m_List1->clear();
    listLinks();
    // Delete stays off until setPanel shows a personal link.
    m_SkinButton2->setEnabled(false);
    m_TotalRom->setCaption(WebLinks::counterText(int(links().size())));
    // Selecting row 1 triggers the sync to the hidden list, whose row change fills the panel for
    // the first link.
    if (!links().isEmpty() && m_ListView1->markSelected(1))
        ListView1_Click();
}

const WebLinkTable &URL::links() const
{
    return m_rows->links();
}

void URL::reload()
{
    Form_Load();
}

void URL::listLinks()
{
    // A kind without an icon is not a link of ours.
    QList<QString> kinds;
    // Image keys are counted from 1; each key is a kind that may be listed.
    for (int i = 1; i <= m_ImageList1->count(); ++i)
        kinds << m_ImageList1->key(i);
    const auto known = [&kinds](QStringView kind) {
        return std::any_of(kinds.cbegin(), kinds.cend(), [kind](const QString &k) {
            // Matching ignores case, and an empty key matches nothing.
            return !k.isEmpty() && kind.compare(k, Qt::CaseInsensitive) == 0;
        });
    };
    // A missing or unreadable file lists nothing; the program goes on.
    WebLinkTable links;
    // System links are read first, so they come before the personal ones.
    links.appendPath(WebLinks::systemFile(), known);
    links.appendPath(WebLinks::personalFile(), known);
    // m_keyCount grows by the number of links after every listing and is passed to setLinks as it
    // stood before.
    m_rows->setLinks(std::move(links), m_keyCount);
    m_keyCount += int(this->links().size());
    for (qsizetype i = 0; i < this->links().size(); ++i)
        m_List1->addItem(new LinkItem(&this->links(), i));
}

int URL::selectedLink() const
{
    const int i = m_List1->currentRow();
    // -1 stands for no current row or a row the table no longer has.
    return i >= 0 && i < links().size() ? i : -1;
}

void URL::ListView1_Click()
{
    // Visible rows start at 1; nothing selected gives -1, which leaves the hidden list with no
    // current row and the panel unchanged.
    m_List1->setCurrentRow(m_ListView1->selectedRow() - 1);
}

void URL::List1_Click()
{
    const int i = selectedLink();
    // The counter shows the 1-based position, so hidden row 0 is shown as link 1.
    if (i >= 0)
        setPanel(links().record(i), i + 1);
}

void URL::setPanel(const WebLinkRecord &link, int position)
{
    const bool system = link.WebKind == WebLinks::SystemKind;
    m_SkinButton2->setEnabled(!system);
    m_OrderNumber->setCaption(WebLinks::counterText(position));
    m_GameTitle->setCaption(link.WebName);
    // The labels are used as they stand: the author label tells a system link from a user link and
    // the date label shows the address.
    m_GameAutor->setCaption(system ? LangText(QStringLiteral("WebList"), QStringLiteral("system"))
                                   : LangText(QStringLiteral("WebList"), QStringLiteral("user")));
    m_GameDate->setCaption(link.WebUrl);
}

void URL::List1_DblClick()
{
    const int i = selectedLink();
    // No selection yields an empty address, which fails the check and gets the same error message.
    const QString url = i >= 0 ? links().record(i).WebUrl : QString();
    if (!WebLinks::isWebAddress(url)) {
        MsgBox::show(LangText(QStringLiteral("WebList"), QStringLiteral("error")), MsgBox::Ok, ProductName, this);
        return;
    }
    // The opener has told the user why the page did not open.
    if (!Opener::open(url))
        return;
    // The main window comes back minimised, so the program stays within reach.
    if (QWidget *main = WindowHub::mainWindow())
        main->setWindowState(main->windowState() | Qt::WindowMinimized);
    unloadForm();
}

void URL::SkinButton2_Click()
{
    const int i = selectedLink();
    // System links are refused here too, not only by the disabled button.
    if (i < 0)
        return;
    const WebLinkRecord link = links().record(i);
    if (link.WebKind == WebLinks::SystemKind)
        return;
    const QString question = LangText(QStringLiteral("WebList"), QStringLiteral("deleteask")) + QStringLiteral("\n\n") +
                             link.WebName + u'\n' + link.WebUrl;
    // No is the default answer, so Enter keeps the link.
    if (MsgBox::show(question, MsgBox::YesNoQuestion | MsgBox::DefaultNo, ProductName, this) != MsgBox::AnswerYes)
        return;
    FileError reason;
    // The record's line number locates the entry in the personal file; a successful removal
    // relists everything.
    switch (WebLinks::removeLine(WebLinks::personalFile(), link.line, &reason)) {
    case WebLinks::RemoveResult::Removed:
        reload();
        break;
    case WebLinks::RemoveResult::NotFound:
        MsgBox::show(LangText(QStringLiteral("WebList"), QStringLiteral("notinfile")), MsgBox::Exclamation, ProductName,
                     this);
        break;
    case WebLinks::RemoveResult::Failed:
        MsgBox::show(LangText(QStringLiteral("WebList"), QStringLiteral("savefailed")) + QStringLiteral("\n\n") +
                         FailureText::writeFailed(WebLinks::personalFile(), reason),
                     MsgBox::Exclamation, ProductName, this);
        break;
    }
}

void URL::SkinButton4_Click()
{
    WindowHub::show(AddPersonalWeb::instance(), this);
}

void URL::SkinButton5_Click()
{
    // A transfer already running blocks a second update.
    if (InetTransfer::busy())
        return;
    m_Loading->show();
    // Pending events other than user input are handled, so the loading label can appear before the
    // blocking download.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString path = WebLinks::systemFile();
    // What cannot be read counts as no list: the download then replaces it.
    const QByteArray current = RegularFile::readAll(path, WebLinks::MaxFileBytes).bytes;
    const InetResult got = InetTransfer::get(Program::productServer(), QStringLiteral("/url.dat"));
    // updateOutcome weighs the current file against the download's success, status and body to
    // choose one outcome.
    const WebLinks::UpdateOutcome outcome = WebLinks::updateOutcome(current, got.ok, got.status, got.body);
    FileError reason;
    if (outcome == WebLinks::UpdateOutcome::AlreadyLatest) {
        MsgBox::show(QString::fromUtf8("La lista de URLs no se puede actualizar, ya es la \xC3\xBAltima versi\xC3\xB3n "
                                       "que existe."),
                     MsgBox::Ok, ProductName, this);
    } else if (outcome == WebLinks::UpdateOutcome::Replace && WebLinks::replaceFile(path, got.body, &reason)) {
        MsgBox::show(LangText(QStringLiteral("WebList"), QStringLiteral("updatefinished")), MsgBox::Ok, ProductName,
                     this);
        reload();
    } else if (outcome == WebLinks::UpdateOutcome::Replace) {
        // The download came; the disk is to blame, not the network.
        MsgBox::show(FailureText::writeFailed(path, reason), MsgBox::Exclamation, ProductName, this);
    } else {
        // Any other outcome counts as a failed download.
        MsgBox::show(QStringLiteral("Error mientras se descargaba. No se puede actualizar."), MsgBox::Ok, ProductName,
                     this);
    }
    m_Loading->hide();
}

void URL::skinButton1_Click()
{
    unloadForm();
}

void URL::Form_QueryUnload()
{
    if (QWidget *main = WindowHub::mainWindow())
        main->setEnabled(true);
}
