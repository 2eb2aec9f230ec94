#pragma once

#include <QImage>
#include <QRegion>

#include <functional>

class QWidget;
class QWindow;

/// How a frameless skinned window sits on the screen: its outline cut from its
/// picture, and kept above other windows or not.
namespace WindowShape
{

/// Makes a window topmost (release false) or ends that (release true),
/// keeping its place and size.
void SetOnTop(QWidget *window, bool release);

/// Cuts the window to the shape of its picture: every pixel of the colour of
/// the picture's top-left pixel becomes see-through; a pixel of the window's
/// background colour ends its row. A null picture changes nothing.
void ShapeForm(QWidget *window, const QImage &picture);

/// While the left mouse button is down, hands the window to the window system,
/// which moves it with the pointer as if its title bar had been pressed; does
/// nothing otherwise.
void DragForm(QWidget *window);

/// The region `ShapeForm` gives a window of the given size (the picture's own
/// when empty): one rectangle per run of visible pixels, row by row. Pixels
/// outside the picture have the stop colour. Colours compare as RGB.
QRegion shapeRegion(const QImage &picture, QRgb stopColour, QSize area = QSize());

/// Test seam: called in place of the window system's move by DragForm. An empty
/// hook restores the real move.
void setHook(std::function<void(QWindow *window)> hook);

} // namespace WindowShape
