#include "platform/db/Transaction.h"

#include <QSqlError>

Transaction::Transaction(const Database& db) : m_db(db)
{
    QSqlDatabase sql = m_db.sql();
    m_active = sql.isOpen() && sql.transaction();
    if (!m_active)
        m_begin = DbResult::failure(QStringLiteral("トランザクションの開始"), sql.lastError().text());
}

Transaction::~Transaction()
{
    if (m_active)
        m_db.sql().rollback();
}

DbResult Transaction::commit()
{
    if (!m_active)
        return m_begin;
    QSqlDatabase sql = m_db.sql();
    m_active = false;
    if (sql.commit())
        return {};
    const QString text = sql.lastError().text();
    sql.rollback();
    return DbResult::failure(QStringLiteral("トランザクションの確定"), text);
}
