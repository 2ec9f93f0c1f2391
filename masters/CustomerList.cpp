/*
 * Keeps the customer work list w顧客マスタ and the master 顧客マスタ in step. load and storeCard rebuild the
 * list from the master under the filters, while store, storeCard and deleteMarked write to the
 * master. Every write of a master row goes through writeMaster, so かなキー is always written from the
 * same ふりがな it accompanies. Each public action runs in one transaction, so a failure in a later
 * step undoes the earlier ones.
 */
#include "masters/CustomerList.h"

#include "core/ReadingOrder.h"
#include "platform/db/KanaFold.h"
#include "platform/db/SqlLike.h"
#include "platform/db/Transaction.h"

#include <QStringList>


namespace CustomerList {

namespace {

// The five stored fields in CustomerRecord order; used as both the insert column list and the
// select list, so both sides name the same columns.
const QString kFields = QStringLiteral("顧客名, 顧客情報, ふりがな, 敬称, 顧客区分");

// The list's rows are replaced inside the caller's transaction; their counts
// are taken from the copy and the master's name index, not by reading the
// list again.
DbRead<RecordCount> replaceList(const Database& db, const CustomerListFilters& filters)
{
    QStringList conditions;
    QVariantList values;
    // A filter is added only when its text is non-empty, and its values are appended in the same
    // order as its placeholders in the joined conditions.
    if (!filters.顧客区分.isEmpty()) {
        const SqlCondition kind = containsText(QStringLiteral("顧客区分"), filters.顧客区分);
        conditions << kind.text;
        values << kind.values;
    }
    if (!filters.かな.isEmpty()) {
        const SqlCondition reading = kanaContains(kMasterReading, filters.かな);
        conditions << reading.text;
        values << reading.values;
    }
    // Emptied before the copy, so the list holds only rows that pass the filters, all newly
    // inserted.
    if (const DbResult r = db.exec(QStringLiteral("delete from w顧客マスタ")); !r)
        return {{}, r};
    const QString filter = conditions.join(QStringLiteral(" and "));
    QString statement = QStringLiteral("insert into w顧客マスタ (%1) select %1 from 顧客マスタ").arg(kFields);
    if (!filter.isEmpty())
        statement += QStringLiteral(" where ") + filter;
    statement += QStringLiteral(" order by ") + kReadingOrder + QStringLiteral(", 顧客名");
    qint64 copied = 0;
    if (const DbResult r = db.exec(statement, values, &copied); !r)
        return {{}, r};
    // The same filter text and values are passed so the master can be counted under the conditions
    // that chose the copy.
    return copiedCount(db, QStringLiteral("顧客マスタ"), QStringLiteral("顧客名"), copied, filter, values);
}

} // namespace

DbRead<RecordCount> load(const Database& db, const CustomerListFilters& filters)
{
    RecordCount counted;
    const DbResult r = inTransaction(db, [&] {
        // On failure replaceList gives an empty count, which load returns together with the
        // failure while the rollback restores the old list.
        const DbRead<RecordCount> replaced = replaceList(db, filters);
        counted = replaced.value;
        return replaced.result;
    }, Transaction::Lock::AtFirstWrite);
    return {counted, r};
}

DbRead<RecordCount> count(const Database& db)
{
    return countOf(db, QStringLiteral("select count(顧客名) from w顧客マスタ"),
                   QStringLiteral("select count(顧客名) from 顧客マスタ"));
}

DbResult store(const Database& db)
{
    return inTransaction(db, [&] {
        QVector<CustomerRecord> customers;
        // <> '' also leaves out Null names, since a comparison with Null is not true. All rows are
        // read before any write, in rowseq order, so with two rows named A at rowseq 3 and 7 the
        // master keeps row 7's fields.
        const DbResult r = db.eachRow(
            QStringLiteral("select %1 from w顧客マスタ where 顧客名 <> '' order by rowseq").arg(kFields), {},
            [&customers](const DbRow& q) {
                customers.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
                return true;
            });
        if (!r)
            return r;
        return writeMaster(db, customers);
    });
}

DbResult deleteMarked(const Database& db)
{
    return inTransaction(db, [&] {
        // The master is deleted from first because its subquery needs the marked rows still in the
        // list; swapping the two steps would delete no customers.
        if (const DbResult r = db.exec(QStringLiteral(
                "delete from 顧客マスタ where 顧客名 in (select 顧客名 from w顧客マスタ where チェック <> 0)"));
            !r)
            return r;
        return db.exec(QStringLiteral("delete from w顧客マスタ where チェック <> 0"));
    });
}

DbResult storeCard(const Database& db, const CustomerRecord& card, const CustomerListFilters& filters)
{
    return inTransaction(db, [&] {
        if (const DbResult r = writeMaster(db, {card}); !r)
            return r;
        // A failed reload rolls back the card's write as well.
        return replaceList(db, filters).result;
    });
}

DbResult writeMaster(const Database& db, const QVector<CustomerRecord>& customers)
{
    // The reading key is written with the reading, as every writer of a reading does.
    const QString statement = QStringLiteral(
        "insert into 顧客マスタ (%1, かなキー) values (?, ?, ?, ?, ?, ?) on conflict (顧客名) do update set "
        "顧客情報 = excluded.顧客情報, ふりがな = excluded.ふりがな, 敬称 = excluded.敬称, "
        "顧客区分 = excluded.顧客区分, かなキー = excluded.かなキー").arg(kFields);
    for (const CustomerRecord& c : customers) {
        // The first failure stops the loop; rows written before it are undone by the caller's
        // transaction.
        if (const DbResult r = db.exec(statement, {c.顧客名, c.顧客情報, c.ふりがな, c.敬称, c.顧客区分, kanaKey(c.ふりがな)}); !r)
            return r;
    }
    return {};
}

} // namespace CustomerList
