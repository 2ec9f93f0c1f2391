#pragma once

#include <QLineEdit>

// The stand-in for the edit set's one-line text field, with the focus-loss
// and key hooks of the old control.
class TextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextField(QWidget* parent = nullptr);

Q_SIGNALS:
    void focusLost();
    // Before the field acts on a key; set *key to 0 to swallow it.
    void keyDown(int* key, Qt::KeyboardModifiers modifiers);
};
