#pragma once

#include <QObject>

class QWidget;

// While it lives, swallows application-wide every input that could start
// something in `window`, or in every window when `window` is null. Releases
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
