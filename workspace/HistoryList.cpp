#include "workspace/HistoryList.h"

#include "platform/db/Transaction.h"

HistoryList::ReadResult HistoryList::Read見積履歴(const Filter& filter) const
{
    QStringList conditions;
    QVariantList values;
    if (!filter.顧客名.isEmpty()) {
        conditions << QStringLiteral("顧客名 = ?");
        values << filter.顧客名;
    }
    if (filter.開始.isValid()) {
        conditions << QStringLiteral("日付 >= ?");
        values << filter.開始.toString(Qt::ISODate);
    }
    if (filter.終了.isValid()) {
        conditions << QStringLiteral("日付 <= ?");
        values << filter.終了.toString(Qt::ISODate);
    }
    QString select = QStringLiteral(
        "insert into w履歴リスト (伝票番号, 日付, 顧客名, 件名) "
        "select 伝票番号, 日付, 顧客名, 件名 from 見積書ヘッダ");
    if (!conditions.isEmpty())
        select += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    // Equal dates keep a fixed order: the higher number first.
    select += QStringLiteral(" order by 日付 desc, 伝票番号 desc");

    ReadResult read;
    {
        Transaction transaction(m_db);
        if (!transaction.isActive())
            return {transaction.result(), {}};
        if (read.result = m_db.exec(QStringLiteral("delete from w履歴リスト")); !read.result)
            return read;
        if (read.result = m_db.exec(select, values); !read.result)
            return read;
        if (read.result = transaction.commit(); !read.result)
            return read;
    }
    read.count.total = m_db.scalar(QStringLiteral("select count(顧客名) from 見積書ヘッダ"), {},
                                   &read.result).toLongLong();
    if (!read.result)
        return read;
    read.count.shown = m_db.scalar(QStringLiteral("select count(顧客名) from w履歴リスト"), {},
                                   &read.result).toLongLong();
    return read;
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
    if (done.result = m_db.exec(QStringLiteral("delete from w履歴リスト where チェック <> 0")); !done.result)
        return {done.result, 0};
    if (done.result = transaction.commit(); !done.result)
        return {done.result, 0};
    return done;
}
