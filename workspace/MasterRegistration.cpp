#include "workspace/MasterRegistration.h"

#include "platform/db/KanaFold.h"
#include "workspace/BoundText.h"

namespace {

// A subtotal line is created as " 小 計" and may come back from a stored
// quotation as "小 計": trimmed, both are this name.
const QString kSubtotalName = QStringLiteral("小 計");

// Without leading and trailing half-width blanks, as storing trims line
// names; full-width blanks are part of what the user typed and stay.
QString withoutBlanks(const QString& name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && name[begin] == u' ')
        ++begin;
    while (end > begin && name[end - 1] == u' ')
        --end;
    return name.mid(begin, end - begin);
}

// Overwrites the row that `update` finds, or adds one with `insert` when
// there is none. Both statements take the same values.
DbResult updateOrInsert(const Database& db, const QString& update, const QString& insert,
                        const QVariantList& values)
{
    qint64 updated = 0;
    const DbResult r = db.exec(update, values, &updated);
    if (!r || updated > 0)
        return r;
    return db.exec(insert, values);
}

} // namespace

// A new customer has no reading, and so the empty reading key.
DbResult MasterRegistration::AutoEntry顧客マスタ(const QuotationHeader& header) const
{
    if (!m_settings.flg顧客自動登録)
        return {};
    return updateOrInsert(
        m_db,
        QStringLiteral("update 顧客マスタ set 顧客情報 = ?, 敬称 = ? where 顧客名 = ?"),
        QStringLiteral("insert into 顧客マスタ (顧客情報, 敬称, かなキー, 顧客名) values (?, ?, '', ?)"),
        {boundText(header.顧客情報), boundText(header.敬称), boundText(header.顧客名)});
}

DbResult MasterRegistration::AutoEntry商品() const
{
    if (!m_settings.flg商品自動登録)
        return {};
    DbResult written;
    const DbResult read = m_db.eachRow(
        QStringLiteral("select 名称, 品種, 規格, 単位, 単価, 非課税, ふりがな "
                       "from w明細 where 名称 is not null order by 行番号, rowid"),
        {}, [&](const DbRow& line) {
            const QString name = withoutBlanks(line.value(0).toString());
            // A name of blanks alone would add a nameless product to every product list.
            if (name.isEmpty() || name == kSubtotalName)
                return true;
            written = updateOrInsert(
                m_db,
                QStringLiteral("update 商品マスタ set 品種 = ?, 規格 = ?, 単位 = ?, 単価 = ?, "
                               "非課税 = ?, ふりがな = ?, かなキー = ? where 名称 = ?"),
                QStringLiteral("insert into 商品マスタ (品種, 規格, 単位, 単価, 非課税, ふりがな, かなキー, 名称) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                {line.value(1), line.value(2), line.value(3), line.value(4), yesNoValue(line.value(5)),
                 line.value(6), kanaKey(line.value(6)), name});
            return bool(written);
        });
    return read ? written : read;
}
