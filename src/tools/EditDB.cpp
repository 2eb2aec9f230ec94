/*
 * Downloads the server's entry file once the window is on screen, keeps it as a cache file in the
 * program folder, and lists the cached entries that pass the filter panel through an OnlineDbRows
 * model rather than one list item per entry. The download runs inside a blocking wait that lets
 * only closing through, so each step after it first checks that the window still exists and is not
 * unloading. Filtering happens while the cache is read. The selected row feeds both the full-entry
 * window and the pending tag that Form2 writes. List rows are counted from 1, model rows from 0.
 */
#include "tools/EditDB.h"

#include "controls/SkinColor.h"
#include "controls/skinButton.h"
#include "core/BlockingWait.h"
#include "core/FailureText.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "forms/WindowHub.h"
#include "platform/net/InetTransfer.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Opener.h"
#include "tools/DB_Info.h"
#include "tools/Form2.h"
#include "tools/OnlineDbRows.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTimer>

namespace
{

// The filter panel is dark: its tick boxes and option buttons write in white.
constexpr quint32 FilterText = 0x00FFFFFF;

} // namespace

// Each widget is looked up by its design name; the constructor connects the handlers but starts
// nothing, leaving the download to Form_Load.
EditDB::EditDB()
    : SkinForm(QStringLiteral("EditDB")), m_ListView1(require<ListView>("ListView1")),
      m_GB_CL(require<QCheckBox>("GB_CL")), m_GB_CO(require<QCheckBox>("GB_CO")),
      m_GB_AD(require<QCheckBox>("GB_AD")), m_Entradas{require<QAbstractButton>("Entradas(0)"),
                                                       require<QAbstractButton>("Entradas(1)"),
                                                       require<QAbstractButton>("Entradas(2)")},
      m_File_Game(require<QLineEdit>("File_Game")), m_File_Company(require<QLineEdit>("File_Company")),
      m_File_Date(require<QLineEdit>("File_Date")), m_File_Author(require<QLineEdit>("File_Author")),
      m_SkinButton2(require<skinButton>("SkinButton2")), m_SkinButton17(require<skinButton>("SkinButton17")),
      m_SkinButton3(require<skinButton>("SkinButton3")), m_skinButton1(require<skinButton>("skinButton1")),
      m_load(require<CaptionLabel>("load")), m_Timer1(require<QTimer>("Timer1")),
      m_ImageList1(imageList(QStringLiteral("ImageList1"))), m_rows(new OnlineDbRows(this))
{
    // A hundred thousand entries: the list shows them from the parsed cache, no item per cell.
    m_ListView1->setRows(m_rows);
    m_ListView1->setView(ListView::View::Report);
    m_ListView1->setImageList(m_ImageList1.get());
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(m_GB_CL), static_cast<QAbstractButton *>(m_GB_CO),
                               static_cast<QAbstractButton *>(m_GB_AD), m_Entradas[0], m_Entradas[1], m_Entradas[2]}) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::WindowText, QColor::fromRgb(SkinColor::toRgb(FilterText)));
        b->setPalette(pal);
    }
    connect(m_Timer1, &QTimer::timeout, this, &EditDB::Timer1_Timer);
    connect(m_SkinButton2, &skinButton::Click, this, &EditDB::SkinButton2_Click);
    connect(m_SkinButton17, &skinButton::Click, this, &EditDB::SkinButton17_Click);
    connect(m_SkinButton3, &skinButton::Click, this, &EditDB::SkinButton3_Click);
    connect(m_skinButton1, &skinButton::Click, this, &EditDB::skinButton1_Click);
    connect(m_ListView1, &ListView::DblClick, this, &EditDB::ListView1_DblClick);
    // Closed during the download: the download ends at once.
    connect(this, &SkinForm::unloaded, this, [this] {
        if (m_downloading)
            InetTransfer::cancel();
    });
}

// The list is told first because the ImageList member is destroyed only after this body has run.
EditDB::~EditDB()
{
    // The list keeps a pointer to the pictures: it goes first.
    m_ListView1->setImageList(nullptr);
}

QString EditDB::cachePath()
{
    return Paths::inProgram(QString::fromLatin1(OnlineDb::CacheName));
}

void EditDB::Form_Load()
{
    // The download starts once the window is on screen; until it ends the watch
    // keeps the apply-as-tag button off.
    m_downloading = true;
    // A zero-delay single shot runs loadDatabase after control returns to the event loop, so the
    // window can paint before the blocking download starts.
    QTimer::singleShot(0, this, &EditDB::loadDatabase);
}

void EditDB::loadDatabase()
{
    if (isUnloading())
        return;
    // The guard turns null if the window is destroyed during the wait, which a plain this pointer
    // could not show.
    QPointer<EditDB> self(this);
    InetResult got;
    {
        // Only the close button, its Escape key and the window system's close reach the window meanwhile.
        const BlockingWait::LetThrough closing(m_skinButton1, this);
        const BlockingWait::LetThrough escaping(cancelKey(), this);
        got = InetTransfer::get(Program::productServer(), QString::fromLatin1(OnlineDb::ServerPath));
    }
    // Closed while the download ran: nothing more is written or listed.
    if (!self || self->isUnloading() || got.cancelled)
        return;
    // Cleared only when the window survived; a cancelled or closed load returns above, leaving
    // this flag set and m_loadFinished false.
    m_downloading = false;
    // A download that came but cannot be kept is the disk's fault, not the network's.
    FileError reason;
    // A failed or unusable download keeps any cache an earlier download wrote, and the list below
    // is still filled from it.
    if (!got.ok || !OnlineDb::isUsableDownload(got.body))
        showFailure();
    else if (!OnlineDb::writeCache(cachePath(), got.body, &reason))
        MsgBox::show(FailureText::writeFailed(cachePath(), reason), MsgBox::Exclamation,
                     QStringLiteral("Kestrix 1.0 OnLine DataBase"), this);
    // Checked again because the window may have been closed while the message boxes above were up.
    if (!self || self->isUnloading())
        return;
    UpdateDBList();
    m_loadFinished = true;
}

