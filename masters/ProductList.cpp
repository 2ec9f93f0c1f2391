/*
 * Edits 商品マスタ through the work table w商品マスタ. load fills the work table from the master, and the
 * edits made there are written back by store and deleteMarked. storeCard upserts one product
 * directly, without using the work table. rebuildDropDowns refills three reference tables from
 * コードマスタ, and comboItems reads a code list.
 */
#include "masters/ProductList.h"

#include "core/CodeValues.h"
#include "core/ReadingOrder.h"
#include "lookup/api/ProductFilter.h"
#include "platform/db/Transaction.h"


namespace ProductList {

namespace {

// Every write of 商品マスタ rows: `source` selects 名称, 品種, 規格, 単位, 単価,
// 非課税, ふりがな, in that order, and ends in a where clause (which keeps the
// upsert apart from the select).
DbResult writeProducts(const Database& db, const QString& source, const QVariantList& values, bool writePrice)
{
    // The price clause is appended only when writePrice is set. A new row still gets the selected
    // 単価 either way, but on conflict an existing row keeps its stored 単価.
    const QString price = writePrice ? QStringLiteral(", 単価 = excluded.単価") : QString();
    // The reading key is written with the reading, as every writer of a reading does.
    return db.exec(QStringLiteral("insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな, かなキー) "
                                  "select *, coalesce(kanafold(ふりがな), '') from (")
                       + source
                       + QStringLiteral(") where true on conflict (名称) do update set 品種 = excluded.品種, "
                                        "規格 = excluded.規格, 単位 = excluded.単位, 非課税 = excluded.非課税, "
                                        "ふりがな = excluded.ふりがな, かなキー = excluded.かなキー")
                       + price,
                   values);
}

QVariant textOrNull(const QString& text)
{
    // A null QString becomes an invalid QVariant, which stores NULL, while an empty but non-null
    // text is stored as an empty string.
    return text.isNull() ? QVariant() : QVariant(text);
}

} // namespace

QString orderBy(const QString& cfg商品表示順)
{
    // Any other setting, an empty one included, falls back to kReadingOrder.
    return cfg商品表示順 == u"品名順" ? QStringLiteral("名称") : kReadingOrder;
}

DbRead<RecordCount> load(const Database& db, const QString& 品種, const QString& 規格, const QString& cfg商品表示順)
{
    // The filter text and its bound values come as a pair; an empty text adds no where clause and
    // leaves values unused.
    const SqlCondition chosen = productKindFilter(品種, 規格);
    const QString& filter = chosen.text;
    const QVariantList& values = chosen.values;
    const QString where = filter.isEmpty() ? QString() : QStringLiteral(" where ") + filter;
    RecordCount counted;
    // Emptied and refilled in one transaction, so that a read that fails
    // leaves the list as it was. The counts come from the copy and the
    // master's indexes: counting the names of a million-row list would read
    // it all again.
    const DbResult r = inTransaction(db, [&] {
        // Clearing happens inside the transaction, so a later failure rolls the old list back.
        if (DbResult cleared = db.exec(QStringLiteral("delete from w商品マスタ")); !cleared)
            return cleared;
        qint64 copied = 0;
        // The where clause and its values are shared with the count below, and copied receives the
        // number of rows inserted.
        if (DbResult copy = db.exec(QStringLiteral("insert into w商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな) "
                                                   "select 名称, 品種, 規格, 単位, 単価, 非課税, ふりがな from 商品マスタ")
                                        + where + QStringLiteral(" order by ") + orderBy(cfg商品表示順),
                                    values, &copied);
            !copy)
            return copy;
        const DbRead<RecordCount> count =
            copiedCount(db, QStringLiteral("商品マスタ"), QStringLiteral("名称"), copied, filter, values);
        // counted is captured by reference and returned beside r; it only means something when r
        // succeeded.
        counted = count.value;
        return count.result;
    }, Transaction::Lock::AtFirstWrite);
    return {counted, r};
}

DbResult store(const Database& db)
{
    return inTransaction(db, [&] {
        // Rows with a NULL or empty 名称 are skipped. Ordering by rowseq makes a later row overwrite
        // an earlier one with the same name, and the price is always written.
        return writeProducts(db,
                             QStringLiteral("select 名称, 品種, 規格, 単位, 単価, 非課税, ふりがな from w商品マスタ "
                                            "where 名称 is not null and 名称 <> '' order by rowseq"),
                             {}, true);
    });
}

DbResult deleteMarked(const Database& db, bool* deleted)
{
    // The marks are counted before anything is written. When none are marked, or the count fails,
    // no transaction is opened and deleted is false.
    const auto [marked, read] = db.scalar(QStringLiteral("select count(*) from w商品マスタ where チェック <> 0"));
    const bool any = read && marked.toLongLong() > 0;
    if (deleted)
        *deleted = any;
    // This returns success when nothing is marked, or the read's failure.
    if (!any)
        return read;
    return inTransaction(db, [&] {
        // The master is cleared first because its delete selects names from the marked work rows;
        // removing those rows first would leave it nothing to match.
        if (DbResult r = db.exec(QStringLiteral("delete from 商品マスタ where 名称 in "
                                                "(select 名称 from w商品マスタ where チェック <> 0)"));
            !r)
            return r;
        return db.exec(QStringLiteral("delete from w商品マスタ where チェック <> 0"));
    });
}

DbResult storeCard(const Database& db, const ProductCard& card, bool writePrice)
{
    // The seven placeholders bind in the order of the list. 名称 is bound as it stands, 非課税 becomes
    // 1 or 0, and a missing 単価 binds NULL.
    return writeProducts(db, QStringLiteral("select ? as 名称, ? as 品種, ? as 規格, ? as 単位, ? as 単価, ? as 非課税, ? as ふりがな"),
                         {card.名称, textOrNull(card.品種), textOrNull(card.規格), textOrNull(card.単位),
                          card.単価 ? card.単価->toDb() : QVariant(), card.非課税 ? 1 : 0, textOrNull(card.ふりがな)},
                         writePrice);
}

DbResult rebuildDropDowns(const Database& db)
{
    // Each pair is a reference table and the コードマスタ kcode it is filled from.
    const std::pair<const char16_t*, const char16_t*> sources[] = {
        {u"w商品品種参照", u"品種"}, {u"w商品規格参照", u"規格"}, {u"w商品単位参照", u"単位"}};
    return inTransaction(db, [&] {
        for (const auto& [table, kind] : sources) {
            const QString name = QString::fromUtf16(table);
            // Each table is emptied and then refilled, all three in one transaction, so a failure
            // keeps the previous entries.
            if (DbResult r = db.exec(QStringLiteral("delete from ") + name); !r)
                return r;
            // The table name comes from the fixed list above; only the kind is bound as a value.
            if (DbResult r = db.exec(QStringLiteral("insert into ") + name
                                         + QStringLiteral(" (sname) select sname from コードマスタ "
                                                          "where kcode = ? order by code"),
                                     {QString::fromUtf16(kind)});
                !r)
                return r;
        }
        // Reached only after all three tables are refilled.
        return DbResult{};
    }, Transaction::Lock::AtFirstWrite);
}

DbRead<QStringList> comboItems(const Database& db, const QString& kind)
{
    return codeValues(db, kind);
}

} // namespace ProductList
