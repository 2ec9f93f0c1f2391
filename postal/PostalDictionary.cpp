/*
 * Sets up the dictionary layout and opens an existing dictionary. The layout version is checked
 * before the table, so a file of another layout is refused with its path.
 */
#include "postal/PostalDictionary.h"

#include "platform/db/Database.h"

namespace PostalDictionary {

QStringList createStatements()
{
    return {QStringLiteral("create table 郵便番号 ("
                           "id integer primary key, 郵便番号 text not null, 都道府県 text not null, "
                           "市区町村 text not null, 町域 text not null, 番地 text not null, "
                           "事業所名 text not null)"),
            QStringLiteral("create unique index 郵便番号_住所 on 郵便番号 "
                           "(郵便番号, 都道府県, 市区町村, 町域, 番地, 事業所名)"),
            QStringLiteral("pragma user_version = %1").arg(kLayoutVersion)};
}

DbResult openReadOnly(const QString& connectionName, const QString& path)
{
    DbResult r = DbConnection::openReadOnly(connectionName, path);
    if (!r)
        return r;
    const Database db(connectionName, QStringLiteral("main"));
    const DbRead<QVariant> version = db.scalar(QStringLiteral("pragma user_version"));
    // The table is looked up only when the version matches. Otherwise the read result is passed on
    // with the value false: a failed read is then reported as the engine's error, and a wrong
    // version as the refusal below.
    const DbRead<bool> table = version.result && version.value.toInt() == kLayoutVersion
        ? db.hasTable(QStringLiteral("郵便番号"))
        : DbRead<bool>{false, version.result};
    if (!table.result)
        r = table.result.about(path);
    else if (!table.value)
        r = DbResult::failure(path, QStringLiteral("郵便番号辞書ではありません"));
    if (!r)
        DbConnection::close(connectionName);
    return r;
}

} // namespace PostalDictionary
