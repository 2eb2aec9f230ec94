#pragma once

// Prints pages of text lines and pictures on the default QPrinter, measured in twips.

#include <QImage>
#include <QString>

#include <functional>

class QPainter;

namespace Printing
{

/// The one page of a job. Positions are twips from the printable area's
/// top-left corner, as the printer's default scale measures them.
class Page
{
public:
    Page(QPainter &painter, int dotsPerInch);

    /// Prints a line of text at the current position and moves below it.
    void printLine(const QString &text);
    /// Draws a picture at its natural size (its pixels at 96 to the inch)
    /// with its top-left corner at x, y.
    void paintPicture(const QImage &picture, double x, double y);

private:
    double dots(double twips) const;

    QPainter &m_painter;
    int m_dotsPerInch;
    double m_currentY = 0; // dots
};

struct Result {
    enum Outcome { Printed, NoPrinter, Failed };
    Outcome outcome = Failed;
    QString error; ///< why a failed job failed
};

/// Prints one page on the default printer: `draw` fills it, then the
/// document ends, which sends the job.
Result print(const QString &documentName, const std::function<void(Page &)> &draw);

/// Tests print to a PDF file instead: the hook names the file of each job
/// (an empty name stands for no printer at all). An empty hook brings the
/// printer back.
using Hook = std::function<QString()>;
void setHook(Hook hook);

} // namespace Printing
