#pragma once

#include <QDate>
#include <QFrame>

class QCalendarWidget;
class QLabel;

// The drop-down calendar of a date field. Its title shows the month in the
// field's title format ("gggee年mm月", "yyyy年 mm月" …), which the platform's
// calendar cannot, so it draws its own title bar.
class CalendarPopup : public QFrame
{
    Q_OBJECT

public:
    explicit CalendarPopup(QWidget* parent = nullptr);

    void setTitleFormat(const QString& format);
    QString titleFormat() const { return m_titleFormat; }
    QString titleText() const;
    // Opens under `anchor` (global coordinates) on `date`, or today when it is invalid.
    void popup(const QRect& anchor, const QDate& date);
    QCalendarWidget* calendar() const { return m_calendar; }

Q_SIGNALS:
    void picked(const QDate& date);

private:
    void updateTitle();

    QCalendarWidget* m_calendar;
    QLabel* m_title;
    QString m_titleFormat;
};
