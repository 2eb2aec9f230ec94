/*
 * Runs the add-ROMs assistant as a small step machine. m_Step (1 welcome, 2 choice, 3 finish)
 * decides what the next button does, and m_page picks one of four background pictures. Every
 * message goes through the Typewriter into Label2, and Label2's change copies it to Label1. A
 * single file goes from Browse into m_dialogFile and then through copyChosenFile; a folder is
 * listed in File1 and copied entry by entry in importFolder. Both paths record their successful
 * copies in m_copied, which the delete choice uses in deleteSources; m_busy disables the controls
 * and blocks closing while those loops run.
 */
#include "library/NewAssistant.h"

#include "controls/SkinColor.h"
#include "controls/skinButton.h"
#include "core/AddNewROM.h"
#include "core/BlockingWait.h"
#include "core/FailureText.h"
#include "core/FileIdentity.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/ShownName.h"
#include "forms/WindowHub.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/MsgBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

namespace
{

// Indexed by page - 1 in setPage, so the only valid pages are 1 to 4.
const char *const PagePictures[] = {":/skins/assistant_one.png", ":/skins/assistant_two.png",
                                    ":/skins/assistant_three.png", ":/skins/assistant_four.png"};
// ProgressFill colours the moving bar (barra) and ProgressTrack colours its track (Pista); both
// are skin values that fillWith converts with SkinColor::toRgb.
constexpr quint32 ProgressFill = 0x00A56E3A;
constexpr quint32 ProgressTrack = 0x001D1510;
const QString CrLf = QStringLiteral("\r\n");

// A first line, then two choices indented under it, as the choice and done pages show them.
QString threeLines(const QString &first, const QString &second, const QString &third)
{
    // For example, threeLines("A", "B", "C") gives "A\r\n\r\n  B\r\n  C": a blank line after the
    // first line, then two lines indented by two spaces.
    return first + CrLf + CrLf + QStringLiteral("  ") + second + CrLf + QStringLiteral("  ") + third;
}

// Makes the widget paint an opaque Window-role fill in the given skin colour.
void fillWith(QWidget *w, quint32 bgr)
{
    // A see-through label also skips its background; both go, or the fill never shows.
    w->setAttribute(Qt::WA_TranslucentBackground, false);
    w->setAttribute(Qt::WA_NoSystemBackground, false);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor::fromRgb(SkinColor::toRgb(bgr)));
    w->setPalette(p);
}

// Between the steps of a loop the window paints; a click meanwhile is dropped, never kept for later.
void paintPending()
{
    BlockingWait::processPending();
}

// Why a source was not deleted, in the user's language.
QString keptReason(AddNewROM::DeleteCheck check)
{
    // Only the non-Ok results of checkDelete reach this function from deleteSources; SizeDiffers
    // and any unnamed case share the generic "nomatch" text.
    switch (check) {
    case AddNewROM::DeleteCheck::SourceGone:
        return LangText("Assistant", "srcgone");
    case AddNewROM::DeleteCheck::CopyGone:
        return LangText("Assistant", "copygone");
    case AddNewROM::DeleteCheck::SameFile:
        return LangText("Assistant", "samefile");
    case AddNewROM::DeleteCheck::SizeDiffers:
    case AddNewROM::DeleteCheck::Ok:
        break;
    }
    return LangText("Assistant", "nomatch");
}

} // namespace

