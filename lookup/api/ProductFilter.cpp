/*
 * Builds a parameterised condition. Each non-empty value adds a placeholder and its bound value in
 * the same order; with both values set, the text is "品種 = ? and 規格 = ?".
 */
#include "lookup/api/ProductFilter.h"

#include <QStringList>

SqlCondition productKindFilter(const QString& 品種, const QString& 規格)
{
    QStringList conditions;
    SqlCondition filter;
    if (!品種.isEmpty()) {
        conditions << QStringLiteral("品種 = ?");
        filter.values << 品種;
    }
    if (!規格.isEmpty()) {
        conditions << QStringLiteral("規格 = ?");
        filter.values << 規格;
    }
    filter.text = conditions.join(QStringLiteral(" and "));
    return filter;
}
