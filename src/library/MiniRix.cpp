#include "library/MiniRix.h"

#include "controls/SkinColor.h"
#include "controls/skinButton.h"
#include "core/ConfigKeys.h"
#include "core/Lang.h"
#include "core/MiniMode.h"
#include "core/Program.h"
#include "core/ShownName.h"
#include "forms/WindowHub.h"
#include "forms/WindowShape.h"
#include "library/MainActions.h"
#include "library/MainFrm.h"
#include "platform/widgets/CaptionLabel.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace
{
// Behind the scrolling title.
constexpr quint32 TitleBack = 0x644D4E;
} // namespace

MiniRix::MiniRix()
    : SkinForm(QStringLiteral("MiniRix")), m_Label1(require<CaptionLabel>("Label1")),
      m_Label2(require<CaptionLabel>("Label2")), m_Label3(require<CaptionLabel>("Label3")),
      m_Label4(require<CaptionLabel>("Label4")), m_Label5(require<CaptionLabel>("Label5")),
      m_Label6(require<CaptionLabel>("Label6")), m_Label7(require<CaptionLabel>("Label7")),
      m_Text1(require<QLineEdit>("Text1")), m_Timer1(require<QTimer>("Timer1")),
      m_Edit_Menu(require<skinButton>("Edit_Menu")), m_skinButton1(require<skinButton>("skinButton1")),
      m_SkinButton2(require<skinButton>("SkinButton2")), m_SkinButton3(require<skinButton>("SkinButton3")),
      m_SkinButton4(require<skinButton>("SkinButton4")), m_SkinButton10(require<skinButton>("SkinButton10")),
      m_SkinButton6(require<skinButton>("SkinButton6")), m_SkinButton9(require<skinButton>("SkinButton9")),
      m_SkinButton7(require<skinButton>("SkinButton7"))
{
    // Opaque, unlike the other labels: both attributes would keep the fill from being drawn.
    m_Label1->setAttribute(Qt::WA_TranslucentBackground, false);
    m_Label1->setAttribute(Qt::WA_NoSystemBackground, false);
    QPalette palette = m_Label1->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(SkinColor::toRgb(TitleBack)));
    m_Label1->setPalette(palette);
    m_Label1->setAutoFillBackground(true);
    m_Text1->setFocusPolicy(Qt::NoFocus);

    // The whole window is the drag handle: the labels over it let the pointer through.
    for (CaptionLabel *l : {m_Label1, m_Label3, m_Label4, m_Label5, m_Label6, m_Label7})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    dragBy(m_Label2, &MiniMode::snapped);

    connect(m_Timer1, &QTimer::timeout, this, &MiniRix::Timer1_Timer);
    const std::pair<skinButton *, void (MiniRix::*)()> clicks[] = {
        {m_Edit_Menu, &MiniRix::Edit_Menu_Click},     {m_skinButton1, &MiniRix::skinButton1_Click},
        {m_SkinButton2, &MiniRix::SkinButton2_Click}, {m_SkinButton3, &MiniRix::SkinButton3_Click},
        {m_SkinButton4, &MiniRix::SkinButton4_Click}, {m_SkinButton10, &MiniRix::SkinButton10_Click},
        {m_SkinButton6, &MiniRix::SkinButton6_Click}, {m_SkinButton9, &MiniRix::SkinButton9_Click},
        {m_SkinButton7, &MiniRix::SkinButton7_Click},
    };
    for (const auto &[b, handler] : clicks)
        connect(b, &skinButton::Click, this, handler);
    // The window stands in for the game list: Enter plays the game, as it does there.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto *play = new QShortcut(key, this);
        play->setContext(Qt::WindowShortcut);
        play->setAutoRepeat(false);
        connect(play, &QShortcut::activated, this, &MiniRix::SkinButton2_Click);
    }
}

void MiniRix::Form_Load()
{
    setExpanded(false);
    RefreshMyList();
    placeBySetting();
    setPinned(ConfigKeys::number(ConfigKeys::OnTop) == 1);
    ROMData();
}

MainFrm &MiniRix::main() const
{
    return *MainFrm::instance();
}

CaptionLabel *MiniRix::Label(int n) const
{
    CaptionLabel *const labels[] = {m_Label1, m_Label2, m_Label3, m_Label4, m_Label5, m_Label6, m_Label7};
    return n >= 1 && n <= 7 ? labels[n - 1] : nullptr;
}