// Each require looks up a named child of the skin form. The typewriter is driven by Timer1 and
// writes each partly typed state into Label2's caption.
NewAssistant::NewAssistant()
    : SkinForm(QStringLiteral("NewAssistant")), m_skinButton1(require<skinButton>("skinButton1")),
      m_SkinButton2(require<skinButton>("SkinButton2")), m_SkinButton3(require<skinButton>("SkinButton3")),
      m_SkinButton4(require<skinButton>("SkinButton4")), m_Browse(require<skinButton>("Browse")),
      m_AddFile(require<CaptionLabel>("AddFile")), m_AddDir(require<CaptionLabel>("AddDir")),
      m_SkinButton5(require<CaptionLabel>("SkinButton5")), m_SkinButton6(require<CaptionLabel>("SkinButton6")),
      m_Label1(require<CaptionLabel>("Label1")), m_Label2(require<CaptionLabel>("Label2")),
      m_barra(require<CaptionLabel>("barra")), m_FilePath(require<QLineEdit>("FilePath")),
      m_Pista(require<QWidget>("Pista")), m_Timer1(require<QTimer>("Timer1")), m_File1(require<FileListBox>("File1")),
      m_typer(m_Timer1, [this](const QString &typed) { m_Label2->setCaption(typed); })
{
    // Each timer tick types one more step of the pending text.
    connect(m_Timer1, &QTimer::timeout, this, &NewAssistant::Timer1_Timer);
    // Label2 receives the typed text, and Label1 is the label that shows it.
    connect(m_Label2, &CaptionLabel::Change, this, &NewAssistant::Label2_Change);
    connect(m_skinButton1, &skinButton::Click, this, &NewAssistant::skinButton1_Click);
    connect(m_SkinButton2, &skinButton::Click, this, &NewAssistant::SkinButton2_Click);
    connect(m_SkinButton3, &skinButton::Click, this, &NewAssistant::SkinButton3_Click);
    connect(m_Browse, &skinButton::Click, this, &NewAssistant::Browse_Click);
    connect(m_AddFile, &CaptionLabel::Click, this, &NewAssistant::AddFile_Click);
    connect(m_AddDir, &CaptionLabel::Click, this, &NewAssistant::AddDir_Click);
    connect(m_SkinButton5, &CaptionLabel::Click, this, &NewAssistant::SkinButton5_Click);
    connect(m_SkinButton6, &CaptionLabel::Click, this, &NewAssistant::SkinButton6_Click);
    connect(m_File1, &FileListBox::Click, this, &NewAssistant::File1_Click);
    // Every unload, whether from a button or from closeEvent, refreshes the main window's list.
    connect(this, &SkinForm::unloaded, this, &NewAssistant::Form_Unload);

    // The path is filled only by Browse_Click, so the user cannot type a path that skips the
    // dialog.
    m_FilePath->setReadOnly(true);
    fillWith(m_Pista, ProgressTrack);
    fillWith(m_barra, ProgressFill);
}

// Starts on the welcome text at step 1; the next click then opens the choice page.
void NewAssistant::Form_Load()
{
    ShowDialog(LangText("Assistant", "f1"));
    m_Step = 1;
    m_SkinButton4->setCaption(Program::TitlePrefix);
}

void NewAssistant::closeEvent(QCloseEvent *event)
{
    // Closed by the window system it still unloads, so the main list is read again.
    event->ignore();
    // While busy the close is ignored completely, so a copy or delete loop is never cut short by a
    // close request.
    if (!m_busy)
        unloadForm();
}

void NewAssistant::Form_Unload()
{
    // When no main window exists there is no list to reread.
    MainFrm *main = MainFrm::existing();
    if (!main)
        return;
    main->Refresh_Click();
}

// --- Typewriter ---

void NewAssistant::ShowDialog(const QString &text)
{
    m_typer.type(text);
}

QString NewAssistant::dialogText() const
{
    return m_typer.text();
}

void NewAssistant::Timer1_Timer()
{
    m_typer.tick();
}

void NewAssistant::Label2_Change()
{
    // The label breaks lines at LF; a CR would show as a stray mark.
    QString shown = m_Label2->Caption();
    // remove() changes only the local copy, so Label2 keeps the text exactly as typed.
    m_Label1->setCaption(shown.remove(u'\r'));
}

// --- Pages ---

void NewAssistant::setPage(int page)
{
    m_page = page;
    // For example, page 3 loads PagePictures[2], the done picture.
    setBackground(QPixmap(QString::fromLatin1(PagePictures[page - 1])));
}

