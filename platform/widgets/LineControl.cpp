/*
 * Shows a line as a frameless widget filled black and sized to the rectangle its two ends span.
 */
#include "platform/widgets/LineControl.h"

LineControl::LineControl(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
}

void LineControl::setEnds(const QPoint& from, const QPoint& to)
{
    m_from = from;
    m_to = to;
    // normalized() takes the ends in either order; from (10,5) to (0,5) gives an 11 by 1 pixel
    // widget.
    setGeometry(QRect(from, to).normalized());
}
