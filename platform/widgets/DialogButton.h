#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A push button of a search dialog, found by its object name. Enter belongs
// to the field or the list that has the focus: the button is never pressed
// by Enter of its own accord.
QPushButton* dialogButton(QWidget* parent, const QString& name, const QString& caption);
