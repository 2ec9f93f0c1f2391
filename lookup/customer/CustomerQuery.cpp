/*
 * Turns the dialog's filters or a kana key into a where clause with bound values, and read() wraps
 * it in one select over 顧客マスタ sorted by reading and then by name. Each condition's text and its
 * values are appended together, so the values stay in the order their conditions appear.
 */
#include "lookup/customer/CustomerQuery.h"

#include "platform/db/KanaMatch.h"
#include "platform/db/SqlLike.h"

#include <QStringList>
#include <QtDebug>

namespace {

const KanaColumns kReading{QStringLiteral("ふりがな"), QStringLiteral("かなキー")};

} // namespace

CustomerRows CustomerQuery::byFilters(const CustomerFilters& filters) const
{
    QStringList conditions;
    QVariantList values;
    if (!filters.かな.isEmpty()) {
        const SqlCondition reading = kanaContains(kReading, filters.かな);
        conditions << reading.text;
        values << reading.values;
    }
    // Each box names the field it searches; empty boxes add nothing, and with every filter empty
    // the where clause is empty and all customers up to kMaxRows are read.
    const std::pair<const char16_t*, const QString*> boxes[] = {
        {u"顧客情報", &filters.電話番号}, {u"顧客名", &filters.顧客名}, {u"顧客名", &filters.住所1}};
    for (const auto& [field, text] : boxes) {
        if (text->isEmpty())
            continue;
        const SqlCondition box = containsText(QString::fromUtf16(field), *text);
        conditions << box.text;
        values << box.values;
    }
    return read(conditions.isEmpty() ? QString() : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and ")),
                values);
}

CustomerRows CustomerQuery::byKana(const QString& key) const
{
    // ゐ and the blank have no other kana forms to match: their keys list every
    // customer with a reading.
    if (key == u"ゐ" || key == u"　")
        return read(QStringLiteral(" where %1 is not null").arg(kReading.reading), {});
    const SqlCondition reading = kanaStartsWith(kReading, key);
    return read(QStringLiteral(" where ") + reading.text, reading.values);
}

CustomerRows CustomerQuery::read(const QString& where, const QVariantList& values) const
{
    CustomerRows found;
    const QString statement = QStringLiteral("select 顧客名, 顧客情報 from 顧客マスタ") + where
        + QStringLiteral(" order by ") + kanaOrder(kReading)
        + QStringLiteral(", 顧客名 limit %1").arg(kMaxRows);
    found.value.reserve(kMaxRows);
    found.result = m_db.eachRow(statement, values, [&found](const DbRow& q) {
        found.value.append({q.value(0), q.value(1)});
        // Returning false once kMaxRows rows are held ends the walk, matching the limit written
        // into the statement.
        return found.value.size() < kMaxRows;
    });
    if (!found.result) {
        qWarning().noquote() << "customer search failed:" << found.result.engineText;
        // Rows gathered before a failure are dropped, so a failed search always gives an empty
        // list.
        found.value.clear();
    }
    return found;
}
