#pragma once

// What the ROM.TAG targets share: the line's bytes, a plain rounding and the
// display's labels and boxes, remembered instead of shown.

#include "RecordingView.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace TagBytes
{
inline const QByteArray Marker("ID3TAG\xA7", 7);
inline const QByteArray Author("Y\xF6\xA7PaL", 6);
inline constexpr char Sign = '\xA7';

/// Bytes to thousands, a half going to the even neighbour.
inline qint64 halfEven(qint64 n)
{
    const qint64 kb = n / 1000, rest = n % 1000;
    return rest > 500 || (rest == 500 && kb % 2 == 1) ? kb + 1 : kb;
}
} // namespace TagBytes
