/*
 * Converts between QColor and Windows colour numbers by shifting bytes.
 */
#include "platform/report/WinColor.h"

namespace WinColor {

QColor toColor(qint64 winColor)
{
    if (winColor < 0 || winColor > 0xFFFFFF)
        return {};
    // For example, 0x0080FF gives red 255, green 128, blue 0.
    return QColor(int(winColor & 0xFF), int((winColor >> 8) & 0xFF), int((winColor >> 16) & 0xFF));
}

qint32 fromColor(const QColor& color)
{
    if (!color.isValid())
        return 0;
    const QColor rgb = color.toRgb();
    return qint32(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

} // namespace WinColor
