#pragma once

#include <QDate>
#include <QLineEdit>

#include <optional>

class CalendarPopup;
class QToolButton;

// The stand-in for the edit set's date field: a date that may be Null (shown
// as nothing), shown and typed in one format with era or western years
// ("gggee年mm月dd日", "yyyy/mm/dd" …), with a drop-down calendar. A typed
// text that names no date is refused: the field goes back to its date.
class DateEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget* parent = nullptr);

    std::optional<QDate> date() const { return m_date; }
    void setDate(std::optional<QDate> date);
    void clearDate() { setDate(std::nullopt); }
    // The old control took its value as "yyyymmdd"; false (and no change)
    // when the text names no date.
    [[nodiscard]] bool setDateText(const QString& yyyymmdd);

    // Input and display format.
    void setFormat(const QString& format);
    QString format() const { return m_format; }
    void setCalendarTitleFormat(const QString& format);
    QString calendarTitleFormat() const;
    CalendarPopup* calendarPopup() const { return m_popup; }
    void showCalendar();

Q_SIGNALS:
    void dateEdited();
    void focusLost();
    // Before the field acts on a key; set *key to 0 to swallow it.
    void keyDown(int* key, Qt::KeyboardModifiers modifiers);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool commitTyped();
    void showDate();
    void takeDate(std::optional<QDate> date);

    std::optional<QDate> m_date;
    QString m_format = QStringLiteral("yyyy/mm/dd");
    CalendarPopup* m_popup;
    QToolButton* m_drop;
};
