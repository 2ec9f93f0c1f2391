/*
 * Refills the work tables. resetLines renews w明細 as blank lines, and rebuildDropDowns refills each
 * drop-down table from the code master rows whose kcode is the kind's name. dropDownKinds turns
 * the user's choice into the list of kinds that rebuildDropDowns takes.
 */
#include "workspace/WorkTables.h"

#include "core/QuotationLine.h"
#include "platform/db/Transaction.h"

namespace {

struct DropDownTable
{
    const char16_t* kind;
    const char16_t* table;
};

// The products' entry has no table: dropDownKinds names it, but rebuild changes nothing for it.
const DropDownTable kDropDowns[] = {
    {u"商品", nullptr}, {u"品種", u"w品種参照"}, {u"規格", u"w規格参照"},
    {u"単位", u"w単位参照"}, {u"備考", u"w備考参照"},
};

DbResult rebuild(const Database& db, const QString& kind)
{
    for (const DropDownTable& t : kDropDowns) {
        if (kind != t.kind || !t.table)
            continue;
        const QString table = QString::fromUtf16(t.table);
        const DbResult cleared = db.exec(QStringLiteral("delete from %1").arg(table));
        if (!cleared)
            return cleared;
        return db.exec(QStringLiteral("insert into %1 (sname) select sname from コードマスタ "
                                      "where kcode = ? order by code")
                           .arg(table),
                       {kind});
    }
    // A kind that matches no entry with a table returns success without touching anything.
    return {};
}

} // namespace

DbResult WorkTables::resetLines() const
{
    Transaction transaction(m_db, Transaction::Lock::AtFirstWrite);
    if (!transaction.isActive())
        return transaction.result();
    DbResult r = m_db.exec(QStringLiteral("delete from w明細"));
    // The loop stops at the first failed insert, and the transaction is committed only when every
    // line went in.
    for (int n = 1; r && n <= kSheetLineCount; ++n)
        r = m_db.exec(QStringLiteral("insert into w明細 (行番号, 非課税, 小計) values (?, 0, 0)"), {n});
    return r ? transaction.commit() : r;
}

QStringList WorkTables::dropDownKinds(const QString& kind)
{
    QStringList kinds;
    for (const DropDownTable& t : kDropDowns)
        if (kind == u"すべて" || kind == t.kind)
            kinds << QString::fromUtf16(t.kind);
    return kinds;
}

QVector<DropDownFailure> WorkTables::rebuildDropDowns(const QStringList& kinds) const
{
    QVector<DropDownFailure> failures;
    // Each table in a transaction of its own: one that fails keeps its old
    // rows and leaves the others rebuilt.
    for (const QString& k : kinds) {
        Transaction transaction(m_db, Transaction::Lock::AtFirstWrite);
        // A transaction that cannot start is reported through its result as that kind's failure.
        DbResult r = transaction.result();
        if (transaction.isActive()) {
            r = rebuild(m_db, k);
            if (r)
                r = transaction.commit();
        }
        if (!r)
            failures.append({k, r});
    }
    return failures;
}
