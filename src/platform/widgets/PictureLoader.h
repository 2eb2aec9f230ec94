#pragma once

// Stands in for the platform's picture loader: BMP, GIF and JPEG, told apart by their content.

#include <QImage>
#include <QString>

namespace PictureLoader
{

/// The picture in a BMP, GIF (its first frame) or JPEG file, whatever the
/// file's name says; a null image for any other content or a damaged file.
QImage load(const QString &path);

} // namespace PictureLoader
