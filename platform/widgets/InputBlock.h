#pragma once

#include <QObject>

#include <QEvent>

class QWidget;

// Input that can start something: a press, a key, a wheel turn, a shortcut.
[[nodiscard]] bool isStartingInput(QEvent::Type type);
// The window an event to `receiver` reaches, or null when it reaches none.
[[nodiscard]] const QWidget* inputWindow(const QObject* receiver);

// While it lives, swallows application-wide every input that could start
// something in `window`, or in every window when `window` is null: clicks
// are dropped, typed keys kept for after the action (TypeAhead). Releases
// pass: they only finish what began before.
class InputBlock : public QObject
{
public:
    explicit InputBlock(const QWidget* window = nullptr);
    ~InputBlock() override;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget* m_window;
};
