#pragma once

#include "platform/db/Database.h"

// One guard per writing action: begins on construction, commits only when
// asked, and rolls back whatever is still open when it goes out of scope.
class Transaction
{
public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when the transaction could not even begin (see result()).
    bool isActive() const { return m_active; }
    const DbResult& result() const { return m_begin; }
    DbResult commit();

private:
    Database m_db;
    DbResult m_begin;
    bool m_active = false;
};

// Runs `work` (returning a DbResult) as one transaction: committed when it
// succeeds, rolled back when it fails.
template <class Work>
DbResult inTransaction(const Database& db, Work work)
{
    Transaction transaction(db);
    if (!transaction.isActive())
        return transaction.result();
    if (DbResult r = work(); !r)
        return r;
    return transaction.commit();
}
