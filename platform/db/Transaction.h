#pragma once

#include "platform/db/Database.h"

// One guard per writing action: begins on construction, commits only when
// asked, and rolls back whatever is still open when it goes out of scope.
class Transaction
{
public:
    // When the transaction takes the write lock of the files. The user's data
    // takes it at once, so that a write another program has begun is waited
    // for: a read that turns into a write later fails at once, without
    // waiting. A transaction that writes only the work file's lists, or
    // seldom writes at all, takes it at its first write, so that it still
    // goes on while another program holds the data file it only reads, or
    // while that file is read-only.
    enum class Lock { AtBegin, AtFirstWrite };

    explicit Transaction(const Database& db, Lock lock = Lock::AtBegin);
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
DbResult inTransaction(const Database& db, Work work, Transaction::Lock lock = Transaction::Lock::AtBegin)
{
    Transaction transaction(db, lock);
    if (!transaction.isActive())
        return transaction.result();
    if (DbResult r = work(); !r)
        return r;
    return transaction.commit();
}
