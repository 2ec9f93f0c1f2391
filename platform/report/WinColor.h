#pragma once

#include <QColor>

// Colours are stored as Windows colour numbers, 0x00BBGGRR: red is the low
// byte, so 255 is red.
namespace WinColor {

// A number outside 0 to 0xFFFFFF (such as a Windows system-colour index)
// names no colour of its own and gives an invalid QColor.
QColor toColor(qint64 winColor);

// An invalid colour gives 0 (black).
qint32 fromColor(const QColor& color);

} // namespace WinColor
