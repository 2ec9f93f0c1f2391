/*
 * Reads, replaces and deletes the ClHint row of a form and control name pair, binding every text
 * through text() so that a null QString is stored as an empty string rather than Null. store()
 * opens a transaction, deletes the pair's row through remove() and inserts the new one, so the
 * delete and the insert are committed together.
 */
#include "core/HintStore.h"

#include "platform/db/Transaction.h"

#include <QtDebug>

namespace {

// Bound values: a null QString would be stored as Null.
QString text(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

} // namespace

std::optional<QString> HintStore::read(const QString& formName, const QString& ctlName) const
{
    const auto [contents, r] = m_db.scalar(
        QStringLiteral("select Contents from ClHint where FormName = ? and CtlName = ?"),
        {text(formName), text(ctlName)});
    if (!r)
        qWarning().noquote() << "help text not read:" << r.engineText;
    // A failed read and a Null Contents both give nullopt; only the failure is logged.
    if (!r || contents.isNull())
        return std::nullopt;
    return contents.toString();
}

DbResult HintStore::store(const QString& formName, const QString& ctlName, const QString& formTitle,
                          const QString& contents) const
{
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return transaction.result();
    // Deleting before inserting keeps at most one row per pair, and any early return skips
    // commit().
    if (DbResult r = remove(formName, ctlName); !r)
        return r;
    if (DbResult r = m_db.exec(
            QStringLiteral("insert into ClHint (FormName, CtlName, FormTitle, Contents) values (?, ?, ?, ?)"),
            {text(formName), text(ctlName), text(formTitle), text(contents)});
        !r)
        return r;
    return transaction.commit();
}

DbResult HintStore::remove(const QString& formName, const QString& ctlName) const
{
    return m_db.exec(QStringLiteral("delete from ClHint where FormName = ? and CtlName = ?"),
                     {text(formName), text(ctlName)});
}
