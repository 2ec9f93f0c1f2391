#include "core/RecordCount.h"

#include "platform/text/Money.h"

namespace {

QString grouped(qint64 n)
{
    return Money::fromUnits(n).format(QStringLiteral("#,###"));
}

} // namespace

QString RecordCount::text() const
{
    if (shown != total)
        return grouped(shown) + QStringLiteral(" / ") + grouped(total);
    return grouped(total);
}
