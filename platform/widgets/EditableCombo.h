#pragma once

#include <QComboBox>

// The stand-in for the platform's combo box: a list the user may also type
// into. Its text is its value; filling the list never changes the text, and
// nothing typed is ever added to the list or completed.
class EditableCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit EditableCombo(QWidget* parent = nullptr);

    QString text() const { return currentText(); }
    void setText(const QString& text);
    // Replaces the items; the text stays as it was.
    void setItems(const QStringList& items);
    QStringList items() const;

Q_SIGNALS:
    void focusLost();
    // Before the combo acts on a key; set *key to 0 to swallow it.
    void keyDown(int* key, Qt::KeyboardModifiers modifiers);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
