#pragma once

#include "platform/text/Twips.h"

#include <QString>
#include <QWidget>

class PictureButton;
class QIcon;
class QLabel;
class QPushButton;

// Controls placed as a window's design gives them: positions and sizes in
// twips of the container, named so that tests and users' scripts find them.
namespace Placement {

template <class T>
T* add(QWidget* parent, const QString& objectName, double left, double top, double width, double height)
{
    T* control = new T(parent);
    control->setObjectName(objectName);
    control->setGeometry(twipsRect(left, top, width, height));
    return control;
}

QLabel* label(QWidget* parent, const QString& objectName, const QString& caption, double left, double top,
              double width, double height, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// A button that Enter in another control of the window never presses.
QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption, const QString& toolTip,
                    double left, double top, double width, double height);

PictureButton* pictureButton(QWidget* parent, const QString& objectName, const QIcon& picture,
                             const QString& toolTip, double left, double top, double width, double height);

} // namespace Placement
