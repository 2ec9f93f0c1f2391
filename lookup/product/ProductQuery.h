#pragma once

#include "platform/db/Database.h"
#include "platform/text/Money.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

// One product as the search dialog lists it.
struct ProductRow
{
    QVariant 名称;
    QVariant 品種;
    QVariant 規格;
    QVariant 単位;
    std::optional<Money> 単価;
    std::optional<bool> 非課税;
    QVariant ふりがな;
};

using ProductRows = DbRead<QVector<ProductRow>>;

// The searches of the product search dialog, on the component's own read-only
// connection. Every text from the user is a bound value; a search reads at
// most kMaxRows rows. A failed read gives no rows and warns on stderr.
class ProductQuery
{
public:
    static constexpr int kMaxRows = 2000;

    explicit ProductQuery(const Database& db) : m_db(db) {}

    // The entries of one pick-list kind in code order; free (Null) positions left out.
    QStringList codeList(const QString& kcode) const;

    // Products with the given 品種 and 規格 (an empty text does not filter), by 名称.
    ProductRows byFilters(const QString& 品種, const QString& 規格) const;

    // Products whose reading begins with `key` written in hiragana, katakana
    // or half-width kana, voiced or not, narrowed by the filters, in reading
    // order. The empty key lists the products that have no reading.
    ProductRows byKana(const QString& key, const QString& 品種, const QString& 規格) const;

private:
    ProductRows read(const QString& statement, const QVariantList& values) const;

    Database m_db;
};
