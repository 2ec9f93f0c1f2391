/*
 * Implements vertical dragging of a mock-up box and reports a drop through the optional dropped
 * callback. It also reports a loss of focus through the optional focusLost callback. Only
 * left-button presses start a drag.
 */
#include "cover/LayoutBox.h"

#include <QMouseEvent>

LayoutBox::LayoutBox(QWidget* parent) : QLineEdit(parent) {}

void LayoutBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    // Global coordinates are used because moving the box shifts its local coordinates during the
    // drag.
    m_pressY = qRound(event->globalPosition().y());
    m_startTop = y();
}

void LayoutBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    // No bounds: a box may be dropped above or below the mock-up.
    move(x(), m_startTop + qRound(event->globalPosition().y()) - m_pressY);
}

void LayoutBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button during a drag is passed on to QLineEdit and leaves the drag
    // running.
    if (!m_dragging || event->button() != Qt::LeftButton) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    if (dropped)
        dropped();
}

void LayoutBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (focusLost)
        focusLost();
}
