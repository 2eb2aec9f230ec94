#include "platform/widgets/MsgBox.h"

#include "core/ShownName.h"

#include <QApplication>
#include <QMessageBox>

namespace MsgBox
{

namespace
{
Hook s_hook;
std::function<QWidget *(QWidget *)> s_ownerStep;
} // namespace

void setOwnerStep(std::function<QWidget *(QWidget *wanted)> step)
{
    s_ownerStep = std::move(step);
}

void setHook(Hook h)
{
    s_hook = std::move(h);
}

int show(const QString &message, int style, const QString &caption, QWidget *parent)
{
    // Names from files and archives inside a box never show raw controls or turn its text around.
    const QString text = ShownName::inMessage(message);
    const QString title = ShownName::escaped(caption);
    QWidget *owner = parent ? parent : QApplication::activeWindow();
    if (s_ownerStep)
        owner = s_ownerStep(owner);
    if (s_hook)
        return s_hook(text, style, title);

    const bool yesNo = (style & 0x0F) == 4;
    QMessageBox box(owner);
    // Modal for its windows only: a tray click must still reach the program.
    if (owner)
        box.setWindowModality(Qt::WindowModal);
    switch (style & 0xF0) {
    case 16:
        box.setIcon(QMessageBox::Critical);
        break;
    case 32:
        box.setIcon(QMessageBox::Question);
        break;
    case 48:
        box.setIcon(QMessageBox::Warning);
        break;
    case 64:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Kestrix") : title);
    box.setText(text);
    box.setStandardButtons(yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok);
    if (yesNo)
        box.setDefaultButton((style & DefaultNo) ? QMessageBox::No : QMessageBox::Yes);
    const int r = box.exec();
    if (!yesNo)
        return AnswerOk;
    return r == QMessageBox::Yes ? AnswerYes : AnswerNo;
}

} // namespace MsgBox
