#include "library/MainFrm.h"

#include "controls/skinButton.h"
#include "core/ConfigKeys.h"
#include "core/Convert.h"
#include "core/GameList.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/RomTag.h"
#include "core/Settings.h"
#include "core/ShownName.h"
#include "forms/WindowHub.h"
#include "library/GamePaging.h"
#include "library/MainActions.h"
#include "library/MainButtons.h"
#include "library/MainLayout.h"
#include "library/PlayRom.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/FlashMovie.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/TrayIcon.h"
#include "platform/widgets/WindowState.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>

#include <algorithm>

MainFrm::MainFrm()
    : SkinForm(QStringLiteral("MainFrm"), nullptr, Qt::FramelessWindowHint), m_Games(std::make_unique<GameSelection>())
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    MainLayout::build(this);
    // A click on the skin must not take the focus: the window itself gets it
    // only when it is activated and none of its controls can take it.
    setFocusPolicy(Qt::NoFocus);
    WindowState::follow(this);
    m_ListView1->setEnterOpensRow(true);

    m_Games->setHandler([this] { Games_Click(); });
    connect(m_ListView1, &ListView::Click, this, &MainFrm::ListView1_Click);
    connect(m_ListView1, &ListView::DblClick, this, &MainFrm::ListView1_DblClick);
    connect(require<CaptionLabel>("Label15"), &CaptionLabel::Click, this, &MainFrm::Label15_Click);
    connect(require<skinButton>("Refresh"), &skinButton::Click, this, &MainFrm::Refresh_Click);
    connect(require<skinButton>("skinButton14"), &skinButton::Click, this, &MainFrm::skinButton14_Click);
    connect(require<skinButton>("skinButton15"), &skinButton::MouseDown, this,
            [this](int &, int &, float &, float &) { skinButton15_MouseDown(); });
    connect(require<skinButton>("SkinButton16"), &skinButton::Click, this, &MainFrm::Label15_Click);
    new MainButtons(*this);
    new MainActions(*this);
    new GamePaging(m_ListView1, m_Picture2, *m_Games);
}

MainFrm::~MainFrm() = default;

void MainFrm::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (isEnabled())
        Form_GotFocus();
}

bool MainFrm::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // A disabled window (the exit question is open) reloads nothing.
    if (event->type() == QEvent::WindowActivate && isEnabled() && !focusWidget() && !hasFocusableControl())
        Form_GotFocus();
    return handled;
}

bool MainFrm::hasFocusableControl() const
{
    const QList<QWidget *> children = findChildren<QWidget *>();
    return std::any_of(children.begin(), children.end(), [](QWidget *w) {
        return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    });
}

void MainFrm::Form_GotFocus()
{
    Form_Load();
}

void MainFrm::Form_Load()
{
    // The load step shows the window and processes events: a focus event
    // arriving meanwhile must not start it again.
    if (m_loading)
        return;
    m_loading = true;
    // Re-reading the folder clears the selection; whether there was one decides below.
    const bool hadSelection = m_Games->listIndex() >= 0;

    m_ListView1->clear();
    GetGameList(QString());

    setLanguageTexts();
    setUpTray();

    // A row is marked only for a selected game: the mark is what the actions work on.
    if (hadSelection && m_Games->listCount() > 0) {
        m_Games->setListIndex(0);
        m_ListView1->markSelected(1);
        ListView1_Click();
    }
    // The assistant opens from here: the library is found empty while the window is being made.
    if (m_Games->listCount() == 0)
        WindowHub::open(FormId::Assistant, this);

    startBanner();
    m_Label41->setCaption(GameList::positionText(0, m_Games->listCount()));
    show();
    ID3_Menu_Click();
    Games_Click();
    QApplication::processEvents();
    m_loading = false;
}

void MainFrm::setLanguageTexts()
{
    applyCaptions();
    showNoGame();
}

// What the selected game shows until one is read.
void MainFrm::showNoGame()
{
    const QString nodisp = LangText("Globals", "nodisp");
    m_GameTitle->setCaption(nodisp);
    m_GameAutor->setCaption(nodisp);
    m_GameDate->setCaption(nodisp);
    m_GameFormat->setCaption(LangText("Globals", "unknown"));
    m_GameInfo->setCaption(LangText("Globals", "na"));
}

