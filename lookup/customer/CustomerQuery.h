#pragma once

#include "platform/db/Database.h"

#include <QVariant>
#include <QVector>

// One customer as the search dialog lists it.
struct CustomerRow
{
    QVariant 顧客名;
    QVariant 顧客情報;
};

using CustomerRows = DbRead<QVector<CustomerRow>>;

// The texts of the dialog's four filter boxes; an empty one does not filter.
struct CustomerFilters
{
    QString 電話番号;
    QString かな;
    QString 顧客名;
    QString 住所1;
};

// The searches of the customer search dialog, on the component's own
// read-only connection, in reading order. Every text from the user is a bound
// value; a search reads at most kMaxRows rows. A failed read gives no rows
// and warns on stderr.
class CustomerQuery
{
public:
    static constexpr int kMaxRows = 1000;

    explicit CustomerQuery(const Database& db) : m_db(db) {}

    // Customers whose fields hold the filters' texts: the phone box looks in
    // 顧客情報, the reading box in ふりがな, the name and the address box both in 顧客名.
    CustomerRows byFilters(const CustomerFilters& filters) const;
    // Customers whose reading begins with `key` in any kana form; for ゐ and
    // the blank, every customer with a reading.
    CustomerRows byKana(const QString& key) const;

private:
    CustomerRows read(const QString& where, const QVariantList& values) const;

    Database m_db;
};
