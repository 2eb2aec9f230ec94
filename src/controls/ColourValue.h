#pragma once

// Colours as the controls store them: 0x00BBGGRR, or a system colour index
// with the high bit set.

#include <QColor>
#include <QtGlobal>

namespace ColourValue
{

/// The colour a stored value stands for. System colours take the standard
/// desktop values, so the controls look the same on every machine.
QColor toColor(quint32 value);

/// The stored form of a plain colour (never a system colour).
quint32 fromColor(const QColor &colour);

/// Reads a stored colour whether it was written signed or unsigned.
quint32 fromStored(qint64 stored);

} // namespace ColourValue
