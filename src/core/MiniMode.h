#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

/// The rules of the mini-mode window that need no window: the scrolling
/// title, the game's data line by line, its placement and the snapping to the
/// screen's edges after a drag.
namespace MiniMode
{

/// The title label shows this many characters of the scrolling text.
constexpr int VisibleChars = 21;
/// One scrolling step every this many milliseconds.
constexpr int TickMs = 500;

/// Window size in pixels: collapsed (the top strip only) and expanded.
constexpr int Width = 300;
constexpr int CollapsedHeight = 23;
constexpr int ExpandedHeight = 134;

/// A window edge nearer than this to a screen edge (in twips) is pulled onto it.
constexpr int SnapTwips = 200;
/// A window top nearer than this to the screen's bottom (in twips) goes up to
/// BottomSnapTo above it, whatever the window's height.
constexpr int BottomSnapTwips = 400;
constexpr int BottomSnapTo = 800;

/// The seam between the end and the start of a scrolling title: a blank,
/// three middle dots and a blank.
QString separator();

/// The scrolling text of a title: in capitals, followed by the separator.
/// An empty title gives an empty text.
QString scrollText(const QString &title);

/// One scrolling step: a text longer than the title label moves its first
/// character to its end; a shorter one is returned unchanged.
QString rotate(const QString &text);

/// What the title label shows of a scrolling text.
QString visiblePart(const QString &text);

/// The format name of a file from its type word, any letter case:
/// "GB Classic", "GB Advance", "GB Color", "ZIP File"; empty for any other.
QString formatName(const QString &fileName);

/// True when the file is a ZIP archive by its type word.
bool isArchive(const QString &fileName);

/// A file size in whole units of 1024 bytes: "1024 KB", "1464 KB".
QString sizeText(qint64 bytes);

/// The list number of the selection (from 1): "#0001" ... "#9999", then the
/// digits alone ("12345"); empty when nothing is selected (below 1).
QString numberText(int number);

/// Where a window ends after a drag is released on `screen`: the left, right or
/// top edge within 200 twips of the screen's is pulled onto it, in that order;
/// a top within 400 twips of the screen's bottom goes to 800 twips above it.
/// A window that would then reach below the screen sits on its bottom edge.
QPoint snapped(const QRect &window, const QRect &screen);

/// The place the setting "Mini" gives a window of `size` on `screen`: 0 the
/// top-left corner, 1 the top-right corner; any other value none (the window
/// system places it).
std::optional<QPoint> placement(int mini, const QSize &size, const QRect &screen);

} // namespace MiniMode
