/*
 * Looks a product up by name in 商品マスタ and maps its first matching row to a StoredProduct, turning
 * Null or unreadable values into defaults.
 */
#include "core/Get商品情報.h"

#include "platform/db/YesNo.h"

#include <QtDebug>

DbRead<std::optional<StoredProduct>> Get商品情報(const QString& 品名, const Database& db)
{
    if (品名.isEmpty())
        return {};
    std::optional<StoredProduct> product;
    const DbResult read = db.eachRow(QStringLiteral("select 品種, 規格, 単位, 単価, 非課税, ふりがな "
                                                    "from 商品マスタ where 名称 = ?"),
                                     {品名}, [&](const DbRow& q) {
                                         product = StoredProduct{品名,
                                                                 q.value(0).toString(),
                                                                 q.value(1).toString(),
                                                                 q.value(2).toString(),
                                                                 Money::fromDb(q.value(3)).value_or(Money()),
                                                                 readYesNo(q.value(4)).value_or(false),
                                                                 q.value(5).toString()};
                                         // Returning false stops the scan after the first matching
                                         // row. A name stored twice therefore yields whichever row
                                         // the query returns first.
                                         return false;
                                     });
    // On failure the product is dropped even if a row was already read, and the engine's text is
    // logged along with the name.
    if (!read) {
        qWarning().noquote() << "product" << 品名 << "not read:" << read.engineText;
        return {std::nullopt, read};
    }
    return {product, read};
}
