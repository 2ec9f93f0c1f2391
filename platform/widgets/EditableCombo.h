#pragma once

#include "platform/widgets/ComboBase.h"

// The stand-in for the platform's combo box: a list the user may also type
// into. Its text is its value; filling the list never changes the text, and
// nothing typed is ever added to the list or completed.
class EditableCombo : public ComboBase
{
    Q_OBJECT

public:
    explicit EditableCombo(QWidget* parent = nullptr);

    void setText(const QString& text);
    // Replaces the items; the text stays as it was.
    void setItems(const QStringList& items);
};
