/*
 * Browses a ZIP archive. ReadZIP unpacks the archive into a temporary folder on a worker thread
 * while a waiting picture shows. It then lists the unpacked files in File2 and, with icons, in
 * ListView1, and reports a failure or any skipped entries. Clicking a row moves File2 to the
 * matching entry and shows its ROM tag in the panel; a double-click plays it through PlayRom.
 * m_ZipName names the current extraction folder, which is removed on the next read or on close,
 * and m_reading blocks a second read and any close while the extraction runs.
 */
#include "library/ZIP_Viewer.h"

#include "controls/skinButton.h"
#include "core/BlockingWait.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/RomTag.h"
#include "core/ShownName.h"
#include "forms/WindowHub.h"
#include "library/PlayRom.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MsgBox.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QThread>

namespace
{

const char WaitingPicture[] = ":/skins/zip_waiting.png";

// Keys of the image list; any other type word shows the "unknown" picture.
QString imageKey(const QString &fileName)
{
    // The type word is lowercased, so matching ignores case; only gb, gba and gbc have their own
    // icon.
    const QString e = Paths::typeWord(fileName).toLower();
    if (e == u"gb" || e == u"gba" || e == u"gbc")
        return e;
    return QStringLiteral("unknown");
}

bool isPlayable(const QString &fileName)
{
    // The playable set is wider than the icon set, so bin, agb and cgb entries can be played but
    // show the "unknown" icon.
    static const QStringList types = {QStringLiteral("gbc"), QStringLiteral("gb"),  QStringLiteral("gba"),
                                      QStringLiteral("bin"), QStringLiteral("agb"), QStringLiteral("cgb")};
    return types.contains(Paths::typeWord(fileName).toLower());
}

QString megabytes(qint64 bytes)
{
    // For example, 3670016 bytes gives "3.5", with one decimal.
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1);
}

QString reasonText(ZipExtract::Skipped::Reason reason)
{
    switch (reason) {
    case ZipExtract::Skipped::Unsafe:
        return LangText("ZIP", "unsafe");
    case ZipExtract::Skipped::BadName:
        return LangText("ZIP", "badname");
    case ZipExtract::Skipped::ControlChars:
        return LangText("ZIP", "control");
    case ZipExtract::Skipped::NotAFile:
        return LangText("ZIP", "notafile");
    case ZipExtract::Skipped::Duplicate:
        return LangText("ZIP", "duplicate");
    case ZipExtract::Skipped::Unreadable:
        return LangText("ZIP", "unreadable");
    case ZipExtract::Skipped::Unwritable:
        return LangText("ZIP", "unwritable");
    }
    // Every listed reason returns earlier, so only a value outside the enum reaches here, and it
    // gets an empty text.
    return QString();
}

// A name too long for the box keeps its start and its end; a control
// character in it is shown escaped, never raw.
QString shortened(const QString &stored)
{
    // For example, an escaped name of 70 characters becomes its first 30, "..." and its last 30,
    // 63 in all; names up to 63 characters stay whole.
    constexpr qsizetype Keep = 30;
    // Escaping comes before the length check, so the escape sequences count toward the limit.
    const QString name = ShownName::escaped(stored);
    if (name.size() <= 2 * Keep + 3)
        return name;
    return name.first(Keep) + QStringLiteral("...") + name.last(Keep);
}

} // namespace

ZIP_Viewer::ZIP_Viewer()
    : SkinForm(QStringLiteral("ZIP_Viewer")), m_skinButton1(require<skinButton>("skinButton1")),
      m_SkinButton2(require<skinButton>("SkinButton2")), m_ListView1(require<ListView>("ListView1")),
      m_File2(require<FileListBox>("File2")), m_Mensaje(require<QWidget>("Mensaje")),
      m_ImageList1(imageList(QStringLiteral("ImageList1")))
{
    // Looks up the five panel labels once here; showPanel looks them up again by name through
    // panelLabel.
    for (const char *name : {"GameTitle", "GameAutor", "GameDate", "GameFormat", "GameInfo"})
        require<CaptionLabel>(name);
    connect(m_skinButton1, &skinButton::Click, this, &ZIP_Viewer::skinButton1_Click);
    connect(m_SkinButton2, &skinButton::Click, this, &ZIP_Viewer::SkinButton2_Click);
    connect(m_ListView1, &ListView::Click, this, &ZIP_Viewer::ListView1_Click);
    connect(m_ListView1, &ListView::DblClick, this, &ZIP_Viewer::ListView1_DblClick);
    connect(m_File2, &FileListBox::Click, this, &ZIP_Viewer::File2_Click);

    // The list view gets a plain pointer, and m_ImageList1 keeps the image list alive.
    m_ListView1->setImageList(m_ImageList1.get());
    m_ListView1->setView(ListView::View::SmallIcon);
    for (auto *area : m_ListView1->findChildren<QAbstractScrollArea *>())
        area->setFrameShape(QFrame::NoFrame);
    // The waiting picture is set as the Window brush, so it fills m_Mensaje whenever it is shown.
    QPalette waiting = m_Mensaje->palette();
    waiting.setBrush(QPalette::Window, QPixmap(QString::fromLatin1(WaitingPicture)));
    m_Mensaje->setPalette(waiting);
    m_Mensaje->setAutoFillBackground(true);
}

