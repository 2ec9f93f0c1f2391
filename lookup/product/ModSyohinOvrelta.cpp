/*
 * Holds the product library's state, its one read-only connection and a dialog made on first use
 * and reused by later showings.
 */
#include "lookup/product/ModSyohinOvrelta.h"

#include "lookup/product/FrmSyohinOvrelta.h"

// Named after the state itself: every library copy in the process gets a connection of its own.
ModSyohinOvrelta::ModSyohinOvrelta()
    : m_connection(QStringLiteral("PrjSyohinOvrelta-%1").arg(quintptr(this), 0, 16))
{
}

ModSyohinOvrelta::~ModSyohinOvrelta()
{
    // The dialog refers back to this state, so it goes first.
    m_dialog.reset();
    DbConnection::close(m_connection);
}

DbResult ModSyohinOvrelta::openData()
{
    const QString path = gDataFileName.toString();
    // The same path with the connection still open is reused as it stands, so repeated showings do
    // not reopen the file.
    if (!m_openPath.isEmpty() && path == m_openPath && gSyohinDB().isOpen())
        return {};
    DbConnection::close(m_connection);
    m_openPath.clear();
    if (path.isEmpty())
        return DbResult::failure(path, QStringLiteral("データファイルが指定されていません"));
    DbResult r = DbConnection::openReadOnly(m_connection, path);
    if (r)
        m_openPath = path;
    return r;
}

Database ModSyohinOvrelta::gSyohinDB() const
{
    return Database(m_connection, QStringLiteral("main"));
}

FrmSyohinOvrelta& ModSyohinOvrelta::dialog()
{
    if (!m_dialog)
        m_dialog = std::make_unique<FrmSyohinOvrelta>(*this);
    return *m_dialog;
}
