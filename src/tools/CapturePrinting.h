#pragma once

#include <QImage>
#include <QString>

class QWidget;

/// Printing a capture for the gallery and the enlarged view.
namespace CapturePrinting
{

/// Prints one page on the default printer: `line` (when not empty) at the
/// top, then `picture` at its natural size with its top-left corner at x, y
/// (twips). No printer, or a job that fails, is told to the user.
void print(const QString &documentName, const QString &line, const QImage &picture, double x, double y,
           QWidget *parent);

} // namespace CapturePrinting
