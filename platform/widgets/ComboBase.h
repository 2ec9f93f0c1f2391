#pragma once

#include <QComboBox>

// What the two combo stand-ins share: the focus-loss and key events the
// windows handle, and the list of items.
class ComboBase : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBase(QWidget* parent = nullptr);

    QString text() const { return currentText(); }
    QStringList items() const;

Q_SIGNALS:
    // Not when the focus only moves into the combo's own list.
    void focusLost();
    // Before the combo acts on a key; set *key to 0 to swallow it.
    void keyDown(int* key, Qt::KeyboardModifiers modifiers);
};
