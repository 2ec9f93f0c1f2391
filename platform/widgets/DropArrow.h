#pragma once

#include <QIcon>

class QWidget;

// The small down arrow of the old drop-down buttons, drawn in the widget's style.
QIcon dropArrowIcon(const QWidget* widget);
