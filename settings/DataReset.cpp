/*
 * Runs a fixed list of SQL statements in order within one transaction, stopping at the first that
 * fails and committing only when every one has succeeded.
 */
#include "settings/DataReset.h"

#include "platform/db/Transaction.h"

DbResult resetData(const Database& db)
{
    Transaction transaction(db);
    if (!transaction.isActive())
        return transaction.result();
    // The insert must follow the delete from 自社情報, so the new row is the only settings row left.
    const char16_t* const statements[] = {
        u"delete from 顧客マスタ",
        u"delete from 商品マスタ",
        u"delete from 自社情報",
        u"delete from 見積書",
        u"delete from 見積書ヘッダ",
        u"delete from 表紙情報",
        u"update コードマスタ set sname = null",
        // The other fields stay Null, which the loader reads as their defaults.
        u"insert into 自社情報 (顧客自動登録, 商品自動登録, 品種自動登録, 規格自動登録, 敬称自動登録,"
        u" 有効期限自動登録, 納期自動登録, 受渡場所自動登録, 顧客区分自動登録, 単位自動登録,"
        u" 支払条件自動登録, 備考自動登録) values (1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)",
    };
    for (const char16_t* statement : statements) {
        // Returning here skips the commit, so none of the earlier statements is committed.
        if (const DbResult r = db.exec(QString::fromUtf16(statement)); !r)
            return r;
    }
    return transaction.commit();
}
