#pragma once

#include <Qt>

class QWidget;

// Allows (`open`) or refuses input-method input on a control, and on its child
// that has the focus (a grid's cell editor). Linux offers no call to switch a
// Japanese input method on, so "open" means "allowed". `hints` go to the
// control as its input-method hints; a closed control also prefers Latin input.
void SetIME(QWidget* control, bool open, Qt::InputMethodHints hints = Qt::ImhNone);
