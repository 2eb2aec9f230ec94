/*
 * Backs the control panel window. Three of its buttons open other windows through the window hub,
 * with this form as their owner. The update button downloads a version text from the maker's
 * server and compares its last version with the running one. It then either offers the page of the
 * newer version or says there is none. The download's timeout is a value shared by the whole file
 * and read at each click, so a value set through setUpdateTimeout applies to the next check.
 */
#include "shell/ConfigNew.h"

#include "controls/skinButton.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "core/VersionCheck.h"
#include "forms/WindowHub.h"
#include "platform/net/InetTransfer.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Opener.h"

namespace
{

int s_updateTimeoutMs = ConfigNew::DefaultUpdateTimeoutMs;

const QString CrLf = QStringLiteral("\r\n");

} // namespace

ConfigNew::ConfigNew()
    : SkinForm(QStringLiteral("ConfigNew"), nullptr, Qt::Window | Qt::FramelessWindowHint),
      m_SkinButton6(require<skinButton>("SkinButton6")), m_load(require<CaptionLabel>("load"))
{
    connect(require<skinButton>("SkinButton2"), &skinButton::Click, this,
            [this] { WindowHub::open(FormId::Assistant, this); });
    connect(require<skinButton>("SkinButton3"), &skinButton::Click, this,
            [this] { WindowHub::open(FormId::Settings, this); });
    connect(require<skinButton>("SkinButton4"), &skinButton::Click, this,
            [this] { WindowHub::open(FormId::LangManager, this); });
    // SkinButton5 has no action.
    require<skinButton>("SkinButton5");
    connect(m_SkinButton6, &skinButton::Click, this, &ConfigNew::SkinButton6_Click);
    connect(require<skinButton>("skinButton1"), &skinButton::Click, this, &SkinForm::unloadForm);
}

void ConfigNew::setUpdateTimeout(int ms)
{
    // Zero or a negative value brings the default back: setUpdateTimeout(0) gives 10000 ms, while
    // setUpdateTimeout(250) gives 250.
    s_updateTimeoutMs = ms > 0 ? ms : DefaultUpdateTimeoutMs;
}

void ConfigNew::SkinButton6_Click()
{
    // Another download holds the line: this click is not answered.
    if (InetTransfer::busy())
        return;
    // The label shows and the button stays disabled while get waits for the answer. Both are
    // undone before any message box opens, whatever the answer was.
    m_load->show();
    m_SkinButton6->setEnabled(false);
    const InetResult answer =
        InetTransfer::get(Program::makerServer(), QStringLiteral("/kx_version.txt"), s_updateTimeoutMs);
    m_load->hide();
    m_SkinButton6->setEnabled(true);

    // A failed download has nothing to compare: the not-newer box follows.
    QString lastVersion;
    if (answer.ok) {
        // Only a text with a readable version replaces the saved copy. The comparison below still
        // uses lastVersion even when the text has none.
        lastVersion = VersionCheck::lastVersion(answer.body);
        // The copy is a courtesy; the check compares what came even when it cannot be kept.
        // An answer without a version (an error page, nothing) leaves the last copy alone.
        if (VersionCheck::parts(lastVersion))
            VersionCheck::saveCopy(Paths::inProgram(QStringLiteral("data/version.dat")), answer.body);
    }
    // AppVersion, when it is set, is what the server's version is measured against; when it is
    // empty, the version text is used.
    const QString current = Program::AppVersion.isEmpty() ? Program::versionText() : Program::AppVersion;
    if (VersionCheck::isNewer(lastVersion, current)) {
        offerNewVersion(lastVersion);
        return;
    }
    MsgBox::show(LangText("ControlPanel", "notnew"), MsgBox::Information, QString::fromUtf8("Kestrix \xC2\xBB Updater"),
                 this);
}

void ConfigNew::offerNewVersion(const QString &lastVersion)
{
    const QString text = LangText("ControlPanel", "newa") + CrLf + CrLf + QStringLiteral("Kestrix ") + lastVersion +
                         CrLf + CrLf + LangText("ControlPanel", "newb");
    const QString title = Program::TitlePrefix + LangText("ControlPanel", "newc");
    // Only a Yes opens the product page; a No or a closed box does nothing more.
    if (MsgBox::show(text, MsgBox::YesNoQuestion, title, this) == MsgBox::AnswerYes)
        Opener::open(Program::makerServer() + QStringLiteral("/index.php?section=kestrix"));
}
