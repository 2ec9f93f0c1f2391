#include "workspace/HistoryList.h"

#include "platform/db/Transaction.h"

#include <QtDebug>

namespace {

// The filter as conditions on 見積書ヘッダ, its values added to `values`.
QStringList conditions(const HistoryList::Filter& filter, QVariantList* values)
{
    QStringList where;
    if (!filter.顧客名.isEmpty()) {
        where << QStringLiteral("顧客名 = ?");
        *values << filter.顧客名;
    }
    if (filter.開始.isValid()) {
        where << QStringLiteral("日付 >= ?");
        *values << filter.開始.toString(Qt::ISODate);
    }
    if (filter.終了.isValid()) {
        where << QStringLiteral("日付 <= ?");
        *values << filter.終了.toString(Qt::ISODate);
    }
    return where;
}

QString whereClause(const QStringList& conditions)
{
    return conditions.isEmpty() ? QString() : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
}

// The list's order is newest first, equal dates the higher number first,
// quotations without a date last (Null sorts lowest); read towards the start
// it is the reverse.
const QString kTowardsEnd = QStringLiteral("日付 desc, 伝票番号 desc");
const QString kTowardsStart = QStringLiteral("日付, 伝票番号");

// A listed row whose neighbours are read on from it.
struct Anchor
{
    int position = 0;
    QVariant date;
    QVariant number;
};

// One stretch of the list in the direction read: rows of one condition, each
// read along an index.
struct Stretch
{
    QString condition;
    QVariantList values;
};

// The stretches after `from` towards the end or the start, from an end of the list without `from`.
QVector<Stretch> stretches(const std::optional<Anchor>& from, bool towardsEnd)
{
    if (!from)
        return {Stretch{}};
    const QVariantList key{from->date, from->number};
    if (towardsEnd) {
        if (from->date.isNull())
            return {{QStringLiteral("日付 is null and 伝票番号 < ?"), {from->number}}};
        return {{QStringLiteral("(日付, 伝票番号) < (?, ?)"), key}, {QStringLiteral("日付 is null"), {}}};
    }
    if (from->date.isNull())
        return {{QStringLiteral("日付 is null and 伝票番号 > ?"), {from->number}},
                {QStringLiteral("日付 is not null"), {}}};
    return {{QStringLiteral("(日付, 伝票番号) > (?, ?)"), key}};
}

} // namespace

HistoryList::ReadResult HistoryList::Read見積履歴(const Filter& filter) const
{
    ReadResult read;
    if (read.result = m_db.exec(QStringLiteral("delete from w履歴リスト")); !read.result)
        return read;
    // Counted on the smallest index, less the few without a name.
    const qint64 all = m_db.scalar(QStringLiteral("select count(*) from 見積書ヘッダ"), {}, &read.result).toLongLong();
    if (!read.result)
        return read;
    read.count.total = all - m_db.scalar(QStringLiteral("select count(*) from 見積書ヘッダ where 顧客名 is null"), {},
                                         &read.result)
                                 .toLongLong();
    if (!read.result)
        return read;
    QVariantList values;
    const QString where = whereClause(conditions(filter, &values));
    // Without conditions the list is every quotation: no second count.
    if (values.isEmpty()) {
        read.listed = int(all);
        read.count.shown = read.count.total;
        return read;
    }
    read.result = m_db.eachRow(QStringLiteral("select count(*), count(顧客名) from 見積書ヘッダ") + where, values,
                               [&read](const DbRow& row) {
                                   read.listed = row.value(0).toInt();
                                   read.count.shown = row.value(1).toLongLong();
                                   return false;
                               });
    return read;
}

std::optional<int> HistoryList::size(const Filter& filter) const
{
    QVariantList values;
    DbResult result;
    const QVariant rows = m_db.scalar(
        QStringLiteral("select count(*) from 見積書ヘッダ") + whereClause(conditions(filter, &values)), values, &result);
    if (!result) {
        qWarning().noquote() << "cannot count the quotations:" << result.engineText;
        return std::nullopt;
    }
    return rows.toInt();
}

