/*
 * Runs file open, save and folder dialogs from one Request, which carries the title, start folder,
 * filters and file name and gets back the chosen filter. A hook set through setHook replaces the
 * dialog entirely and its answer is returned as is. An empty string means the dialog was
 * cancelled.
 */
#include "platform/widgets/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace FileDialogs
{

namespace
{

Hook s_hook;

QString run(Request &request, QWidget *parent)
{
    if (s_hook)
        return s_hook(request);

    QFileDialog dialog(parent ? parent : QApplication::activeWindow(), request.title);
    if (request.kind == Kind::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        // Folders start at home when none is given; files start at the current directory.
        dialog.setDirectory(request.folder.isEmpty() ? QDir::homePath() : request.folder);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }
    const bool save = request.kind == Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog asks no question before overwriting.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDirectory(request.folder.isEmpty() ? QDir::currentPath() : request.folder);
    if (!request.filters.isEmpty()) {
        dialog.setNameFilters(request.filters);
        // filterIndex is 1-based and clamped: 0 picks the first filter, and 9 with three filters
        // picks the third.
        const int i = qBound(1, request.filterIndex, int(request.filters.size()));
        dialog.selectNameFilter(request.filters.at(i - 1));
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const int chosen = request.filters.indexOf(dialog.selectedNameFilter());
    // Writes the chosen filter back into the request as a 1-based index.
    if (chosen >= 0)
        request.filterIndex = chosen + 1;
    return dialog.selectedFiles().constFirst();
}

} // namespace

void setHook(Hook h)
{
    s_hook = std::move(h);
}

QString open(Request &request, QWidget *parent)
{
    request.kind = Kind::Open;
    return run(request, parent);
}

QString save(Request &request, QWidget *parent)
{
    request.kind = Kind::Save;
    return run(request, parent);
}

QString folder(Request &request, QWidget *parent)
{
    request.kind = Kind::Folder;
    return run(request, parent);
}

bool isNoChoice(const QString &answer)
{
    // A single space also counts as no choice.
    return answer.isEmpty() || answer == QLatin1String(" ");
}

} // namespace FileDialogs
