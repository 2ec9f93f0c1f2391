#include "workspace/QuotationCounter.h"

#include <QtDebug>

#include <algorithm>
#include <limits>

std::optional<QuotationCounter::Kept> QuotationCounter::read(DbResult* result) const
{
    Kept kept;
    const DbResult r = m_db.eachRow(
        QStringLiteral("select 最大見積書番号 from 自社情報 order by rowid limit 1"), {},
        [&kept](const DbRow& q) {
            kept.rowExists = true;
            bool number = false;
            const qint64 v = q.value(0).toLongLong(&number);
            kept.highest = number ? v : 0;
            return false;
        });
    if (result)
        *result = r;
    if (!r)
        return std::nullopt;
    return kept;
}

std::optional<qint32> QuotationCounter::next() const
{
    DbResult r;
    const std::optional<Kept> kept = read(&r);
    if (!kept) {
        qWarning().noquote() << "最大見積書番号 not read:" << r.engineText;
        return std::nullopt;
    }
    // A counter behind the stored quotations (an edited or converted data
    // file) would propose a stored number, and storing would replace it.
    const DbRead<QVariant> highestStored = m_db.scalar(QStringLiteral("select max(伝票番号) from 見積書ヘッダ"));
    if (!highestStored.result)
        qWarning().noquote() << "highest stored quotation number not read:" << highestStored.result.engineText;
    const qint64 highest = std::max(kept->highest, highestStored.value.toLongLong());
    if (highest >= std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(highest + 1);
}

DbResult QuotationCounter::raise(qint32 stored) const
{
    DbResult r;
    const std::optional<Kept> kept = read(&r);
    if (!kept || stored <= kept->highest)
        return r;
    if (!kept->rowExists)
        return m_db.exec(QStringLiteral("insert into 自社情報 (最大見積書番号) values (?)"), {stored});
    return m_db.exec(QStringLiteral("update 自社情報 set 最大見積書番号 = ? "
                                    "where rowid = (select min(rowid) from 自社情報)"),
                     {stored});
}
