#pragma once

// A modal QMessageBox chosen by the style numbers the program uses (OK or
// Yes/No, with an icon), returning the button pressed.

#include <QString>

#include <functional>

class QWidget;

namespace MsgBox
{

/// Styles: 0 OK, 16 OK critical, 36 Yes/No question, 48 OK exclamation,
/// 52 Yes/No exclamation, 64 OK information; plus 256 (DefaultNo) for a
/// Yes/No box that starts on No, as every question that deletes does.
enum Style {
    Ok = 0,
    Critical = 16,
    YesNoQuestion = 36,
    Exclamation = 48,
    YesNoExclamation = 52,
    Information = 64,
    DefaultNo = 256
};

/// Answers, with the platform's values.
enum Answer { AnswerOk = 1, AnswerYes = 6, AnswerNo = 7 };

/// Shows a message box and returns the answer. The box is modal for the
/// window it sits on (`parent`, else the active window) and the windows that
/// own it, not for the rest of the desktop (the tray icon among them).
int show(const QString &text, int style = Ok, const QString &title = QString(), QWidget *parent = nullptr);

/// The program's windows choose the window a box sits on (see
/// WindowHub::questionOwner): given the one asked for, the step returns the
/// one to use, on screen. Without a step the box takes the one asked for.
void setOwnerStep(std::function<QWidget *(QWidget *wanted)> step);

/// Tests answer message boxes here instead of a real dialog; an empty hook
/// brings the real dialog back.
using Hook = std::function<int(const QString &text, int style, const QString &title)>;
void setHook(Hook hook);

} // namespace MsgBox
