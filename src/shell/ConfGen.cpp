#include "shell/ConfGen.h"

#include "controls/SkinColor.h"
#include "controls/skinButton.h"
#include "core/Captures.h"
#include "core/ConfigKeys.h"
#include "core/Convert.h"
#include "core/Program.h"
#include "forms/WindowHub.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/TrayIcon.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QScreen>

namespace
{

constexpr int CheckNumbers[] = {1, 2, 3, 4, 6};
constexpr quint32 CaptionText = 0x00FFFFFF; // captions on the dark panels

// Only the caption turns white: the mark keeps the style's text colour, which
// stands out on the white indicator.
void setCaptionColour(QAbstractButton *b)
{
    QPalette pal = b->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgb(SkinColor::toRgb(CaptionText)));
    b->setPalette(pal);
}

const ConfigKeys::Setting &settingOfCheck(int number)
{
    switch (number) {
    case 1:
        return ConfigKeys::Tray;
    case 2:
        return ConfigKeys::OnTop;
    case 3:
        return ConfigKeys::Intro;
    case 4:
        return ConfigKeys::Start;
    default:
        return ConfigKeys::Zip;
    }
}

// Every value is read as a whole number; one that is not uses its default.
int numberOf(const ConfigKeys::Setting &setting)
{
    bool ok = false;
    const int v = ConfigKeys::text(setting).trimmed().toInt(&ok);
    return ok ? v : QString::fromLatin1(setting.fallback).toInt();
}

// Ticked exactly when the program acts on the setting, so a load step that stores
// what it shows never changes what the program does.
bool isOn(int number)
{
    const ConfigKeys::Setting &setting = settingOfCheck(number);
    switch (number) {
    case 1: // the tray icon takes any Boolean text; another leaves it shown
        return Convert::toBoolean(ConfigKeys::text(setting)).value_or(true);
    case 3: // the intro plays unless the value is 0
        return ConfigKeys::number(setting) != 0;
    default: // start in mini mode, always on top, ZIP window: only 1 is on
        return ConfigKeys::number(setting) == 1;
    }
}

} // namespace

ConfGen::ConfGen()
    : SkinForm(QStringLiteral("ConfGen"), nullptr, Qt::Window | Qt::FramelessWindowHint),
      m_Option1(new QButtonGroup(this)), m_Option2(new QButtonGroup(this))
{
    for (int i = 0; i < 7; ++i)
        m_Option1->addButton(require<QRadioButton>(qPrintable(QStringLiteral("Option1(%1)").arg(i))), i);
    for (int i = 0; i < 2; ++i)
        m_Option2->addButton(require<QRadioButton>(qPrintable(QStringLiteral("Option2(%1)").arg(i))), i);
    for (int n : CheckNumbers)
        m_checks.append(require<QCheckBox>(qPrintable(QStringLiteral("Check%1").arg(n))));
    for (QButtonGroup *group : {m_Option1, m_Option2})
        for (QAbstractButton *b : group->buttons())
            setCaptionColour(b);
    for (QCheckBox *b : std::as_const(m_checks))
        setCaptionColour(b);

    // Handlers run on a change only, whether the user or the load step made it.
    connect(m_Option1, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            Option1_Click(id);
    });
    connect(m_Option2, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            Option2_Click(id);
    });
    for (int i = 0; i < m_checks.size(); ++i) {
        const int number = CheckNumbers[i];
        connect(m_checks[i], &QCheckBox::toggled, this, [this, number](bool on) { Check_Click(number, on); });
    }
    connect(require<skinButton>("SkinButton17"), &skinButton::Click, this, &ConfGen::SkinButton17_Click);
    connect(require<skinButton>("SkinButton2"), &skinButton::Click, this, &ConfGen::SkinButton2_Click);
    connect(require<skinButton>("SkinButton3"), &skinButton::Click, this, &SkinForm::unloadForm);
    connect(require<skinButton>("skinButton1"), &skinButton::Click, this, &SkinForm::unloadForm);
}

QAbstractButton *ConfGen::Option1(int index) const
{
    return m_Option1->button(index);
}

QAbstractButton *ConfGen::Option2(int index) const
{
    return m_Option2->button(index);
}

QCheckBox *ConfGen::Check(int number) const
{
    for (int i = 0; i < m_checks.size(); ++i)
        if (CheckNumbers[i] == number)
            return m_checks[i];
    return nullptr;
}

void ConfGen::Form_Load()
{
    // Captions are set by the base before this step; options first, then the boxes.
    if (QAbstractButton *b = Option1(ConfigKeys::iconIndex()))
        b->setChecked(true);
    if (QAbstractButton *b = Option2(numberOf(ConfigKeys::Mini)))
        b->setChecked(true);
    for (int i = 0; i < m_checks.size(); ++i)
        m_checks[i]->setChecked(isOn(CheckNumbers[i]));
}

void ConfGen::Option1_Click(int index)
{
    ConfigKeys::store(ConfigKeys::Icon, QString::number(index));
    if (TrayIcon *tray = WindowHub::trayIcon())
        tray->setIconFile(ConfigKeys::trayIconFile(index));
}

void ConfGen::Option2_Click(int index)
{
    ConfigKeys::store(ConfigKeys::Mini, QString::number(index));
    QWidget *mini = WindowHub::visibleMiniWindow();
    if (!mini)
        return;
    const int screenWidth = mini->screen() ? mini->screen()->geometry().width() : 0;
    mini->move(index == 0 ? 0 : screenWidth - mini->frameGeometry().width(), 0);
}

void ConfGen::Check_Click(int number, bool ticked)
{
    ConfigKeys::store(settingOfCheck(number), ticked ? QStringLiteral("1") : QStringLiteral("0"));
    if (number == 1)
        if (TrayIcon *tray = WindowHub::trayIcon())
            tray->setShown(ticked);
}

namespace
{

// The folder the gallery lists: the stored one, or its default when none is.
QString galleryFolder()
{
    return Captures::folder(ConfigKeys::text(ConfigKeys::Capturas));
}

} // namespace

void ConfGen::SkinButton17_Click()
{
    FileDialogs::Request request;
    request.title = QStringLiteral("Selecciona Directorio");
    request.folder = galleryFolder();
    const QString chosen = FileDialogs::folder(request, this);
    // A cancel changes nothing, also while no folder is stored.
    if (FileDialogs::isNoChoice(chosen))
        return;
    QString folder = QDir::cleanPath(chosen);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    ConfigKeys::store(ConfigKeys::Capturas, folder);
}

void ConfGen::SkinButton2_Click()
{
    QString folder = QDir::toNativeSeparators(galleryFolder());
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    MsgBox::show(folder, MsgBox::Information, QStringLiteral("Kestrix ") + Program::versionText(), this);
}
