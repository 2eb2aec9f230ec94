#pragma once

#include <QImage>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

/// Makes a window topmost (release false) or ends that (release true),
/// keeping its place and size.
void SetOnTop(QWidget *window, bool release);

/// Cuts the window to the shape of its picture: every pixel of the colour of
/// the picture's top-left pixel becomes see-through; a pixel of the window's
/// background colour ends its row. A null picture changes nothing.
void ShapeForm(QWidget *window, const QImage &picture);

/// Opens a web address in the user's browser; anything but http, https and
/// mailto is refused with a message.
void OpenInBrowser(const QString &url);

/// Copies a library file to a place the user picks in the save dialog. An
/// existing file there is replaced; the source itself is left alone; a failed
/// copy is told to the user.
void CopyROM(const QString &sourcePath, const QString &fileName, QWidget *parent = nullptr);

/// Tells the user of a fatal error, opens the FAQ page and ends the program at once.
void ReportFatalError();

namespace WindowUtils
{

/// Twips to pixels at 15 twips per pixel, to the nearest (a half to the even one).
int twipsToPixels(int twips);

/// The region `ShapeForm` gives a window of the given size (the picture's own
/// when empty): one rectangle per run of visible pixels, row by row. Pixels
/// outside the picture have the stop colour. Colours compare as RGB.
QRegion shapeRegion(const QImage &picture, QRgb stopColour, QSize area = QSize());

/// The save dialog filters of `CopyROM`, in order.
QStringList copyRomFilters();

/// The filter index `CopyROM` starts its dialog with for a file name, given
/// the index the dialog had; a type word it does not know keeps `current`.
int copyRomFilterIndex(const QString &fileName, int current);

/// Ends the program at once: no window closes, nothing is saved. Tests
/// install a hook instead; an empty hook brings the real end back.
void endProgram();
void setHook(std::function<void()> hook);

} // namespace WindowUtils
