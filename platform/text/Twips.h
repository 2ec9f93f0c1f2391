#pragma once

#include <QRect>

// Positions and sizes are given in twips; on screen 15 twips make one logical
// pixel. Values that are no multiple of 15 round to the nearest pixel.
constexpr int twips(double t)
{
    return int(t < 0 ? t / 15 - 0.5 : t / 15 + 0.5);
}

// Edges are converted rather than the width and height, so that boxes that
// touch in twips still touch on screen.
constexpr QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(QPoint(twips(left), twips(top)),
                 QPoint(twips(left + width) - 1, twips(top + height) - 1));
}
