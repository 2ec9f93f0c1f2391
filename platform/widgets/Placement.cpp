/*
 * Each helper creates its control through add, which names it and sets its geometry from twips. It
 * then sets only what that kind of control needs: caption and alignment, caption and tool tip, or
 * picture and tool tip.
 */
#include "platform/widgets/Placement.h"

#include "platform/widgets/PictureButton.h"

#include <QLabel>
#include <QPushButton>

namespace Placement {

QLabel* label(QWidget* parent, const QString& objectName, const QString& caption, double left, double top,
              double width, double height, Qt::Alignment alignment)
{
    auto* l = add<QLabel>(parent, objectName, left, top, width, height);
    l->setText(caption);
    l->setAlignment(alignment);
    return l;
}

QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption, const QString& toolTip,
                    double left, double top, double width, double height)
{
    auto* b = add<QPushButton>(parent, objectName, left, top, width, height);
    b->setText(caption);
    b->setToolTip(toolTip);
    // With autoDefault off, the button never becomes a dialog's default on taking focus, so it
    // cannot be pressed as one.
    b->setAutoDefault(false);
    return b;
}

PictureButton* pictureButton(QWidget* parent, const QString& objectName, const QIcon& picture,
                             const QString& toolTip, double left, double top, double width, double height)
{
    auto* b = add<PictureButton>(parent, objectName, left, top, width, height);
    b->setPicture(picture);
    b->setToolTip(toolTip);
    return b;
}

} // namespace Placement