void NewAssistant::showChoicePage()
{
    // The next button stays disabled on the choice page until AddFile_Click enables it.
    ShowDialog(threeLines(LangText("Assistant", "f2"), LangText("Assistant", "f3"), LangText("Assistant", "f4")));
    m_Step = 2;
    m_skinButton1->setEnabled(false);
    // Shows and enables both areas again, undoing AddFile_Click's disabling and hiding when the
    // user comes back through SkinButton3.
    for (CaptionLabel *area : {m_AddFile, m_AddDir}) {
        area->show();
        area->setEnabled(true);
    }
    setPage(2);
    m_FilePath->hide();
    m_Browse->hide();
}

// Back and next stay disabled here, so the only way on is to delete (SkinButton5) or keep
// (SkinButton6) the sources.
void NewAssistant::showDonePage(const QString &firstLine)
{
    m_FilePath->hide();
    m_Browse->hide();
    m_AddFile->hide();
    m_AddDir->hide();
    setPage(3);
    ShowDialog(threeLines(firstLine, LangText("Assistant", "f6"), LangText("Assistant", "f7")));
    m_SkinButton3->setEnabled(false);
    m_skinButton1->setEnabled(false);
    m_SkinButton5->show();
    m_SkinButton6->show();
}

void NewAssistant::showFailurePage()
{
    // Changes only the picture and the text; m_Step is left as it was, so next can be pressed
    // again to retry.
    setPage(4);
    ShowDialog(LangText("Assistant", "f8"));
}

// Setting m_Step to 3 makes the next button, now captioned "finish", close the assistant.
void NewAssistant::finishStep(const QString &text)
{
    ShowDialog(text);
    m_skinButton1->setCaption(LangText("Assistant", "finish"));
    m_skinButton1->setEnabled(true);
    m_SkinButton3->setEnabled(true);
    m_SkinButton5->hide();
    m_SkinButton6->hide();
    m_Step = 3;
}

// The next button and Browse are not in this list and stay as they were.
void NewAssistant::setBusy(bool busy)
{
    m_busy = busy;
    for (QWidget *w : {static_cast<QWidget *>(m_SkinButton2), static_cast<QWidget *>(m_SkinButton3),
                       static_cast<QWidget *>(m_AddFile), static_cast<QWidget *>(m_AddDir),
                       static_cast<QWidget *>(m_SkinButton5), static_cast<QWidget *>(m_SkinButton6)})
        w->setEnabled(!busy);
}

// --- Buttons ---

void NewAssistant::skinButton1_Click()
{
    // At step 2 the branch depends on m_FolderMode: AddFile_Click sets it to false and
    // AddDir_Click sets it to true.
    switch (m_Step) {
    case 1:
        showChoicePage();
        break;
    case 2:
        if (m_FolderMode)
            showFolderDone();
        else
            copyChosenFile();
        break;
    // Step 3, or any other value, closes the form.
    default:
        unloadForm();
        break;
    }
}

void NewAssistant::SkinButton2_Click()
{
    if (!m_busy)
        unloadForm();
}

void NewAssistant::SkinButton3_Click()
{
    if (m_busy)
        return;
    // Reruns the step-1 branch of next to show the choice page, then returns next's caption from
    // "finish" to "next" and keeps it disabled until a file is chosen again.
    m_Step = 1;
    skinButton1_Click();
    m_skinButton1->setEnabled(false);
    m_skinButton1->setCaption(LangText("Assistant", "next"));
}

void NewAssistant::AddFile_Click()
{
    // Hides the folder choice and shows the path box and Browse for a single file.
    ShowDialog(LangText("Assistant", "f12"));
    m_AddFile->setEnabled(false);
    m_AddDir->hide();
    setPage(2);
    m_FilePath->show();
    m_Browse->show();
    m_FolderMode = false;
    // Next is enabled before any file is picked; copyChosenFile shows the failure page when
    // m_dialogFile is still empty.
    m_skinButton1->setEnabled(true);
}

