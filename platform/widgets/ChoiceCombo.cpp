/*
 * A combo that cannot be edited; its text is set only by selecting the item that matches it
 * exactly and with the same case.
 */
#include "platform/widgets/ChoiceCombo.h"

ChoiceCombo::ChoiceCombo(QWidget* parent) : ComboBase(parent)
{
    setEditable(false);
}

void ChoiceCombo::setText(const QString& text)
{
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ChoiceCombo::setItems(const QStringList& items)
{
    const QString kept = currentText();
    // The refill emits no change signals. The old text is selected again if it is still an item;
    // otherwise nothing is selected.
    const QSignalBlocker blocker(this);
    clear();
    addItems(items);
    setText(kept);
}
