/*
 * Reads a yes/no value: Null or unrecognised input gives no answer, a number is true unless zero,
 * and trimmed True/False text in any case counts.
 */
#include "platform/db/YesNo.h"

std::optional<bool> readYesNo(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok)
        return number != 0;
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}
