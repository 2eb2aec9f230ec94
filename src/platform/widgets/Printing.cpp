/*
 * Prints through a Page handed to the caller's draw function: print opens the default printer, or
 * a PDF file the hook names, starts a painter on it in 10-point Arial, and lets draw place lines
 * and pictures before ending the job. Page turns twips into printer dots by the printer's
 * resolution and keeps its own line position.
 */
#include "platform/widgets/Printing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace Printing
{

namespace
{

constexpr double TwipsPerInch = 1440.0;
constexpr double PicturePixelsPerInch = 96.0;

Hook s_hook;

// The default printer, or the hook's PDF file; null when there is neither.
std::unique_ptr<QPrinter> openPrinter()
{
    if (s_hook) {
        const QString pdf = s_hook();
        // An empty file name from the hook counts as no printer.
        if (pdf.isEmpty())
            return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace

Page::Page(QPainter &painter, int dotsPerInch) : m_painter(painter), m_dotsPerInch(dotsPerInch)
{
}

double Page::dots(double twips) const
{
    // At 600 dots per inch, 1440 twips (one inch) gives 600 dots.
    return twips * m_dotsPerInch / TwipsPerInch;
}

void Page::printLine(const QString &text)
{
    const QFontMetricsF metrics(m_painter.font(), m_painter.device());
    // Text is drawn on its baseline, so m_currentY is the line's top; each line then moves down by
    // the font's line spacing.
    m_painter.drawText(QPointF(0, m_currentY + metrics.ascent()), text);
    m_currentY += metrics.lineSpacing();
}

void Page::paintPicture(const QImage &picture, double x, double y)
{
    if (picture.isNull())
        return;
    // Pictures are taken at 96 pixels per inch: a 96-pixel-wide picture spans 600 dots, one inch,
    // on a 600-dpi printer.
    const double scale = m_dotsPerInch / PicturePixelsPerInch;
    m_painter.drawImage(QRectF(dots(x), dots(y), picture.width() * scale, picture.height() * scale), picture);
}

Result print(const QString &documentName, const std::function<void(Page &)> &draw)
{
    std::unique_ptr<QPrinter> printer = openPrinter();
    if (!printer)
        return {Result::NoPrinter, QString()};
    printer->setDocName(documentName);
    QPainter painter;
    if (!painter.begin(printer.get()))
        return {Result::Failed, QStringLiteral("the printer did not accept the job")};
    painter.setFont(QFont(QStringLiteral("Arial"), 10));
    Page page(painter, printer->resolution());
    draw(page);
    if (!painter.end() || printer->printerState() == QPrinter::Error)
        return {Result::Failed, QStringLiteral("the job could not be finished")};
    return {Result::Printed, QString()};
}

void setHook(Hook h)
{
    s_hook = std::move(h);
}

} // namespace Printing
