/*
 * Fills the Null かなキー of a master table with kanafold of its ふりがな, or an empty text when that
 * folds to Null. fillReadingKeys first asks with exists whether any key is Null and only then runs
 * a single update. fillAllReadingKeys counts the Null keys and, above kRebuildIndexesAbove, drops
 * every index whose SQL mentions かなキー. It then fills the keys in rowid ranges of kFillStep,
 * reporting progress between them, and finally runs each saved create statement again.
 */
#include "core/ReadingKeys.h"

#include <QStringList>

namespace {

// Above this many Null keys, dropping the key indexes for the fill and making
// them again costs less than keeping them up to date row by row.
constexpr qint64 kRebuildIndexesAbove = 50000;
// The rowids each update of a large fill covers: from, from + 99,999.
constexpr qint64 kFillStep = 100000;

QString fillStatement(const QString& table, const QString& where)
{
    return QStringLiteral("update main.%1 set かなキー = coalesce(kanafold(ふりがな), '') where かなキー is null%2")
        .arg(quoteIdentifier(table), where);
}

} // namespace

DbResult fillReadingKeys(const Database& data, const QString& table)
{
    DbResult r;
    const bool unkeyed = data.scalar(QStringLiteral("select exists (select 1 from main.%1 where かなキー is null)")
                                         .arg(quoteIdentifier(table)),
                                     {}, &r)
                             .toBool();
    if (r && unkeyed)
        r = data.exec(fillStatement(table, {}));
    return r;
}

DbResult fillAllReadingKeys(const Database& data, const QString& table,
                            const std::function<void(const QString&)>& progress)
{
    // The master as the user knows it: 顧客マスタ is 顧客.
    const QString master = table.chopped(3);
    const QString filling = QStringLiteral("%1の読みの整理").arg(master);
    const QString indexing = QStringLiteral("%1の索引の作成").arg(master);
    DbResult r;
    const qint64 unkeyed = data.scalar(QStringLiteral("select count(*) from main.%1 where かなキー is null")
                                           .arg(quoteIdentifier(table)),
                                       {}, &r)
                               .toLongLong();
    // An unread count, or no Null key, ends here; about(filling) names the step.
    if (!r || unkeyed == 0)
        return r.about(filling);
    if (unkeyed <= kRebuildIndexesAbove)
        return data.exec(fillStatement(table, {})).about(filling);

    QStringList dropped;
    QStringList names;
    // Names and create statements are kept in step, so each dropped index can be made again from
    // its own SQL.
    r = data.eachRow(QStringLiteral("select name, sql from main.sqlite_master where type = 'index' "
                                    "and tbl_name = ? and sql like '%かなキー%' order by name"),
                     {table}, [&](const DbRow& index) {
                         names << index.value(0).toString();
                         dropped << index.value(1).toString();
                         return true;
                     });
    for (qsizetype i = 0; r && i < names.size(); ++i)
        r = data.exec(QStringLiteral("drop index main.%1").arg(quoteIdentifier(names.at(i))));
    if (!r)
        return r.about(indexing);
    qint64 first = 0;
    qint64 last = -1;
    r = data.eachRow(QStringLiteral("select min(rowid), max(rowid) from main.%1").arg(quoteIdentifier(table)), {},
                     [&](const DbRow& row) {
                         first = row.value(0).toLongLong();
                         last = row.value(1).toLongLong();
                         // Returning false stops after the single row the aggregate query gives.
                         return false;
                     });
    // Example: rowids 1 to 250,000 give three updates, 1–100,000, 100,001–200,000 and
    // 200,001–300,000, with progress 0%, 40% and 80%. Gaps in the rowids simply match no rows.
    for (qint64 from = first; r && from <= last; from += kFillStep) {
        progress(QStringLiteral("%1の読みを整理中です %2%")
                     .arg(master)
                     .arg(last > first ? (from - first) * 100 / (last - first + 1) : 0));
        r = data.exec(fillStatement(table, QStringLiteral(" and rowid between ? and ?")), {from, from + kFillStep - 1});
    }
    if (!r)
        return r.about(filling);
    progress(QStringLiteral("%1の索引を作成中です").arg(master));
    // r is a success here; the first create that fails ends the loop, and its failure is returned
    // as the indexing step.
    for (const QString& sql : std::as_const(dropped)) {
        if (!r)
            break;
        // Made in the file of its table, as at first.
        r = data.exec(sql);
    }
    return r.about(indexing);
}
