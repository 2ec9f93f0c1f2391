#include "platform/widgets/EditableCombo.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

EditableCombo::EditableCombo(QWidget* parent) : QComboBox(parent)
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

QStringList EditableCombo::items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

void EditableCombo::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        Q_EMIT focusLost();
}

void EditableCombo::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    Q_EMIT keyDown(&key, event->modifiers());
    if (key == 0 && event->key() != 0) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}
