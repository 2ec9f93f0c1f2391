#include "platform/db/Transaction.h"

Transaction::Transaction(const Database& db, Lock lock) : m_db(db)
{
    m_begin = m_db.exec(lock == Lock::AtBegin ? QStringLiteral("begin immediate") : QStringLiteral("begin"))
                  .about(QStringLiteral("トランザクションの開始"));
    m_active = m_begin.ok;
}

Transaction::~Transaction()
{
    // Leaving scope uncommitted means the work failed; that failure is the one reported.
    if (m_active)
        ignoreResult(m_db.exec(QStringLiteral("rollback")));
}

DbResult Transaction::commit()
{
    if (!m_active)
        return m_begin;
    m_active = false;
    const DbResult committed = m_db.exec(QStringLiteral("commit")).about(QStringLiteral("トランザクションの確定"));
    // A commit that met a lock leaves the transaction open; the failure to commit is what is reported.
    if (!committed)
        ignoreResult(m_db.exec(QStringLiteral("rollback")));
    return committed;
}
