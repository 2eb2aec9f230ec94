/*
 * Shapes, stacks and drags frameless windows. SetOnTop switches the stay-on-top flag and restores
 * the window's place, size and visibility afterwards. ShapeForm masks a window with the region
 * shapeRegion builds from its picture, and each row stops at the window's background colour.
 * DragForm hands a left-button drag either to the window system's move or to the hook that setHook
 * puts in a function-local static.
 */
#include "forms/WindowShape.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace WindowShape
{

namespace
{

std::function<void(QWindow *)> &systemMove()
{
    // Built on first call, so setHook and DragForm share one hook whatever order they run in.
    static std::function<void(QWindow *)> hook;
    return hook;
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
    // Changing window flags hides the widget, so a window that was on screen is shown again.
    if (visible)
        w->show();
}

void ShapeForm(QWidget *window, const QImage &picture)
{
    if (!window || picture.isNull())
        return;
    const QRgb stop = window->palette().color(window->backgroundRole()).rgb();
    window->setMask(shapeRegion(picture, stop, window->size()));
}

void DragForm(QWidget *window)
{
    // The system move only makes sense while a press is in progress; otherwise nothing happens.
    if (!window || !QGuiApplication::mouseButtons().testFlag(Qt::LeftButton))
        return;
    QWidget *w = window->window();
    // A window not shown yet has no native window; the move needs one.
    w->winId();
    QWindow *handle = w->windowHandle();
    if (!handle)
        return;
    if (systemMove())
        systemMove()(handle);
    else
        handle->startSystemMove();
}

void setHook(std::function<void(QWindow *window)> hook)
{
    systemMove() = std::move(hook);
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
    // After the RGB32 conversion every pixel has a full alpha, so comparisons mask to RGB. Example
    // row: clear, A, A, clear, B, stop gives one rectangle at x 1 with width 2 and one at x 4 with
    // width 1; the stop at x 5 ends the row.
    const QRgb clear = img.pixel(0, 0) & 0xFFFFFF;
    for (int y = 0; y < area.height(); ++y) {
        // Rows below the picture get no scan line, so their pixels read as the stop colour and
        // they add nothing.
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
        // Closes a run that reached the stop colour or the area's right edge.
        if (runStart >= 0)
            region += QRect(runStart, y, x - runStart, 1);
    }
    return region;
}

} // namespace WindowShape