ZIP_Viewer::~ZIP_Viewer() = default;

CaptionLabel *ZIP_Viewer::panelLabel(const QString &name) const
{
    return require<CaptionLabel>(name);
}

void ZIP_Viewer::closeEvent(QCloseEvent *event)
{
    // Closed by the window system it closes as its close button does.
    event->ignore();
    // While an archive is being read, a close request is ignored.
    if (!m_reading)
        closeBrowser();
}

// --- Reading ---

void ZIP_Viewer::ReadZIP(const QString &ZipPath, const QString &ZipName)
{
    // A second read cannot start while the event loop of a running extraction is still active.
    if (m_reading)
        return;
    // The previous archive's folder is removed and the list and panel are reset before the new
    // read.
    if (!m_ZipName.isEmpty()) {
        DeleteTemp(m_ZipName);
        m_ListView1->clear();
        applyCaptions(); // the panel's not-available texts
        m_ZipName.clear();
    }
    WindowHub::show(this, nullptr);

    m_reading = true;
    m_skinButton1->setEnabled(false);
    m_Mensaje->show();
    m_Mensaje->raise();
    const ZipExtract::Result result = ExtractZIP(ZipPath, ZipName);
    m_Mensaje->hide();
    m_skinButton1->setEnabled(true);
    m_reading = false;
    // The name is set even on failure, so closeBrowser removes whatever the failed extraction left
    // behind.
    m_ZipName = ZipName;

    if (result.code == ZipExtract::Result::Ok)
        FillZipList(ZipName);
    // Both a failed extraction and one with no listed files close the browser after the message.
    if (result.code != ZipExtract::Result::Ok || m_ListView1->count() == 0) {
        tellFailure(result, ZipName);
        closeBrowser();
        return;
    }
    tellSkipped(result, ZipName);
}

ZipExtract::Result ZIP_Viewer::ExtractZIP(const QString &ZipPath, const QString &ZipName)
{
    const QString folder = ZipExtract::extractionFolder(ZipName);
    ZipExtract::Result result;
    // Unpacked beside the interface thread: the windows keep painting meanwhile.
    const std::unique_ptr<QThread> worker(
        QThread::create([&result, ZipPath, folder] { result = ZipExtract::extract(ZipPath, folder); }));
    // The local wait ends when the worker reports it has finished. The queued finished signal
    // triggers a check, and pollEvery(50) checks again every 50 ms.
    BlockingWait wait([&worker] { return worker->isFinished(); });
    connect(worker.get(), &QThread::finished, &wait, &BlockingWait::check, Qt::QueuedConnection);
    wait.pollEvery(50);
    worker->start();
    wait.exec();
    // Waits for the thread to end fully before unique_ptr destroys it.
    worker->wait();
    return result;
}

void ZIP_Viewer::FillZipList(const QString &ZipName)
{
    m_File2->setPath(ZipExtract::extractionFolder(ZipName));
    for (int i = 0; i < m_File2->listCount(); ++i) {
        m_File2->setListIndex(i);
        const QString name = m_File2->list(i);
        const QString key = imageKey(name);
        // Row keys and the last argument count from 1, so row n stands for File2 index n - 1,
        // which is the offset ListView1_Click removes.
        m_ListView1->addItem(name, QStringLiteral("file") + QString::number(i + 1), key, key, i + 1);
    }
}

