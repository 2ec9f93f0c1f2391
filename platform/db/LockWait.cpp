#include "platform/db/LockWait.h"

NoLockWait::NoLockWait(const Database& db) : m_db(db)
{
    m_db.exec(QStringLiteral("pragma busy_timeout = 0"));
}

NoLockWait::~NoLockWait()
{
    m_db.exec(QStringLiteral("pragma busy_timeout = %1").arg(kLockWaitMs));
}
