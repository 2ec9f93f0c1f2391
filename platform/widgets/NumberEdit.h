#pragma once

#include "platform/text/Money.h"

#include <QLineEdit>

#include <limits>
#include <optional>

// The stand-in for the edit set's number field: a value that may be Null
// (shown as nothing, distinct from 0), shown in a display format ("#,###",
// "￥ ###,###,###,##0" …) and typed as a plain number. A typed text that is
// no number, or lies outside the range, is refused: the field goes back to
// the value it had.
class NumberEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit NumberEdit(QWidget* parent = nullptr);

    std::optional<Money> value() const { return m_value; }
    void setValue(std::optional<Money> value);
    // Null.
    void clearValue() { setValue(std::nullopt); }

    void setDisplayFormat(const QString& format);
    QString displayFormat() const { return m_format; }
    void setRange(Money minimum, Money maximum);
    Money minimum() const { return m_min; }
    Money maximum() const { return m_max; }

Q_SIGNALS:
    // The user changed the value (after typing, when the field is left or Enter is pressed).
    void valueEdited();
    void focusLost();
    // Before the field acts on a key; set *key to 0 to swallow it.
    void keyDown(int* key, Qt::KeyboardModifiers modifiers);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool commitTyped();
    void showValue();

    std::optional<Money> m_value;
    QString m_format;
    Money m_min = Money::fromRaw(std::numeric_limits<qint64>::min());
    Money m_max = Money::fromRaw(std::numeric_limits<qint64>::max());
    bool m_typing = false;
    bool m_selectOnRelease = false;
};
