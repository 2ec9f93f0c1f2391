#include "workspace/HistoryList.h"

#include "platform/db/Transaction.h"

namespace {

// The headers of the list, newest first, as a select after "select …".
QString listedHeaders(const HistoryList::Filter& filter, QVariantList* values)
{
    QStringList conditions;
    if (!filter.顧客名.isEmpty()) {
        conditions << QStringLiteral("顧客名 = ?");
        *values << filter.顧客名;
    }
    if (filter.開始.isValid()) {
        conditions << QStringLiteral("日付 >= ?");
        *values << filter.開始.toString(Qt::ISODate);
    }
    if (filter.終了.isValid()) {
        conditions << QStringLiteral("日付 <= ?");
        *values << filter.終了.toString(Qt::ISODate);
    }
    QString from = QStringLiteral(" from 見積書ヘッダ");
    if (!conditions.isEmpty())
        from += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    return from;
}

} // namespace

HistoryList::ReadResult HistoryList::Read見積履歴(const Filter& filter) const
{
    ReadResult read;
    {
        Transaction transaction(m_db);
        if (!transaction.isActive())
            return {transaction.result(), {}};
        if (read.result = m_db.exec(QStringLiteral("delete from w履歴リスト")); !read.result)
            return read;
        if (const Appended first = append(filter, kFirstRows); !first.result)
            return {first.result, {}};
        if (read.result = transaction.commit(); !read.result)
            return read;
    }
    // Counted on the smallest index, less the few without a name.
    const DbRead<QVariant> total = m_db.scalar(QStringLiteral("select count(*) - (select count(*) from 見積書ヘッダ "
                                                              "where 顧客名 is null) from 見積書ヘッダ"));
    read.result = total.result;
    read.count.total = total.value.toLongLong();
    if (!read.result)
        return read;
    QVariantList values;
    const QString from = listedHeaders(filter, &values);
    // Without conditions the list is every quotation: no second count.
    if (values.isEmpty()) {
        read.count.shown = read.count.total;
        return read;
    }
    const DbRead<QVariant> shown = m_db.scalar(QStringLiteral("select count(顧客名)") + from, values);
    read.result = shown.result;
    read.count.shown = shown.value.toLongLong();
    return read;
}

HistoryList::Appended HistoryList::append(const Filter& filter, int rows) const
{
    Appended done;
    // The list goes on after its last row; rows leave the list only with
    // their quotations, so those before it are all listed.
    QVariantList last;
    done.result = m_db.eachRow(QStringLiteral("select 日付, 伝票番号 from w履歴リスト order by rowid desc limit 1"), {},
                               [&last](const DbRow& row) {
                                   last = {row.value(0), row.value(1)};
                                   return false;
                               });
    if (!done.result)
        return done;
    // Newest first, equal dates the higher number first, quotations without a
    // date last: the dated ones after the last row, then the undated ones.
    struct Part
    {
        QString after;
        QVariantList values;
    };
    QVector<Part> parts;
    if (last.isEmpty())
        parts.append(Part{});
    else if (last.at(0).isNull())
        parts.append({QStringLiteral("日付 is null and 伝票番号 < ?"), {last.at(1)}});
    else
        parts << Part{QStringLiteral("(日付, 伝票番号) < (?, ?)"), {last.at(0), last.at(1)}}
              << Part{QStringLiteral("日付 is null"), {}};
    for (const Part& part : std::as_const(parts)) {
        if (done.rows >= rows)
            break;
        QVariantList values;
        QString from = listedHeaders(filter, &values);
        if (!part.after.isEmpty()) {
            from += values.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ");
            from += part.after;
            values << part.values;
        }
        values << rows - done.rows;
        qint64 added = 0;
        done.result = m_db.exec(QStringLiteral("insert into w履歴リスト (伝票番号, 日付, 顧客名, 件名) "
                                               "select 伝票番号, 日付, 顧客名, 件名")
                                    + from + QStringLiteral(" order by 日付 desc, 伝票番号 desc limit ?"),
                                values, &added);
        if (!done.result)
            return done;
        done.rows += int(added);
    }
    return done;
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
    const DbRead<QVariant> count = m_db.scalar(QStringLiteral("select count(*) from (%1)").arg(ticked));
    done.result = count.result;
    done.deleted = count.value.toInt();
    if (!done.result || done.deleted == 0)
        return done;
    for (const QString& table : {QStringLiteral("見積書ヘッダ"), QStringLiteral("見積書")}) {
        done.result = m_db.exec(QStringLiteral("delete from %1 where 伝票番号 in (%2)").arg(table, ticked));
        if (!done.result)
            return {done.result, 0};
    }
    if (done.result = m_db.exec(QStringLiteral("delete from w履歴リスト where チェック <> 0")); !done.result)
        return {done.result, 0};
    if (done.result = transaction.commit(); !done.result)
        return {done.result, 0};
    return done;
}
