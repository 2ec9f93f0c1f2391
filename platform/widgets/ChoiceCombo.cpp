#include "platform/widgets/ChoiceCombo.h"

#include <QFocusEvent>
#include <QKeyEvent>

ChoiceCombo::ChoiceCombo(QWidget* parent) : QComboBox(parent)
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
    const QSignalBlocker blocker(this);
    clear();
    addItems(items);
    setText(kept);
}

QStringList ChoiceCombo::items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

void ChoiceCombo::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        Q_EMIT focusLost();
}

void ChoiceCombo::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    Q_EMIT keyDown(&key, event->modifiers());
    if (key == 0 && event->key() != 0) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}
