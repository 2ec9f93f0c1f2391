/*
 * Builds the SQL of the product search from the user's filters and reads the result row by row
 * into ProductRow values. Each search puts the seven columns of kColumns first, in the order
 * read() maps them by position, and passes every user text as a bound value in the same order as
 * its placeholders. read() stops at kMaxRows rows and turns a failure into an empty result with a
 * warning.
 */
#include "lookup/product/ProductQuery.h"

#include "lookup/api/ProductFilter.h"
#include "platform/db/KanaMatch.h"
#include "platform/db/YesNo.h"

#include <QtDebug>

namespace {

// Positions 1 to 7 of every result; byKana's order by 8, 7 and 1 counts on this order.
const QString kColumns = QStringLiteral("select 名称, 品種, 規格, 単位, 単価, 非課税, ふりがな");

} // namespace

QStringList ProductQuery::codeList(const QString& kcode) const
{
    QStringList entries;
    const DbResult r = m_db.eachRow(
        QStringLiteral("select sname from コードマスタ where kcode = ? and sname is not null order by code"),
        {kcode}, [&entries](const DbRow& row) {
            entries << row.value(0).toString();
            return true;
        });
    // The entries gathered so far are still returned; the failure is only logged with its kind.
    if (!r)
        qWarning().noquote() << "pick list" << kcode << "not read:" << r.engineText;
    return entries;
}

ProductRows ProductQuery::byFilters(const QString& 品種, const QString& 規格) const
{
    const SqlCondition chosen = productKindFilter(品種, 規格);
    QString statement = kColumns + QStringLiteral(" from 商品マスタ");
    // An empty condition means neither filter applies, so no where clause is added.
    if (!chosen.text.isEmpty())
        statement += QStringLiteral(" where ") + chosen.text;
    statement += QStringLiteral(" order by 名称 limit %1").arg(kMaxRows);
    return read(statement, chosen.values);
}

ProductRows ProductQuery::byKana(const QString& key, const QString& 品種, const QString& 規格) const
{
    const SqlCondition chosen = productKindFilter(品種, 規格);
    const QStringList conditions = chosen.text.isEmpty() ? QStringList() : QStringList{chosen.text};
    const QVariantList& values = chosen.values;
    if (key.isEmpty()) {
        // Rows another tool wrote since the last start have a Null key.
        const QString where = kColumns + QStringLiteral(" from 商品マスタ where ")
            + (conditions + QStringList{QStringLiteral("ふりがな is null")}).join(QStringLiteral(" and "));
        // Both halves carry the same conditions, so their values are bound twice: a filter with
        // two values binds four, the first two for the = '' half and the same two again for the is
        // null half. order by 1 sorts the union by 名称.
        return read(where + QStringLiteral(" and かなキー = '' union all ") + where
                        + QStringLiteral(" and かなキー is null order by 1 limit %1").arg(kMaxRows),
                    values + values);
    }
    // The stored key orders and finds the rows through its indexes; the rows
    // another tool wrote since the last start have no key yet and are folded here.
    const KanaStartsWith parts =
        kanaStartsWithParts({QStringLiteral("ふりがな"), QStringLiteral("かなキー")}, key);
    QStringList keyed = conditions;
    keyed << parts.keyed.text;
    const QVariantList keyedValues = values + parts.keyed.values;
    QStringList unkeyed = conditions;
    unkeyed << parts.unkeyed.text;
    const QVariantList unkeyedValues = values + parts.unkeyed.values;
    // Both halves give an eighth column, the stored key or the key folded from ふりがな, so the union
    // sorts by key, then by reading under KANA, then by name. keyedValues come before
    // unkeyedValues because the keyed half's placeholders come first in the statement.
    const QString statement = kColumns + QStringLiteral(", かなキー as k from 商品マスタ where ")
        + keyed.join(QStringLiteral(" and ")) + QStringLiteral(" union all ") + kColumns
        + QStringLiteral(", kanafold(ふりがな) from 商品マスタ where ") + unkeyed.join(QStringLiteral(" and "))
        + QStringLiteral(" order by 8, 7 collate KANA, 1 limit %1").arg(kMaxRows);
    return read(statement, keyedValues + unkeyedValues);
}

ProductRows ProductQuery::read(const QString& statement, const QVariantList& values) const
{
    ProductRows found;
    found.value.reserve(kMaxRows);
    found.result = m_db.eachRow(statement, values, [&found](const DbRow& q) {
        found.value.append({q.value(0), q.value(1), q.value(2), q.value(3),
                           Money::fromDb(q.value(4)), readYesNo(q.value(5)), q.value(6)});
        // Returning false once kMaxRows rows are held ends the read, matching the limit in the
        // SQL.
        return found.value.size() < kMaxRows;
    });
    if (!found.result) {
        qWarning().noquote() << "product search failed:" << found.result.engineText;
        // Rows read before the failure are dropped so the caller never lists a partial result.
        found.value.clear();
    }
    return found;
}
