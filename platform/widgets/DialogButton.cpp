#include "platform/widgets/DialogButton.h"

#include <QPushButton>

// With autoDefault off, the button does not become the dialog's default when it takes the focus.
QPushButton* dialogButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}
