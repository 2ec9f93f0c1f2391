#include "platform/db/Transaction.h"

#include <QSqlError>

#include <sqlite3.h>

Transaction::Transaction(const Database& db) : m_db(db)
{
    QSqlDatabase sql = m_db.sql();
    m_active = sql.isOpen() && sql.transaction();
    if (!m_active)
        m_begin = DbResult::failure(QStringLiteral("トランザクションの開始"), sql.lastError().text(), engineCode());
}

Transaction::~Transaction()
{
    if (m_active)
        m_db.sql().rollback();
}

// The driver's error carries no engine code for a transaction; the handle has it.
int Transaction::engineCode() const
{
    sqlite3* handle = m_db.engine();
    return handle ? sqlite3_extended_errcode(handle) : 0;
}

DbResult Transaction::commit()
{
    if (!m_active)
        return m_begin;
    QSqlDatabase sql = m_db.sql();
    m_active = false;
    if (sql.commit())
        return {};
    const DbResult failed = DbResult::failure(QStringLiteral("トランザクションの確定"), sql.lastError().text(), engineCode());
    sql.rollback();
    return failed;
}
