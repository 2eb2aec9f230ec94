/*
 * Prints one page through Printing::print and tells the user when no printer exists or the job
 * fails, with the error text filled in.
 */
#include "tools/CapturePrinting.h"

#include "core/Lang.h"
#include "core/Program.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Printing.h"

namespace CapturePrinting
{

void print(const QString &documentName, const QString &line, const QImage &picture, double x, double y, QWidget *parent)
{
    // The lambda captures by reference and draws the optional line, then the picture.
    const Printing::Result result = Printing::print(documentName, [&](Printing::Page &page) {
        if (!line.isEmpty())
            page.printLine(line);
        page.paintPicture(picture, x, y);
    });
    // Any other outcome is taken as success and shows nothing.
    if (result.outcome == Printing::Result::NoPrinter)
        MsgBox::show(LangText("Gallery", "noprinter"), MsgBox::Exclamation, Program::TitlePrefix, parent);
    else if (result.outcome == Printing::Result::Failed)
        MsgBox::show(LangText("Gallery", "printfailed").arg(result.error), MsgBox::Exclamation, Program::TitlePrefix,
                     parent);
}

} // namespace CapturePrinting
