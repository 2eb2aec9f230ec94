#pragma once

// Reads BMP, GIF and JPEG pictures with QImageReader, by their content, not their file name.

#include <QImage>
#include <QSize>
#include <QString>

namespace PictureLoader
{

/// The longest side a picture is read at: more than the preview, the enlarged
/// view (a window within 1024 x 700) and a print at the printer's resolution use.
inline constexpr int MaxSide = 4096;

/// The picture in a BMP, GIF (its first frame) or JPEG file, whatever the
/// file's name says; a null image for any other content, a damaged file or
/// one that is no regular file.
/// A picture larger than MaxSide on a side is read scaled down to fit it, so
/// that no size beyond the reader's memory limit is refused; `fullSize`, when
/// given, receives the size the file holds.
QImage load(const QString &path, QSize *fullSize = nullptr);

} // namespace PictureLoader
