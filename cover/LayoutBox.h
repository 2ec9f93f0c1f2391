#pragma once

#include <QLineEdit>

#include <functional>

// A block's box on the cover page mock-up. The user drags it with the left
// button; it follows the pointer up and down only, since a block has one fixed
// left, and `dropped` is called once the button is released.
class LayoutBox : public QLineEdit
{
public:
    explicit LayoutBox(QWidget* parent = nullptr);

    std::function<void()> dropped;
    std::function<void()> focusLost;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_dragging = false;
    int m_pressY = 0;
    int m_startTop = 0;
};