skinButton *MiniRix::button(const char *name) const
{
    return require<skinButton>(name);
}

// --- Title and data ---

QString MiniRix::currentTitle() const
{
    const GameSelection *games = main().Games();
    const QString file = games->fileName();
    if (file.isEmpty() || !QFileInfo(games->filePath()).isFile())
        return QString();
    const QString title = main().GameTitle()->Caption();
    return title == LangText(QStringLiteral("Globals"), QStringLiteral("nodisp")) ? ShownName::escaped(file) : title;
}

void MiniRix::RefreshMyList()
{
    m_Text1->setText(MiniMode::scrollText(currentTitle()));
}

void MiniRix::Timer1_Timer()
{
    const QString text = m_Text1->text();
    if (text.size() > MiniMode::VisibleChars) {
        const QString next = MiniMode::rotate(text);
        m_Text1->setText(next);
        m_Label1->setCaption(MiniMode::visiblePart(next));
    } else {
        // Short titles stand still, without the seam, read afresh each tick.
        m_Label1->setCaption(currentTitle().toUpper());
    }
}

void MiniRix::ROMData()
{
    const GameSelection *games = main().Games();
    const QString file = games->fileName();
    const QFileInfo info(games->filePath());
    if (file.isEmpty() || !info.isFile()) {
        for (CaptionLabel *l : {m_Label3, m_Label4, m_Label5, m_Label6, m_Label7})
            l->setCaption(QString());
        return;
    }
    const bool archive = MiniMode::isArchive(file);
    m_Label6->setCaption(archive ? QString() : Program::Shown.RomTagCompany);
    m_Label7->setCaption(archive ? QString() : Program::Shown.RomTagInfo);
    m_Label4->setCaption(MiniMode::formatName(file));
    m_Label5->setCaption(MiniMode::sizeText(info.size()));
    m_Label3->setCaption(MiniMode::numberText(games->listIndex() + 1));
}

// --- Buttons ---

void MiniRix::stepTo(int game)
{
    MainFrm &m = main();
    // The main window's mark and page go with the selection, so it shows this game when it comes back.
    // A game gone from the folder is told and the list read again, not shown blank.
    if (m.Games()->setListIndex(game))
        MainActions::stillThere(m);
    RefreshMyList();
    ROMData();
}

void MiniRix::Edit_Menu_Click()
{
    const int index = main().Games()->listIndex();
    if (index < 1)
        return;
    stepTo(index - 1);
}

void MiniRix::skinButton1_Click()
{
    stepTo(main().Games()->listIndex() + 1);
}

void MiniRix::SkinButton2_Click()
{
    main().Label15_Click();
}

void MiniRix::SkinButton3_Click()
{
    unloadForm();
    WindowHub::open(FormId::Main, this);
}

void MiniRix::closeEvent(QCloseEvent *event)
{
    // Closed by the window system, it goes back as its back button does:
    // hidden alone it would leave the program running with no window.
    event->ignore();
    SkinButton3_Click();
}

void MiniRix::SkinButton4_Click()
{
    setExpanded(true);
}

void MiniRix::SkinButton10_Click()
{
    setExpanded(false);
}

void MiniRix::SkinButton6_Click()
{
    WindowHub::open(FormId::AdvSearch, this);
}

void MiniRix::SkinButton9_Click()
{
    setPinned(true);
}

void MiniRix::SkinButton7_Click()
{
    setPinned(false);
}

bool MiniRix::isExpanded() const
{
    return height() == MiniMode::ExpandedHeight;
}

void MiniRix::setExpanded(bool expanded)
{
    setFixedSize(MiniMode::Width, expanded ? MiniMode::ExpandedHeight : MiniMode::CollapsedHeight);
    m_SkinButton4->setVisible(!expanded);
    m_SkinButton10->setVisible(expanded);
}

void MiniRix::setPinned(bool pinned)
{
    m_SkinButton9->setVisible(!pinned);
    m_SkinButton7->setVisible(pinned);
    WindowShape::SetOnTop(this, !pinned);
}

void MiniRix::placeBySetting()
{
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    // Only the two corners are places; any other stored value leaves the window where it is.
    const double mini = ConfigKeys::number(ConfigKeys::Mini);
    const int corner = mini == 0 ? 0 : mini == 1 ? 1 : -1;
    if (const auto place = MiniMode::placement(corner, size(), s->geometry()))
        move(*place);
}
