/*
 * Gives the tax rate for a date from a table ordered newest first: the first entry starting on or
 * before the day wins, and a day before every entry gives 0.
 */
#include "workspace/TaxRate.h"

#include <array>

namespace {

struct RateFrom
{
    QDate from;
    int percent;
};

const std::array<RateFrom, 4>& rates()
{
    static const std::array<RateFrom, 4> table{{
        {QDate(2019, 10, 1), 10},
        {QDate(2014, 4, 1), 8},
        {QDate(1997, 4, 1), 5},
        {QDate(1989, 4, 1), 3},
    }};
    return table;
}

} // namespace

int TaxRatePercent(const QDate& date)
{
    const QDate day = date.isNull() ? QDate::currentDate() : date;
    for (const RateFrom& r : rates()) {
        if (day >= r.from)
            return r.percent;
    }
    return 0;
}
