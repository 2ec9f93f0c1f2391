/*
 * Moves one pick-list kind between コードマスタ and the 99-position work list wコードマスタ. Reading copies
 * the stored rows into the work list; storing packs the work list's non-empty entries to the front
 * and rewrites all 99 stored rows of the kind. Each public function wraps its work in
 * inTransaction, so the helpers here always run inside one, and blankMarked chains blanking,
 * storing and reading in a single transaction.
 */
#include "masters/CodeTable.h"

#include "platform/db/Transaction.h"

#include <QVector>

#include <utility>

namespace CodeTable {

namespace {

constexpr int kPositions = 99;

QString twoDigit(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

DbResult fillWork(const Database& db, const QVector<std::pair<QVariant, QVariant>>& rows, bool twoDigits)
{
    if (DbResult r = db.exec(QStringLiteral("delete from wコードマスタ")); !r)
        return r;
    // Every position is written, so the work list always holds exactly 99 unchecked rows. With
    // three stored rows, positions 1 to 3 take their stored code and entry, and positions 4 to 99
    // get the default code with a Null entry.
    for (int n = 1; n <= kPositions; ++n) {
        QVariant code = twoDigits ? QVariant(twoDigit(n)) : QVariant(n);
        QVariant entry;
        if (n <= rows.size())
            std::tie(code, entry) = rows.at(n - 1);
        if (DbResult r = db.exec(QStringLiteral("insert into wコードマスタ (チェック, code, sname) values (0, ?, ?)"),
                                 {code, entry});
            !r)
            return r;
    }
    return {};
}

DbResult storeWithin(const Database& db, const QString& kind)
{
    QStringList entries;
    // Null and empty entries are both skipped so the gaps close up; rowseq breaks ties between
    // equal codes.
    const DbResult result = db.eachRow(QStringLiteral("select sname from wコードマスタ "
                                                      "where sname is not null and sname <> '' order by code, rowseq"),
                                       {}, [&entries](const DbRow& row) {
                                           entries << row.value(0).toString();
                                           return true;
                                       });
    if (!result)
        return result;
    if (DbResult r = db.exec(QStringLiteral("delete from コードマスタ where kcode = ?"), {kind}); !r)
        return r;
    // Entries found at codes 02 and 05 are stored as 01 and 02, then "" for 03 to 99; entries past
    // the 99th are not written.
    for (int n = 1; n <= kPositions; ++n) {
        const QString entry = n <= entries.size() ? entries.at(n - 1) : QStringLiteral("");
        if (DbResult r = db.exec(QStringLiteral("insert into コードマスタ (kcode, code, sname) values (?, ?, ?)"),
                                 {kind, twoDigit(n), entry});
            !r)
            return r;
    }
    return {};
}

// The stored rows are read before the work list is emptied, so that a failed
// read leaves the list on screen as it was.
DbResult readWithin(const Database& db, const QString& kind)
{
    QVector<std::pair<QVariant, QVariant>> rows;
    const DbResult result = db.eachRow(
        QStringLiteral("select code, sname from コードマスタ where kcode = ? order by code"), {kind},
        [&rows](const DbRow& row) {
            rows.append({row.value(0), row.value(1)});
            // Asks eachRow to stop once 99 rows are held, the number of work positions.
            return rows.size() < kPositions;
        });
    if (!result)
        return result;
    return fillWork(db, rows, true);
}

} // namespace

const QStringList& kinds()
{
    // Built once on the first call and shared by reference afterwards.
    static const QStringList list = {
        QStringLiteral("単位"),     QStringLiteral("顧客区分"), QStringLiteral("品種"),     QStringLiteral("敬称"),
        QStringLiteral("規格"),     QStringLiteral("備考"),     QStringLiteral("有効期限"), QStringLiteral("支払条件"),
        QStringLiteral("受渡場所"), QStringLiteral("納期"),
    };
    return list;
}

DbResult clearWork(const Database& db, bool twoDigits)
{
    return inTransaction(db, [&] { return fillWork(db, {}, twoDigits); }, Transaction::Lock::AtFirstWrite);
}

DbResult read(const Database& db, const QString& kind)
{
    return inTransaction(db, [&] { return readWithin(db, kind); }, Transaction::Lock::AtFirstWrite);
}

DbResult store(const Database& db, const QString& kind)
{
    return inTransaction(db, [&] { return storeWithin(db, kind); });
}

DbResult blankMarked(const Database& db, const QString& kind)
{
    return inTransaction(db, [&] {
        // storeWithin then skips the blanked entries so the remaining ones move up, and readWithin
        // reloads the packed list with every mark cleared.
        if (DbResult r = db.exec(QStringLiteral("update wコードマスタ set sname = null where チェック <> 0")); !r)
            return r;
        if (DbResult r = storeWithin(db, kind); !r)
            return r;
        return readWithin(db, kind);
    });
}

DbRead<bool> anyMarked(const Database& db)
{
    // Only reads, so it runs without a transaction; any count above zero means at least one marked
    // row.
    const auto [marked, r] = db.scalar(QStringLiteral("select count(*) from wコードマスタ where チェック <> 0"));
    return {marked.toLongLong() > 0, r};
}

} // namespace CodeTable
