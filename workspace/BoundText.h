#pragma once

#include <QString>
#include <QVariant>

// The SQLite driver binds a null QString as Null: a text that must be stored
// as the empty text when blank goes through boundText.
inline QVariant boundText(const QString& text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// A text stored as Null when blank, never as the empty text.
inline QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A yes/no column is NOT NULL: a Null value is stored as "no".
inline QVariant yesNoValue(const QVariant& value)
{
    return value.isNull() ? QVariant(0) : value;
}
