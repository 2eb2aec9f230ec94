#pragma once

// The open, save and folder QFileDialogs, with a hook that lets tests answer them.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace FileDialogs
{

enum class Kind { Open, Save, Folder };

/// What a dialog is asked with. Filters use Qt's syntax ("Name (*.a *.b)");
/// `filterIndex` counts from 1 and, after the dialog, holds the filter the
/// user ended with.
struct Request {
    Kind kind = Kind::Open;
    QString title;
    QStringList filters;
    int filterIndex = 1;
    QString fileName; ///< name (or full path) filled in at the start
    QString folder;   ///< starting folder; empty for the current one
};

/// Shows the open dialog; returns the chosen full path, empty on cancel.
QString open(Request &request, QWidget *parent = nullptr);

/// Shows the save dialog; returns the chosen full path, empty on cancel. An
/// existing file is not questioned: the caller decides.
QString save(Request &request, QWidget *parent = nullptr);

/// Shows a folder chooser opening in `request.folder`; returns the chosen
/// folder, empty on cancel.
QString folder(Request &request, QWidget *parent = nullptr);

/// True when a dialog's answer is no choice: empty or a single blank.
bool isNoChoice(const QString &answer);

/// Tests answer here instead of a real dialog; they may change
/// `request.filterIndex` as a user would. An empty hook brings the real dialog back.
using Hook = std::function<QString(Request &request)>;
void setHook(Hook hook);

} // namespace FileDialogs