void MainFrm::setUpTray()
{
    m_TrayIcon1->setIconFile(ConfigKeys::trayIconFile(ConfigKeys::iconIndex()));
    // A value that is no Boolean leaves the icon as it was.
    if (const auto shown = Convert::toBoolean(ConfigKeys::text(ConfigKeys::Tray)))
        m_TrayIcon1->setShown(*shown);
}

void MainFrm::startBanner()
{
    m_ShockwaveFlash1->setMovie(Program::productServer() + QStringLiteral("/banner.swf"));
    m_ShockwaveFlash1->setLoop(QStringLiteral("True"));
    m_ShockwaveFlash1->play();
}

skinButton *MainFrm::button(const QString &name) const
{
    return require<skinButton>(name);
}

CaptionLabel *MainFrm::label(const QString &name) const
{
    return require<CaptionLabel>(name);
}

QStringList MainFrm::labelNames() const
{
    QStringList names;
    for (auto it = controls().begin(); it != controls().end(); ++it)
        if (qobject_cast<CaptionLabel *>(it.value()))
            names << it.key();
    return names;
}

CaptionLabel *MainFrm::shadowOf(const QString &name) const
{
    return qobject_cast<CaptionLabel *>(twinOf(name));
}

void MainFrm::ID3_Menu_Click()
{
    m_Picture1[0]->show();
    m_Picture1[1]->hide();
    m_Label17->setCaption(QString::fromUtf8("\xC2\xBB ROM.TAG Info"));
    m_ID3_Menu->setForeColor(MainColours::ActiveTab);
    m_Edit_Menu->setForeColor(MainColours::InactiveTab);
}

// --- Game list ---

void MainFrm::GetGameList(const QString &path, const QString &)
{
    const QString folder = path.isEmpty() ? Paths::libraryFolder() : path;
    // One reading of the folder for the selection and the rows: they must list
    // the same names. A folder that cannot be read leaves the selection as it was.
    if (m_File1->setPath(folder))
        m_Games->setList(m_File1->path(), m_File1->entries());

    Program::EmulatorPath = GameList::readEmulatorPath(Program::EmulatorPath);

    // The rows are the selection's names themselves: row i stands for game i - 1.
    m_gameRows->setNames(m_Games->path(), m_Games->entries());
    if (const int count = m_Games->listCount(); count > 0)
        m_ListView1->setLaidOutHeight(GameList::RowHeight * count);

    const int files = m_Games->listCount();
    m_TotalRom->setCaption(GameList::countText(files));
    if (GameList::countOverflows(files))
        m_TotalRom->setForeColor(MainColours::CountOverflow);

    tellUnlisted();
}

// Without a word the count and the list would silently miss these ROMs. The
// list is read again at every start of the window, on refresh and after a
// delete (which makes the window anew), so the same files are told once a run
// and only a new one is told again.
void MainFrm::tellUnlisted()
{
    static QSet<QByteArray> told; // full paths as the folder holds them
    const QByteArray folder = QFile::encodeName(m_File1->path()) + '/';
    const QList<QByteArray> names = m_File1->unlistedNames();
    if (std::all_of(names.begin(), names.end(), [&](const QByteArray &n) { return told.contains(folder + n); }))
        return;
    for (const QByteArray &name : names)
        told.insert(folder + name);
    MsgBox::show(LangText(QStringLiteral("MainMenu"), QStringLiteral("unlisted")).arg(names.size()),
                 MsgBox::Exclamation,
                 Program::TitlePrefix + LangText(QStringLiteral("MainMenu"), QStringLiteral("gamelist")), this);
}

void MainFrm::Refresh_Click()
{
    m_ListView1->clear();
    GetGameList(QString());
    QApplication::processEvents();
    if (m_Games->listCount() > 0) {
        m_Games->setListIndex(0);
    } else {
        showNoGame();
        m_Label41->setCaption(GameList::positionText(-1, 0));
    }
}

