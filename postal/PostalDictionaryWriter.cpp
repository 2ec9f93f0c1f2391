/*
 * Builds a dictionary in three calls that must come in order. begin creates a temporary SQLite
 * file beside the target, writes the layout, opens a transaction and prepares one insert. add
 * binds an entry to that insert. finish commits, closes the connection and renames the file. add
 * and finish refuse to run until begin has created their objects. discard runs on every exit, so
 * any file that was never renamed is deleted.
 */
#include "postal/PostalDictionaryWriter.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

PostalDictionaryWriter::PostalDictionaryWriter(const QString& path)
    : m_path(QFileInfo(path).absoluteFilePath()),
      m_connection(QStringLiteral("PostalDictionaryWriter-%1").arg(quintptr(this), 0, 16))
{
}

PostalDictionaryWriter::~PostalDictionaryWriter()
{
    discard();
}

DbResult PostalDictionaryWriter::begin()
{
    if (QFileInfo::exists(m_path))
        return DbResult::failure(m_path, QStringLiteral("ファイルが既にあります"));
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return DbResult::failure(folder, QStringLiteral("フォルダを作れません"));

    // Named after the process and the writer, so that two writers never share
    // a file; SQLite creates it with the usual permissions.
    m_tempPath = QStringLiteral("%1.%2-%3.creating")
                     .arg(m_path)
                     .arg(QCoreApplication::applicationPid())
                     .arg(quintptr(this), 0, 16);
    // A leftover file with the same name is removed, so SQLite starts from an empty file.
    QFile::remove(m_tempPath);

    QSqlDatabase sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    sql.setDatabaseName(m_tempPath);
    if (!sql.open())
        return DbResult::failure(m_tempPath, sql.lastError().text());
    const Database db(m_connection, QStringLiteral("main"));
    for (const QString& statement : PostalDictionary::createStatements()) {
        const DbResult r = db.exec(statement);
        // If begin returns early, the connection stays open until discard, run by the destructor,
        // closes it and deletes the file.
        if (!r)
            return r;
    }
    // The layout is already written at this point; only the rows wait for the commit.
    m_transaction = std::make_unique<Transaction>(db);
    if (!m_transaction->isActive())
        return m_transaction->result();
    m_insert = std::make_unique<QSqlQuery>(sql);
    if (!m_insert->prepare(QStringLiteral("insert or ignore into 郵便番号 "
                                          "(郵便番号, 都道府県, 市区町村, 町域, 番地, 事業所名) "
                                          "values (?, ?, ?, ?, ?, ?)")))
        return DbResult::failure(m_tempPath, m_insert->lastError().text());
    return {};
}

DbResult PostalDictionaryWriter::add(const PostalEntry& e)
{
    if (!m_insert)
        return DbResult::failure(m_path, QStringLiteral("書き込みが始まっていません"));
    const QString values[] = {e.郵便番号, e.都道府県, e.市区町村, e.町域, e.番地, e.事業所名};
    // Every column is not null, so a null QString is bound as an empty text instead of failing the
    // insert.
    for (int i = 0; i < 6; ++i)
        m_insert->bindValue(i, values[i].isNull() ? QStringLiteral("") : values[i]);
    if (!m_insert->exec())
        return DbResult::failure(m_tempPath, m_insert->lastError().text());
    // "or ignore" leaves numRowsAffected at 0 for a duplicate and at 1 otherwise, so m_count holds
    // only the rows actually stored.
    m_count += m_insert->numRowsAffected();
    return {};
}

DbResult PostalDictionaryWriter::finish()
{
    if (!m_transaction)
        return DbResult::failure(m_path, QStringLiteral("書き込みが始まっていません"));
    // The query and the transaction are released before the connection they use is closed.
    m_insert.reset();
    DbResult r = m_transaction->commit();
    m_transaction.reset();
    DbConnection::close(m_connection);
    // rename() never replaces a file: a dictionary made meanwhile by someone else stays.
    if (r && !QFile::rename(m_tempPath, m_path))
        r = DbResult::failure(m_path, QStringLiteral("%1 の名前を変えられません").arg(m_tempPath));
    // Clearing the path keeps discard from deleting the finished dictionary; after any failure,
    // discard removes the temporary file instead.
    if (r)
        m_tempPath.clear();
    discard();
    return r;
}

void PostalDictionaryWriter::discard()
{
    m_insert.reset();
    m_transaction.reset();
    DbConnection::close(m_connection);
    if (!m_tempPath.isEmpty()) {
        QFile::remove(m_tempPath);
        // SQLite may leave a journal file beside the database, and it is removed with it.
        QFile::remove(m_tempPath + QStringLiteral("-journal"));
        m_tempPath.clear();
    }
}
