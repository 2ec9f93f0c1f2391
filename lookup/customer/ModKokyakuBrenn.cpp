#include "lookup/customer/ModKokyakuBrenn.h"

// Named after the state itself: every library copy in the process gets a connection of its own.
ModKokyakuBrenn::ModKokyakuBrenn()
    : m_connection(QStringLiteral("PrjKokyakuBrenn-%1").arg(quintptr(this), 0, 16))
{
}

ModKokyakuBrenn::~ModKokyakuBrenn()
{
    closeData();
}

DbResult ModKokyakuBrenn::openData()
{
    closeData();
    const QString path = gDataFile.toString();
    if (path.isEmpty())
        return DbResult::failure(path, QStringLiteral("データファイルが指定されていません"));
    return DbConnection::openReadOnly(m_connection, path);
}

void ModKokyakuBrenn::closeData()
{
    DbConnection::close(m_connection);
}

Database ModKokyakuBrenn::gKokyakuDB() const
{
    return Database(m_connection, QStringLiteral("main"));
}
