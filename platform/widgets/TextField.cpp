/*
 * Re-emits the focus-lost and key-down signals of a FieldEvents object created with the field as
 * the field's own signals.
 */
#include "platform/widgets/TextField.h"

#include "platform/widgets/FieldEvents.h"

TextField::TextField(QWidget* parent) : QLineEdit(parent)
{
    const auto* events = new FieldEvents(this);
    connect(events, &FieldEvents::focusLost, this, &TextField::focusLost);
    connect(events, &FieldEvents::keyDown, this, &TextField::keyDown);
}
