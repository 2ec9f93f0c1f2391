#pragma once

#include <QFrame>

// The stand-in for the platform's line control: a straight line between two
// points of its container, horizontal or vertical.
class LineControl : public QFrame
{
public:
    explicit LineControl(QWidget* parent = nullptr);

    // End points in pixels of the container; the line covers both.
    void setEnds(const QPoint& from, const QPoint& to);
    QPoint from() const { return m_from; }
    QPoint to() const { return m_to; }

private:
    QPoint m_from;
    QPoint m_to;
};
