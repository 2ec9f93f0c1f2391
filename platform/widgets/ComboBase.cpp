/*
 * Forwards the focus-loss and key signals of a FieldEvents helper as the combo's own, and lists
 * the item texts in row order.
 */
#include "platform/widgets/ComboBase.h"

#include "platform/widgets/FieldEvents.h"

ComboBase::ComboBase(QWidget* parent) : QComboBox(parent)
{
    const auto* events = new FieldEvents(this);
    connect(events, &FieldEvents::focusLost, this, &ComboBase::focusLost);
    connect(events, &FieldEvents::keyDown, this, &ComboBase::keyDown);
}

QStringList ComboBase::items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}