void ZIP_Viewer::tellFailure(const ZipExtract::Result &result, const QString &ZipName)
{
    const QString shown = ShownName::escaped(ZipName);
    QString text;
    switch (result.code) {
    case ZipExtract::Result::TooLarge:
        text = LangText("ZIP", "toolarge").arg(shown, megabytes(result.bytes), megabytes(ZipExtract::MaxTotalBytes));
        break;
    case ZipExtract::Result::NoSpace:
        text = LangText("ZIP", "nospace").arg(shown, megabytes(result.bytes));
        break;
    case ZipExtract::Result::WriteFailed:
        text = LangText("ZIP", "writefailed")
                   .arg(shown, ShownName::escaped(QDir::toNativeSeparators(Paths::zipTempFolder())), result.detail);
        break;
    // This default also covers an Ok result whose list came out empty.
    default:
        text = LangText(QStringLiteral("ZIP"), QStringLiteral("noentries"));
        break;
    }
    MsgBox::show(text, MsgBox::Exclamation, Program::TitlePrefix + shown, this);
}

void ZIP_Viewer::tellSkipped(const ZipExtract::Result &result, const QString &ZipName)
{
    if (result.skipped.isEmpty())
        return;
    const QString shown = ShownName::escaped(ZipName);
    QStringList lines{LangText("ZIP", "leftout").arg(shown)};
    for (const ZipExtract::Skipped &s : result.skipped)
        lines << shortened(s.name) + QStringLiteral(" (") + reasonText(s.reason) + u')';
    MsgBox::show(lines.join(QStringLiteral("\r\n")), MsgBox::Information, Program::TitlePrefix + shown, this);
}

// --- Choosing and playing ---

void ZIP_Viewer::ListView1_Click()
{
    const int row = m_ListView1->selectedRow();
    // A row of 0 or less means nothing is selected; row n maps to File2 index n - 1.
    if (row > 0)
        m_File2->setListIndex(row - 1);
}

void ZIP_Viewer::File2_Click()
{
    const QString name = m_File2->fileName();
    if (!isPlayable(name))
        return;
    // The main window's selection keeps its own shown tag.
    const ShownTag mainTag = Program::Shown;
    m_entryTag = ZipEntryTag();
    ShowROMTag(m_File2->filePath(), *this);
    const ShownTag &read = Program::Shown;
    m_entryTag.ZipTagSize = read.RomTagSize;
    // The entry counts as tagged if any one of the title, company, date or info is non-empty.
    m_entryTag.tagged = !(read.RomTagTitle.isEmpty() && read.RomTagCompany.isEmpty() && read.RomTagDate.isEmpty() &&
                          read.RomTagInfo.isEmpty());
    Program::Shown = mainTag;
    showPanel();
}

void ZIP_Viewer::showPanel()
{
    const ZipEntryTag &t = m_entryTag;
    const QString nodisp = LangText(QStringLiteral("Globals"), QStringLiteral("nodisp"));
    panelLabel(QStringLiteral("GameTitle"))->setCaption(t.tagged ? t.ZipTagTitle : nodisp);
    panelLabel(QStringLiteral("GameAutor"))->setCaption(t.tagged ? t.ZipTagCompany : nodisp);
    panelLabel(QStringLiteral("GameDate"))->setCaption(t.tagged ? t.ZipTagDate : nodisp);
    // The format is shown even when the entry has no tag.
    panelLabel(QStringLiteral("GameFormat"))->setCaption(t.ZipTagFormat);
    panelLabel(QStringLiteral("GameInfo"))
        ->setCaption(t.tagged ? t.ZipTagInfo : LangText(QStringLiteral("Globals"), QStringLiteral("na")));
}

void ZIP_Viewer::ListView1_DblClick()
{
    ListView1_Click();
    const QString name = m_File2->fileName();
    // After the click sync, only a selected row whose name has a playable type goes on to play.
    if (m_ListView1->selectedRow() < 1 || !isPlayable(name))
        return;
    // The viewer is both the shown window and the owner, so it is minimised during play and any
    // start failure is told over it.
    PlayRom::play(m_File2->filePath(), this, this);
}

// --- Closing ---

void ZIP_Viewer::SkinButton2_Click()
{
    // This button only minimises; the archive stays unpacked.
    setWindowState(windowState() | Qt::WindowMinimized);
}

void ZIP_Viewer::skinButton1_Click()
{
    if (m_reading)
        return;
    // Pending events are handled before the browser closes.
    QCoreApplication::processEvents();
    closeBrowser();
}

void ZIP_Viewer::closeBrowser()
{
    const QString name = m_ZipName;
    unloadForm();
    // An empty name means no archive was read, so there is no folder to remove.
    if (!name.isEmpty())
        DeleteTemp(name);
}

void ZIP_Viewer::DeleteTemp(const QString &ZipName)
{
    ZipExtract::removeFolder(ZipExtract::extractionFolder(ZipName));
}