void MainFrm::ListView1_Click()
{
    if (!m_Games->selectRow(m_ListView1->selectedRow()))
        Refresh_Click();
}

void MainFrm::ListView1_DblClick()
{
    Label15_Click();
}

void MainFrm::Games_Click()
{
    const QString name = m_Games->fileName();
    if (name.isEmpty())
        return;
    const QString path = m_Games->filePath();
    const bool zip = Paths::romType(name) == GameList::IconZip;
    m_Zipper->setEnabled(zip);
    m_Picture1[2]->setVisible(zip);
    m_Edit_Menu->setEnabled(!zip);
    m_ID3_Menu->setEnabled(!zip);
    if (zip) {
        const QString size = GameList::zipSizeText(QFileInfo(path).size());
        for (CaptionLabel *l : m_zipName)
            l->setCaption(ShownName::escaped(name));
        for (CaptionLabel *l : m_zipSize)
            l->setCaption(size);
        m_Label17->setCaption(QString::fromUtf8("\xC2\xBB ZIP Info"));
    } else if (m_Picture1[1]->isHidden()) {
        m_Label17->setCaption(QString::fromUtf8("\xC2\xBB ROM.TAG Info"));
    } else {
        m_Label17->setCaption(QString::fromUtf8("\xC2\xBB ") +
                              LangText(QStringLiteral("MainMenu"), QStringLiteral("editid3")));
    }
    // Only a regular file is read: a FIFO or a device put in its place would block.
    if (QFileInfo(path).isFile())
        ShowROMTag(path, *this);
    else
        showNoGame();
    m_Label41->setCaption(GameList::positionText(m_Games->listIndex(), m_Games->listCount()));
    showSelectedRow();
}

// The marked row always stands for the selected game, whoever moved the
// selection, and the list pages to show it.
void MainFrm::showSelectedRow()
{
    if (m_ListView1->markSelected(m_Games->markedRow()))
        m_ListView1->setTop(m_Games->topInView(m_Picture2->height()));
}

void MainFrm::skinButton14_Click()
{
    m_ListView1->setTop(GameList::pageUp(m_ListView1->top(), m_Picture2->height()));
}

void MainFrm::skinButton15_MouseDown()
{
    m_ListView1->setTop(GameList::pageDown(m_ListView1->top(), m_ListView1->laidOutHeight(), m_Picture2->height()));
}

// --- Play ---

void MainFrm::Label15_Click()
{
    const QString name = m_Games->fileName();
    if (name.isEmpty())
        return;
    if (!MainActions::stillThere(*this))
        return;
    const QString path = m_Games->filePath();
    // The window that stands for the program: the mini window when it
    // replaced this one, never this hidden one.
    QWidget *shown = isVisible() ? this : WindowHub::visibleMiniWindow();
    if (Paths::romType(name) != GameList::IconZip)
        PlayRom::play(path, shown, this);
    else if (ConfigKeys::number(ConfigKeys::Zip) == 1)
        Zipper_Click();
    else
        PlayRom::play(path, shown, this, PlayRom::Shown::Keep);
}

void MainFrm::Zipper_Click()
{
    emit m_Zipper->Click();
}

// --- What ShowROMTag writes ---

void MainFrm::setGameAutor(const QString &text)
{
    m_GameAutor->setCaption(text);
}

void MainFrm::setGameDate(const QString &text)
{
    m_GameDate->setCaption(text);
}

void MainFrm::setGameTitle(const QString &text)
{
    m_GameTitle->setCaption(text);
}

void MainFrm::setGameInfo(const QString &text)
{
    m_GameInfo->setCaption(text);
}

void MainFrm::setGameFormat(const QString &text)
{
    m_GameFormat->setCaption(text);
}

void MainFrm::setEditID3Company(const QString &text)
{
    m_EditID3Company->setText(text);
}

void MainFrm::setEditID3Title(const QString &text)
{
    m_EditID3Title->setText(text);
}

void MainFrm::setEditID3Info(const QString &text)
{
    m_EditID3Info->setPlainText(MainActions::shownInfo(text));
}
