/*
 * Proposes quotation numbers and keeps the counter in 自社情報 from falling behind. read takes the
 * first row's value. next adds one to the larger of that value and the highest stored 伝票番号. raise
 * writes a stored number only when it exceeds the kept one, inserting the row when the table has
 * none.
 */
#include "workspace/QuotationCounter.h"

#include <algorithm>
#include <limits>

DbRead<QuotationCounter::Kept> QuotationCounter::read() const
{
    DbRead<Kept> kept;
    kept.result = m_db.eachRow(QStringLiteral("select 最大見積書番号 from 自社情報 order by rowid limit 1"), {},
                               [&kept](const DbRow& q) {
                                   kept.value.rowExists = true;
                                   bool number = false;
                                   const qint64 v = q.value(0).toLongLong(&number);
                                   // A Null or non-numeric counter counts as 0.
                                   kept.value.highest = number ? v : 0;
                                   return false;
                               });
    // On a failed read the value is reset, so rowExists and highest never describe a partial row.
    if (!kept.result)
        kept.value = {};
    return kept;
}

DbRead<std::optional<qint32>> QuotationCounter::next() const
{
    const auto [kept, keptRead] = read();
    if (!keptRead)
        return {std::nullopt, keptRead};
    // A counter behind the stored quotations (an edited or converted data
    // file) would propose a stored number, and storing would replace it.
    const auto [highestStored, storedRead] = m_db.scalar(QStringLiteral("select max(伝票番号) from 見積書ヘッダ"));
    if (!storedRead)
        return {std::nullopt, storedRead};
    // With no stored quotation, max() is Null and counts as 0, so an empty file with no counter
    // proposes 1.
    const qint64 highest = std::max(kept.highest, highestStored.toLongLong());
    // Example: a highest of 2147483647 has no next 32-bit number, so nothing is proposed, with a
    // successful result.
    if (highest >= std::numeric_limits<qint32>::max())
        return {std::nullopt, {}};
    return {qint32(highest + 1), {}};
}

DbResult QuotationCounter::raise(qint32 stored) const
{
    const auto [kept, r] = read();
    if (!r || stored <= kept.highest)
        return r;
    if (!kept.rowExists)
        return m_db.exec(QStringLiteral("insert into 自社情報 (最大見積書番号) values (?)"), {stored});
    return m_db.exec(QStringLiteral("update 自社情報 set 最大見積書番号 = ? "
                                    "where rowid = (select min(rowid) from 自社情報)"),
                     {stored});
}
