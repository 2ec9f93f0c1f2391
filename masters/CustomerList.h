#pragma once

#include "core/RecordCount.h"
#include "platform/db/Database.h"

#include <QVariant>
#include <QVector>

// One customer of the master, each field as stored (Null kept).
struct CustomerRecord
{
    QVariant 顧客名;
    QVariant 顧客情報;
    QVariant ふりがな;
    QVariant 敬称;
    QVariant 顧客区分;
};

// The filters of the work list; an empty text does not filter. Both match
// anywhere in their field, the reading in any kana form.
struct CustomerListFilters
{
    QString 顧客区分;
    QString かな;
};

// The customer master and its work list w顧客マスタ, both reached through the
// one connection of `db`. Every action that writes runs in one transaction:
// on failure nothing of it remains and the result says why.
namespace CustomerList {

// Replaces the work list with the master's customers that pass the filters,
// in reading order, every row unmarked; the counts of the list filled. On
// failure the list is as it was.
DbRead<RecordCount> load(const Database& db, const CustomerListFilters& filters);
// Customers in the list against customers in the master; Null names are not counted.
DbRead<RecordCount> count(const Database& db);
// Writes every list row that has a name into the master: a customer of the
// same name is overwritten, rows later in the list win.
DbResult store(const Database& db);
// Deletes the marked rows' customers from the master and the rows from the list.
DbResult deleteMarked(const Database& db);
// Writes one customer into the master, then reloads the list under the filters.
DbResult storeCard(const Database& db, const CustomerRecord& card, const CustomerListFilters& filters);
// The one writer of master rows: adds each customer or overwrites the one of
// the same name. Runs inside the caller's transaction.
DbResult writeMaster(const Database& db, const QVector<CustomerRecord>& customers);

} // namespace CustomerList
