#include "platform/db/LockWait.h"

NoLockWait::NoLockWait(const Database& db) : m_db(db)
{
    // Setting the wait only fails on a closed connection, where nothing waits.
    ignoreResult(m_db.exec(QStringLiteral("pragma busy_timeout = 0")));
}

NoLockWait::~NoLockWait()
{
    ignoreResult(m_db.exec(QStringLiteral("pragma busy_timeout = %1").arg(kLockWaitMs)));
}
