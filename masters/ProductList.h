#pragma once

#include "core/RecordCount.h"
#include "platform/db/Database.h"
#include "platform/text/Money.h"

#include <QStringList>

#include <optional>

// One product as the card edits it.
struct ProductCard
{
    QString 名称;
    QString 品種;
    QString 規格;
    QString 単位;
    std::optional<Money> 単価; // nullopt stores no price
    bool 非課税 = false;
    QString ふりがな;
};

// The product master 商品マスタ and the work list w商品マスタ through which
// the product window edits it. Every write runs in one transaction; a failure
// leaves both tables as they were.
namespace ProductList {

// The list's order for the product-order setting, as SQL of our own.
QString orderBy(const QString& cfg商品表示順);

// The work list as the master's rows of kind `品種` and size `規格` (an empty
// text filters nothing), in `cfg商品表示順`'s order, with how many named
// products it shows out of how many the master holds. A failed read leaves
// the list as it was.
DbRead<RecordCount> load(const Database& db, const QString& 品種, const QString& 規格, const QString& cfg商品表示順);

// Adds or overwrites, by 名称, every list row that has a name; the later of
// two rows with one name wins. Master rows not in the list stay.
DbResult store(const Database& db);
// Deletes the marked products from the master and from the list; `deleted`
// says whether any row was marked.
DbResult deleteMarked(const Database& db, bool* deleted = nullptr);
// Adds or overwrites one product; an existing product keeps its stored price
// unless `writePrice`.
DbResult storeCard(const Database& db, const ProductCard& card, bool writePrice);

// The drop-down sources w商品品種参照, w商品規格参照 and w商品単位参照: every
// entry of the kind's code list in code order, empty ones included.
DbResult rebuildDropDowns(const Database& db);
// The entries of a code list in code order, Null ones left out.
DbRead<QStringList> comboItems(const Database& db, const QString& kind);

} // namespace ProductList
