#pragma once

#include "platform/widgets/ComboBase.h"

// The stand-in for the vendor's choose-only combo: its text is always one of
// its items, or nothing.
class ChoiceCombo : public ComboBase
{
    Q_OBJECT

public:
    explicit ChoiceCombo(QWidget* parent = nullptr);

    // Selects the item with exactly this text; any other text selects nothing.
    void setText(const QString& text);
    void setItems(const QStringList& items);
};