void EditDB::showFailure()
{
    MsgBox::show(QString::fromUtf8("Se ha producido un error mientras se conectaba a la Base de Datos.\r\n\r\n"
                                   "Intentalo de nuevo o m\xC3\xA1s tarde, o cambia de servidor."),
                 MsgBox::Information, QStringLiteral("Kestrix 1.0 OnLine DataBase"), this);
}

// Builds the filter from the panel: a system counts only when its box is ticked and the image list
// has its picture, index 0 meaning none.
OnlineDb::Filters EditDB::filters() const
{
    // An entry whose system has no picture is never listed.
    const auto listed = [this](QCheckBox *box, const char *code) {
        return box->isChecked() && m_ImageList1->indexOf(ImageRef(code)) != 0;
    };
    OnlineDb::Filters f;
    f.classic = listed(m_GB_CL, OnlineDb::ClassicCode);
    f.color = listed(m_GB_CO, OnlineDb::ColorCode);
    f.advance = listed(m_GB_AD, OnlineDb::AdvanceCode);
    f.game = m_File_Game->text();
    f.company = m_File_Company->text();
    f.age = m_File_Date->text();
    f.author = m_File_Author->text();
    // The first kind button keeps system entries, the second user entries; with neither checked
    // every kind passes.
    f.kind = m_Entradas[0]->isChecked()   ? OnlineDb::KindFilter::SystemOnly
             : m_Entradas[1]->isChecked() ? OnlineDb::KindFilter::UserOnly
                                          : OnlineDb::KindFilter::All;
    return f;
}

void EditDB::UpdateDBList()
{
    m_ListView1->clear();
    // The date is taken once per listing, so every entry is judged against the same day.
    const OnlineDb::EntryFilter filter(filters(), QDate::currentDate());
    // No cache yet (no download ever succeeded): the list stays empty.
    auto entries = OnlineDbTable::readCache(cachePath(), &filter);
    m_rows->setEntries(entries ? std::move(*entries) : OnlineDbTable());
    // With 1-based rows the count is also the last row's number, 0 for an empty list.
    m_itmX = m_ListView1->count();
}

void EditDB::LoadGameInDB(const QString &System, const QString &Game, const QString &Company, const QString &EntryDate,
                          const QString &Info, const QString &Author, const QString &Kind)
{
    // Entries added here skip the filters; only a missing system picture stops them.
    if (m_ImageList1->indexOf(ImageRef(System)) == 0)
        return;
    m_rows->append({System, Game, Company, EntryDate, Info, Kind, Author});
    m_itmX = m_ListView1->count();
}

// Polls the download flag: the loading label shows and tagging stays off while it is set, and the
// timer stops itself once it clears.
void EditDB::Timer1_Timer()
{
    m_load->setVisible(m_downloading);
    m_SkinButton17->setEnabled(!m_downloading);
    if (!m_downloading)
        m_Timer1->stop();
}

void EditDB::SkinButton2_Click()
{
    UpdateDBList();
}

void EditDB::SkinButton17_Click()
{
    // Row 0 means nothing is selected; a row with an empty game name has nothing to tag.
    const int row = m_ListView1->selectedRow();
    if (!row || m_ListView1->text(row).isEmpty())
        return;
    PendingTag &tag = Program::Pending;
    tag.TagTitle = m_ListView1->text(row);
    tag.TagCompany = m_ListView1->subItem(row, 1);
    // The tag's date is today in the user's short locale format, not the entry's own date column.
    tag.TagDate = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    tag.TagInfo = m_ListView1->subItem(row, 5);
    // Form2 reads Program::Pending, so the fields are filled before it is shown.
    WindowHub::show(Form2::instance(), this);
}

void EditDB::SkinButton3_Click()
{
    Opener::open(Program::productServer() + QStringLiteral("/modules.php?name=online_db&file=input_db"));
}

void EditDB::ListView1_DblClick()
{
    const int row = m_ListView1->selectedRow();
    if (!row)
        return;
    // Columns map as 0 game, 1 company, 2 date, 3 kind, 4 author, 5 info; selected row 1 is model
    // entry 0, whose system key gives the system name.
    DB_Info *info = DB_Info::instance();
    info->Label1()->setCaption(m_ListView1->subItem(row, 3) + u' ');
    info->Label3()->setCaption(m_ListView1->text(row) + u' ');
    info->Label5()->setCaption(m_ListView1->subItem(row, 1) + u' ');
    info->Label7()->setCaption(m_ListView1->subItem(row, 2) + u' ');
    info->Label9()->setCaption(m_ListView1->subItem(row, 4) + u' ');
    info->Label11()->setCaption(OnlineDb::systemName(m_rows->iconKey(row - 1)));
    info->Label15()->setCaption(m_ListView1->subItem(row, 5));
    WindowHub::show(info, this);
}

void EditDB::skinButton1_Click()
{
    // The hub shows the main window again when this one unloads.
    unloadForm();
}
