#include "workspace/SourceChanges.h"

namespace {

struct Watched
{
    const char16_t* table;
    // An update counts only when one of these changes: the ones the lists show or order by.
    const char16_t* shown;
    // Whether the changed rows are kept, for a list that moves them to their places.
    bool rows;
};

// Only 商品マスタ and 顧客マスタ keep rows; for コードマスタ, changedRows gives nullopt as soon as the count
// moves.
const Watched kWatched[] = {
    {u"商品マスタ", u"名称, 品種, 規格, 単位, 単価, 非課税, ふりがな, かなキー", true},
    {u"コードマスタ", u"kcode, code, sname", false},
    {u"顧客マスタ", u"顧客名, ふりがな, かなキー", true},
};

} // namespace

DbResult SourceChanges::watch() const
{
    DbResult r = m_db.exec(QStringLiteral("create temp table if not exists 一覧元変更 "
                                          "(表 text primary key, 回数 integer not null default 0)"));
    if (r)
        r = m_db.exec(QStringLiteral("create temp table if not exists 一覧元変更行 (表 text not null, 行 integer)"));
    for (const Watched& w : kWatched) {
        if (!r)
            return r;
        const QString table = QString::fromUtf16(w.table);
        // insert or ignore keeps a count that is already there, so a second watch() does not reset
        // it, and the triggers are created only if they do not exist.
        r = m_db.exec(QStringLiteral("insert or ignore into temp.一覧元変更 (表) values (?)"), {table});
        QStringList changed;
        for (const QString& column : QString::fromUtf16(w.shown).split(QStringLiteral(", ")))
            changed << QStringLiteral("old.%1 is not new.%1").arg(column);
        const auto count = [&](const QString& row) {
            const QString kept = w.rows ? QStringLiteral("insert into 一覧元変更行 (表, 行) values ('%1', %2); ")
                                              .arg(table, row)
                                        : QString();
            return QStringLiteral("begin update 一覧元変更 set 回数 = 回数 + 1 where 表 = '%1'; %2end").arg(table, kept);
        };
        const QString events[] = {QStringLiteral("insert"), QStringLiteral("delete"), QStringLiteral("update")};
        for (const QString& event : events) {
            if (!r)
                return r;
            const QString when = event == u"update" ? QStringLiteral(" when ") + changed.join(QStringLiteral(" or "))
                                                     : QString();
            r = m_db.exec(QStringLiteral("create temp trigger if not exists %1 after %2 on %3%4 %5")
                              .arg(quoteIdentifier(table + QLatin1Char('_') + event), event, quoteIdentifier(table),
                                   when, count(event == u"delete" ? QStringLiteral("old.rowid")
                                                                  : QStringLiteral("new.rowid"))));
        }
    }
    return r;
}

QString SourceChanges::stamp(const QString& table) const
{
    DbRead<QVariant> read = m_db.scalar(QStringLiteral("select 回数 from temp.一覧元変更 where 表 = ?"), {table});
    // The stamp reads
    // count/main.data_version/main.schema_version/work.data_version/work.schema_version; a table
    // that was never watched has no count, and that empties the stamp.
    QStringList parts{read.value.toString()};
    for (const char* pragma : {"main.data_version", "main.schema_version", "work.data_version", "work.schema_version"}) {
        if (!read.result)
            break;
        read = m_db.scalar(QStringLiteral("pragma %1").arg(QLatin1String(pragma)));
        parts << read.value.toString();
    }
    if (!read.result || parts.first().isEmpty())
        return {};
    return parts.join(QLatin1Char('/'));
}

std::optional<QVector<qint64>> SourceChanges::changedRows(const QString& table, const QString& since,
                                                          const QString& now) const
{
    // The files' versions follow the count.
    if (now.isEmpty() || since.isEmpty() || now.section(QLatin1Char('/'), 1) != since.section(QLatin1Char('/'), 1))
        return std::nullopt;
    DbResult r;
    QVector<qint64> rows;
    r = m_db.eachRow(QStringLiteral("select 行 from temp.一覧元変更行 where 表 = ? order by rowid"), {table},
                     [&rows](const DbRow& row) {
                         rows.append(row.value(0).toLongLong());
                         return true;
                     });
    // Every counted change has its row kept, unless they were forgotten in between.
    if (!r || rows.size() != now.section(QLatin1Char('/'), 0, 0).toLongLong() - since.section(QLatin1Char('/'), 0, 0).toLongLong())
        return std::nullopt;
    return rows;
}

DbResult SourceChanges::forgetRows(const QString& table) const
{
    return m_db.exec(QStringLiteral("delete from temp.一覧元変更行 where 表 = ?"), {table});
}