void NewAssistant::Browse_Click()
{
    FileDialogs::Request request;
    request.title = LangText("Assistant", "f14");
    request.filters = {QStringLiteral("Juegos de GameBoy (*.gba *.gbc *.gb *.agb *.cgb *.zip *.bin)"),
                       QStringLiteral("Todos los Archivos (*)")};
    request.fileName = m_dialogFile;
    // A cancelled dialog returns an empty string.
    QString chosen = FileDialogs::open(request, this);
    // A cancel is no answer: the dialog's file name, the earlier choice, stands.
    if (chosen.isEmpty())
        chosen = m_dialogFile;
    // When FileDialogs::isNoChoice says the result is no choice, the failure page shows and
    // m_dialogFile keeps its old value.
    if (FileDialogs::isNoChoice(chosen)) {
        showFailurePage();
        return;
    }
    m_dialogFile = chosen;
    m_FilePath->setText(QDir::toNativeSeparators(chosen));
}

void NewAssistant::AddDir_Click()
{
    FileDialogs::Request request;
    request.title = LangText("Assistant", "f12");
    request.folder = QDir::homePath();
    const QString folder = FileDialogs::folder(request, this);
    // The import stops silently on a cancelled folder choice or when File1 cannot list the folder.
    // It also stops after a warning when the folder lies inside the library.
    if (folder.isEmpty() || refusedAsSource(folder) || !m_File1->setPath(folder))
        return;
    // Lets the dialog's area repaint before the copy loop begins.
    paintPending();
    importFolder(folder);
    // Forcing step 2 and folder mode makes the following next click go straight to showFolderDone.
    m_Step = 2;
    m_FolderMode = true;
    skinButton1_Click();
}

void NewAssistant::File1_Click()
{
    // Sizes the bar from File1's current position and its entry count.
    showProgress(m_File1->listIndex(), m_File1->listCount());
}

void NewAssistant::showProgress(int done, int count)
{
    // For example, with a 200-pixel track, done 3 and count 8, the bar is 200 * 3 / 8 = 75 pixels
    // wide. A count of 0 gives a width of 0, with no division.
    const int width = count > 0 ? m_Pista->width() * done / count : 0;
    m_barra->resize(width, m_Pista->height());
    paintPending();
}

void NewAssistant::showFolderDone()
{
    const int copied = int(m_copied.size());
    // An empty folder (0 tried) counts as fully done. For example, 10 tried and 10 copied gives
    // f5b, 0 of 10 gives the retry text, and 4 of 10 gives partdone filled with 4 and 10.
    if (m_folderCount == 0 || copied == m_folderCount) {
        showDonePage(LangText("Assistant", "f5b"));
    } else if (copied == 0) {
        // Nothing to delete or keep: the user may choose again.
        setPage(4);
        ShowDialog(LangText("Assistant", "nonecopied"));
    } else {
        showDonePage(LangText("Assistant", "partdone").arg(copied).arg(m_folderCount));
    }
}

void NewAssistant::SkinButton5_Click()
{
    // The count is read first because deleteSources clears m_copied.
    const int count = int(m_copied.size());
    const int deleted = deleteSources();
    // Equality is tested first, so deleting 0 of 0 copies shows the full-success text, not
    // "nonedeleted".
    if (deleted == count)
        finishStep(m_FolderMode ? LangText("Assistant", "f10") : LangText("Assistant", "f9"));
    else if (deleted == 0)
        finishStep(LangText("Assistant", "nonedeleted"));
    else
        finishStep(LangText("Assistant", "somedeleted").arg(deleted).arg(count));
}

void NewAssistant::SkinButton6_Click()
{
    // Keeping the sources leaves m_copied as it is and deletes nothing.
    finishStep(LangText("Assistant", "f11"));
}

// --- Copies and deletes ---

