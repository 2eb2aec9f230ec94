#pragma once

#include <QByteArrayView>

class QFileDevice;

/// Writing to files that must not be left half-written.
namespace FileWrite
{

/// Writes all of `bytes` at the device's position; false when the system refuses,
/// with the device's error string naming the system's reason. A write that stops
/// part-way reports no error of its own, so the rest is tried again until one does.
bool writeFully(QFileDevice &file, QByteArrayView bytes);

} // namespace FileWrite
