#pragma once

#include <QComboBox>

// The stand-in for the vendor's choose-only combo: its text is always one of
// its items, or nothing.
class ChoiceCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit ChoiceCombo(QWidget* parent = nullptr);

    QString text() const { return currentText(); }
    // Selects the item with exactly this text; any other text selects nothing.
    void setText(const QString& text);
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
