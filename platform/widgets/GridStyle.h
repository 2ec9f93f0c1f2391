#pragma once

#include <QColor>

// A named look that a grid gives whole rows (a subtotal line is grey).
// An invalid colour keeps the grid's own.
struct GridStyle
{
    QColor backColor;
    QColor foreColor;
};
