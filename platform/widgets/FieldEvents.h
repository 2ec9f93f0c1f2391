#pragma once

#include <QObject>

class QWidget;

// The focus-loss and key hooks of the edit set's controls, installed on the
// control it is created for. Focus loss is reported after the control has
// taken it (a typed value is settled by then), and not when the focus only
// moves into a popup or another window, and never while the control is
// being destroyed. A key is reported before the control acts on it; a
// handler that sets *key to 0 swallows it.
class FieldEvents : public QObject
{
    Q_OBJECT

public:
    explicit FieldEvents(QWidget* field);

Q_SIGNALS:
    void focusLost();
    void keyDown(int* key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QMetaObject* m_fieldClass;
};