bool NewAssistant::refusedAsSource(const QString &path)
{
    // Only paths that FileIdentity places inside the library folder are refused, with a warning;
    // any other path passes.
    if (!FileIdentity::isInside(path, Paths::libraryFolder()))
        return false;
    MsgBox::show(LangText("Assistant", "inlibrary").arg(ShownName::escaped(QDir::toNativeSeparators(path))),
                 MsgBox::Exclamation, Program::TitlePrefix, this);
    return true;
}

void NewAssistant::copyChosenFile()
{
    if (m_dialogFile.isEmpty()) {
        showFailurePage();
        return;
    }
    if (refusedAsSource(m_dialogFile))
        return;
    // Clears the earlier copies so that a later delete touches only this file's source.
    m_copied.clear();
    // The copy is named after the source file's own name.
    const AddNewROM::CopyResult r = AddNewROM::CopyToLibrary(m_dialogFile, QFileInfo(m_dialogFile).fileName());
    if (!r.ok) {
        showFailurePage();
        reportProblems(LangText("Assistant", "copyfailed"),
                       {QDir::toNativeSeparators(m_dialogFile) + QStringLiteral(": ") + r.error});
        return;
    }
    // The source and target are stored together so checkDelete can compare them before the source
    // is removed.
    m_copied.append({m_dialogFile, r.target});
    paintPending();
    showDonePage(LangText("Assistant", "f5"));
}

void NewAssistant::importFolder(const QString &folder)
{
    setBusy(true);
    m_copied.clear();
    QStringList failed;
    const int count = m_File1->listCount();
    // This is the number of files tried, failures included, and showFolderDone compares it with
    // the number copied.
    m_folderCount = count;
    for (int i = 0; i < count; ++i) {
        m_File1->setListIndex(i);
        const QString name = m_File1->list(i);
        // Each source path is the chosen folder joined with the listed name.
        const QString source = folder + u'/' + name;
        const AddNewROM::CopyResult r = AddNewROM::CopyToLibrary(source, name);
        if (r.ok)
            m_copied.append({source, r.target});
        else
            failed << ShownName::escaped(name) + QStringLiteral(": ") + r.error;
    }
    paintPending();
    setBusy(false);
    reportProblems(LangText("Assistant", "copyfailed"), failed);
}

int NewAssistant::deleteSources()
{
    setBusy(true);
    QStringList failed;
    int deleted = 0;
    // Progress is drawn before each entry, so the bar reaches at most (n-1)/n of the track; for
    // example, 3 copies show 0, 1/3 and 2/3.
    for (qsizetype i = 0; i < m_copied.size(); ++i) {
        showProgress(int(i), int(m_copied.size()));
        const Copied &c = m_copied.at(i);
        QFile source(c.source);
        // A source is removed only when checkDelete returns Ok; any other result keeps the file
        // and records the reason from keptReason.
        const AddNewROM::DeleteCheck check = AddNewROM::checkDelete(c.source, c.target);
        if (check != AddNewROM::DeleteCheck::Ok)
            failed << ShownName::escaped(QDir::toNativeSeparators(c.source)) + QStringLiteral(": ") + keptReason(check);
        else if (!source.remove())
            failed << ShownName::escaped(QDir::toNativeSeparators(c.source)) + QStringLiteral(": ") +
                          FailureText::reason(FileError::of(source));
        else
            ++deleted;
    }
    // The list is cleared whatever the outcome, so a second delete click finds nothing to remove.
    m_copied.clear();
    if (m_FolderMode)
        m_File1->refresh();
    paintPending();
    setBusy(false);
    reportProblems(LangText("Assistant", "notdeleted"), failed);
    return deleted;
}

void NewAssistant::reportProblems(const QString &heading, const QStringList &lines)
{
    // With no problem lines, no message box is shown.
    if (lines.isEmpty())
        return;
    MsgBox::show(heading + CrLf + lines.join(CrLf), MsgBox::Exclamation, Program::TitlePrefix, this);
}
