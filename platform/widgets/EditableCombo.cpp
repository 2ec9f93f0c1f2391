#include "platform/widgets/EditableCombo.h"

EditableCombo::EditableCombo(QWidget* parent) : ComboBase(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Without duplicates allowed, Enter would replace the typed text by an
    // item that matches it regardless of case.
    setDuplicatesEnabled(true);
    setCompleter(nullptr);
    setMaxVisibleItems(8);
}

void EditableCombo::setText(const QString& text)
{
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(text);
}

void EditableCombo::setItems(const QStringList& items)
{
    const QString kept = currentText();
    const QSignalBlocker blocker(this);
    clear();
    addItems(items);
    setCurrentIndex(-1);
    setEditText(kept);
}