DbResult HistoryList::fill(const Filter& filter, int listed, int first, int count) const
{
    const int end = qMin(first + count, listed);
    QVector<bool> held(qMax(end - first, 0));
    DbResult r = m_db.eachRow(QStringLiteral("select rowseq from w履歴リスト where rowseq between ? and ?"),
                              {first + 1, end}, [&](const DbRow& row) {
                                  held[row.value(0).toInt() - 1 - first] = true;
                                  return true;
                              });
    const auto anchor = [this, &r](const QString& sql, int at) -> std::optional<Anchor> {
        std::optional<Anchor> found;
        r = m_db.eachRow(sql, {at}, [&found](const DbRow& row) {
            found = Anchor{row.value(0).toInt() - 1, row.value(1), row.value(2)};
            return false;
        });
        return found;
    };
    for (int gap = 0; r && gap < held.size();) {
        if (held.at(gap)) {
            ++gap;
            continue;
        }
        int gapEnd = gap;
        while (gapEnd < held.size() && !held.at(gapEnd))
            ++gapEnd;
        const int from = first + gap;
        const int to = first + gapEnd;
        gap = gapEnd;
        const std::optional<Anchor> before = anchor(
            QStringLiteral("select rowseq, 日付, 伝票番号 from w履歴リスト where rowseq <= ? order by rowseq desc limit 1"),
            from);
        if (!r)
            break;
        const std::optional<Anchor> after = anchor(
            QStringLiteral("select rowseq, 日付, 伝票番号 from w履歴リスト where rowseq > ? order by rowseq limit 1"), to);
        if (!r)
            break;
        const int skipTowardsEnd = from - (before ? before->position : -1) - 1;
        const int skipTowardsStart = (after ? after->position : listed) - to;
        const bool towardsEnd = skipTowardsEnd <= skipTowardsStart;
        int skip = towardsEnd ? skipTowardsEnd : skipTowardsStart;
        int wanted = to - from;
        // The rowseq of the next row read, and the step to the one after it.
        int next = towardsEnd ? from + 1 : to;
        const int step = towardsEnd ? 1 : -1;
        const QString order = towardsEnd ? kTowardsEnd : kTowardsStart;
        for (const Stretch& stretch : stretches(towardsEnd ? before : after, towardsEnd)) {
            if (wanted == 0)
                break;
            QVariantList values;
            QStringList where = conditions(filter, &values);
            if (!stretch.condition.isEmpty()) {
                where << stretch.condition;
                values << stretch.values;
            }
            const QString source = QStringLiteral("from 見積書ヘッダ") + whereClause(where);
            qint64 added = 0;
            r = m_db.exec(QStringLiteral("insert into w履歴リスト (rowseq, 伝票番号, 日付, 顧客名, 件名) "
                                         "select ? + ? * (row_number() over (order by %1) - 1), 伝票番号, 日付, 顧客名, 件名 "
                                         "from (select 伝票番号, 日付, 顧客名, 件名 %2 order by %1 limit ? offset ?)")
                              .arg(order, source),
                          QVariantList{next, step} + values + QVariantList{wanted, skip}, &added);
            if (!r)
                break;
            if (added > 0) {
                wanted -= int(added);
                next += step * int(added);
                skip = 0;
            } else if (skip > 0) {
                // The stretch holds fewer rows than are passed over: the rest are passed in the next.
                skip -= m_db.scalar(QStringLiteral("select count(*) from (select 1 %1 limit ?)").arg(source),
                                    values + QVariantList{skip}, &r)
                            .toInt();
                if (!r)
                    break;
            }
        }
    }
    return r;
}

DbResult HistoryList::Clear履歴() const
{
    return m_db.exec(QStringLiteral("delete from w履歴リスト"));
}

HistoryList::DeleteResult HistoryList::Delete履歴() const
{
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return {transaction.result(), 0};
    DeleteResult done;
    // Old files hold −1 for a tick: any non-zero value is ticked.
    const QString ticked = QStringLiteral("select 伝票番号 from w履歴リスト where チェック <> 0");
    done.deleted = m_db.scalar(QStringLiteral("select count(*) from (%1)").arg(ticked), {},
                               &done.result).toInt();
    if (!done.result || done.deleted == 0)
        return done;
    for (const QString& table : {QStringLiteral("見積書ヘッダ"), QStringLiteral("見積書")}) {
        done.result = m_db.exec(QStringLiteral("delete from %1 where 伝票番号 in (%2)").arg(table, ticked));
        if (!done.result)
            return {done.result, 0};
    }
    // The rows that stay move up by the ticked ones before them, through
    // negative numbers so that no two rows ever hold the same one.
    if (done.result = m_db.exec(QStringLiteral(
            "update w履歴リスト set rowseq = -m.新 from (select rowseq as 旧, チェック as 印, "
            "rowseq - sum(チェック <> 0) over (order by rowseq) as 新 from w履歴リスト) as m "
            "where m.旧 = w履歴リスト.rowseq and m.印 = 0 and m.新 <> m.旧"));
        !done.result)
        return {done.result, 0};
    if (done.result = m_db.exec(QStringLiteral("delete from w履歴リスト where チェック <> 0")); !done.result)
        return {done.result, 0};
    if (done.result = m_db.exec(QStringLiteral("update w履歴リスト set rowseq = -rowseq where rowseq < 0"));
        !done.result)
        return {done.result, 0};
    if (done.result = transaction.commit(); !done.result)
        return {done.result, 0};
    return done;
}
