/*
 * Gathers window helpers for skinned forms and the main menu: stacking and shaping windows,
 * opening web addresses, copying a library file, reporting a fatal error and ending the process.
 * CopyROM ties together the filter list, the filter-index choice, the save dialog, the same-file
 * test and the copy, and keeps the last filter index in a static between calls. endProgram exits
 * the process unless a hook set with setHook runs instead; ReportFatalError ends the program
 * through it.
 */
#include "forms/WindowUtils.h"

#include "core/FileIdentity.h"
#include "core/FileWrite.h"
#include "core/Lang.h"
#include "core/Paths.h"
#include "core/Program.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/MsgBox.h"
#include "platform/widgets/Opener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{

std::function<void()> s_endHook;

// The main window's one save dialog keeps the filter the user last chose.
int &copyDialogFilterIndex()
{
    // Indexes count from 1: copyRomFilterIndex returns 2 to 5 for the second to fifth filters, so
    // 1 is the all-formats filter.
    static int index = 1;
    return index;
}

} // namespace

void SetOnTop(QWidget *window, bool release)
{
    if (!window)
        return;
    QWidget *w = window->window();
    const bool onTop = !release;
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Changing the flag recreates the native window; put it back where it was.
    const QPoint place = w->pos();
    const QSize size = w->size();
    const bool visible = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    w->move(place);
    w->resize(size);
    if (visible)
        w->show();
}

void ShapeForm(QWidget *window, const QImage &picture)
{
    if (!window || picture.isNull())
        return;
    // rgb() drops the alpha, matching shapeRegion's RGB comparison.
    const QRgb stop = window->palette().color(window->backgroundRole()).rgb();
    window->setMask(WindowUtils::shapeRegion(picture, stop, window->size()));
}

void OpenInBrowser(const QString &url)
{
    Opener::open(url);
}

void CopyROM(const QString &sourcePath, const QString &fileName, QWidget *parent)
{
    FileDialogs::Request request;
    request.title = Program::TitlePrefix + LangText(QStringLiteral("MainMenu"), QStringLiteral("copyrom"));
    request.filters = WindowUtils::copyRomFilters();
    request.fileName = fileName;
    // A known type word picks its filter; for example, gbc gives 3, the Color filter. Any other
    // type word keeps the last choice.
    request.filterIndex = WindowUtils::copyRomFilterIndex(fileName, copyDialogFilterIndex());
    const QString target = FileDialogs::save(request, parent);
    // Stored before the cancel check, so a cancelled dialog still keeps its index.
    copyDialogFilterIndex() = request.filterIndex;
    if (FileDialogs::isNoChoice(target))
        return;
    // Copying a file onto itself is skipped without any message.
    if (FileIdentity::sameFile(sourcePath, target))
        return;
    const FileWrite::Outcome copied = FileWrite::copyFile(sourcePath, target);
    if (!copied) {
        // The failure message gets the target in native separators and the reason from the copy.
        MsgBox::show(LangText("MainMenu", "copyfailed").arg(QDir::toNativeSeparators(target), copied.reason),
                     MsgBox::Exclamation, request.title, parent);
    }
}

void ReportFatalError()
{
    MsgBox::show(QString::fromUtf8("Kestrix ha encontrado un error y ser\xC3\xA1 cerrado. Ahora se abrir\xC3\xA1 el "
                                   "navegador y cargar\xC3\xA1 el FAQ de la p\xC3\xA1gina web de Kestrix."),
                 MsgBox::Critical, QStringLiteral("ORVA Quenmarrow Kernel"));
    // The browser opens before the end, because endProgram does not return to here unless a hook
    // is set.
    OpenInBrowser(Program::productServer() + QStringLiteral("/modules.php?name=FAQ"));
    WindowUtils::endProgram();
}

namespace WindowUtils
{

int twipsToPixels(int twips)
{
    // Example: 100 twips is 6.67 and gives 7; 22 twips is 1.47 and gives 1.
    return int(std::nearbyint(twips / 15.0));
}

QRegion shapeRegion(const QImage &picture, QRgb stopColour, QSize area)
{
    QRegion region;
    if (picture.isNull())
        return region;
    if (area.isEmpty())
        area = picture.size();
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb stop = stopColour & 0xFFFFFF;
    // The top-left pixel sets the see-through colour; for every row, pixels beyond the picture or
    // the stop colour end it.
    const QRgb clear = img.pixel(0, 0) & 0xFFFFFF;
    for (int y = 0; y < area.height(); ++y) {
        const QRgb *line = y < img.height() ? reinterpret_cast<const QRgb *>(img.constScanLine(y)) : nullptr;
        int runStart = -1;
        int x = 0;
        for (; x < area.width(); ++x) {
            const QRgb c = (line && x < img.width()) ? (line[x] & 0xFFFFFF) : stop;
            if (c == stop)
                break;
            if (c != clear) {
                if (runStart < 0)
                    runStart = x;
            } else if (runStart >= 0) {
                region += QRect(runStart, y, x - runStart, 1);
                runStart = -1;
            }
        }
        if (runStart >= 0)
            region += QRect(runStart, y, x - runStart, 1);
    }
    return region;
}

QStringList copyRomFilters()
{
    return {QStringLiteral("Todos los formatos (*.gb *.gba *.gbc *.cgb *.agb *.bin *.zip)"),
            QStringLiteral("GameBoy Advance (*.gba *.agb *.bin)"), QStringLiteral("GameBoy Color (*.gbc *.cgb)"),
            QStringLiteral("GameBoy Classic (*.gb)"), QStringLiteral("ROMs en ZIP (*.zip)")};
}

int copyRomFilterIndex(const QString &fileName, int current)
{
    const QString t = Paths::typeWord(fileName).toLower();
    // The numbers follow copyRomFilters' order: 2 Advance, 3 Color, 4 Classic, 5 ZIP.
    if (t == u"zip")
        return 5;
    if (t == u"gb")
        return 4;
    if (t == u"gba" || t == u"bin" || t == u"agb")
        return 2;
    if (t == u"gbc" || t == u"cgb")
        return 3;
    return current;
}

void endProgram()
{
    if (s_endHook) {
        // With a hook set, endProgram returns to its caller, which then keeps running.
        s_endHook();
        return;
    }
    // std::_Exit runs no atexit handlers or static destructors and does not flush, so all C
    // streams are flushed first.
    std::fflush(nullptr);
    std::_Exit(0);
}

void setHook(std::function<void()> hook)
{
    s_endHook = std::move(hook);
}

} // namespace WindowUtils
