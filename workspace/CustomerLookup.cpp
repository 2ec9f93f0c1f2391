#include "workspace/CustomerLookup.h"

#include "platform/db/LockWait.h"

#include <QtDebug>

Typ顧客 g顧客;

void Seek顧客情報(const Database& db)
{
    bool found = false;
    const DbResult read = db.eachRow(QStringLiteral("select 顧客情報, 敬称 from 顧客マスタ where 顧客名 = ?"),
                                     {g顧客.顧客名}, [&found](const DbRow& row) {
                                         found = true;
                                         g顧客.顧客情報 = row.value(0);
                                         g顧客.敬称 = row.value(1);
                                         return false;
                                     });
    // A failed read finds nobody: the header then keeps what it shows instead
    // of taking the block of the customer looked up before.
    if (!read)
        qWarning().noquote() << "customer" << g顧客.顧客名 << "not read:" << read.engineText;
    if (!read || !found) {
        g顧客.顧客情報 = QVariant();
        g顧客.敬称 = QVariant();
    }
}

namespace CustomerLookup {

CustomerBlock nameLeft(const QString& name, const Database& db)
{
    if (name.isEmpty())
        return {QString(), std::nullopt};
    g顧客.顧客名 = name;
    // Leaving the name fills the header only: a file held by another program
    // is told by the store that follows, under its busy panel.
    const NoLockWait noWait(db);
    Seek顧客情報(db);
    if (g顧客.顧客情報.isNull())
        return {};
    return {g顧客.顧客情報.toString(), g顧客.敬称.isNull() ? QString() : g顧客.敬称.toString()};
}

} // namespace CustomerLookup
