/*
 * Writes, recalls and deletes quotations through one connection, with each public action in its
 * own transaction. Entry見積書 registers masters, copies the sheet w明細 into 見積書, replaces the 見積書ヘッダ
 * row, offers values to the pick lists and raises the number counter. It returns at the first
 * failure, before commit. Read見積書 reads the header before it overwrites the sheet. Delete見積書
 * removes both tables' rows for a number. The file-local helpers turn the window's blanks into the
 * stored Null, "" or 0, and back again.
 */
#include "workspace/QuotationStore.h"

#include "core/AutoEntryコード.h"
#include "core/QuotationLine.h"
#include "platform/db/Transaction.h"
#include "workspace/BoundText.h"
#include "workspace/MasterRegistration.h"
#include "workspace/QuotationCounter.h"

#include <QSet>

namespace {

QVariant dateValue(const QDate& date)
{
    // An invalid date is stored as Null, a valid one as YYYY-MM-DD text.
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
}

// A stored date: 'YYYY-MM-DD', possibly with a time after it.
QDate dateOf(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    // Only the first ten characters are kept and slashes become dashes, so a stored "YYYY/MM/DD
    // hh:mm" still reads as a date.
    QString text = stored.toString().left(10);
    text.replace(u'/', u'-');
    return QDate::fromString(text, Qt::ISODate);
}

QString textOf(const QVariant& stored)
{
    return stored.isNull() ? QStringLiteral("") : stored.toString();
}

QVariant amountOrZero(const std::optional<Money>& amount)
{
    // A blank tax, net total, total or adjustment is stored as 0, while amountOrNull keeps a blank
    // quoted amount Null.
    return amount.value_or(Money()).toDb();
}

QVariant amountOrNull(const std::optional<Money>& amount)
{
    return amount ? amount->toDb() : QVariant();
}

} // namespace

DbResult QuotationStore::Entry見積書(const QuotationHeader& header, const CompanySettings& settings) const
{
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return transaction.result();

    const MasterRegistration masters(settings, m_db);
    DbResult r = masters.AutoEntry顧客マスタ(header);
    if (!r)
        return r;
    if (r = masters.AutoEntry商品(); !r)
        return r;
    if (r = writeLines(header); !r)
        return r;
    if (r = writeHeader(header); !r)
        return r;
    if (r = registerCodes(header, settings); !r)
        return r;
    // The counter rises only after the lines and header are written, so a store that fails earlier
    // leaves the counter where it was.
    if (r = QuotationCounter(m_db).raise(header.伝票番号); !r)
        return r;
    return transaction.commit();
}

DbResult QuotationStore::writeLines(const QuotationHeader& header) const
{
    // The number's old lines are deleted first, so replacing a quotation with a shorter one leaves
    // none of its old lines behind.
    if (const DbResult r = m_db.exec(QStringLiteral("delete from 見積書 where 伝票番号 = ?"),
                                     {header.伝票番号});
        !r)
        return r;
    auto [lines, r] = ReadQuotationLines(m_db);
    if (!r)
        return r;
    // The sheet lines are read only to count them. They are cut to kSheetLineCount before
    // UsedLineCount, and that count binds the first placeholder, pos.k <= ?. The insert numbers
    // the sheet rows k by 行番号 and then rowid, and stores 行番号 as k - 1, so from 0. It sets 伝票区分 to
    // 1, trims spaces off 名称 and stores a Null 非課税 or 小計 as 0.
    if (lines.size() > kSheetLineCount)
        lines.resize(kSheetLineCount);
    // The lines through the last one that is not blank, blank lines between
    // included: storing once ended at the first blank line, silently dropping
    // every line after it. Copied by the engine, so every value stays exactly
    // as the sheet holds it.
    return m_db.exec(
        QStringLiteral(
            "insert into 見積書 (伝票番号, 顧客名, 日付, 行番号, 伝票区分, 名称, 品種, 規格, 数量, 単位, "
            "単価, 金額, 備考, 非課税, ふりがな, 小計) "
            "with pos as materialized (select rowid as rid, row_number() over (order by 行番号, rowid) as k "
            "from w明細), "
            "line as not materialized (select pos.k, w明細.* from pos join w明細 on w明細.rowid = pos.rid "
            "where pos.k <= ?) "
            "select ?, ?, ?, k - 1, 1, trim(名称, ' '), 品種, 規格, 数量, 単位, 単価, 金額, 備考, "
            "coalesce(非課税, 0), ふりがな, coalesce(小計, 0) from line order by k"),
        {UsedLineCount(lines), header.伝票番号, boundText(header.顧客名), dateValue(header.日付)});
}

DbResult QuotationStore::writeHeader(const QuotationHeader& h) const
{
    // Delete then insert keeps one header row per number.
    if (const DbResult r = m_db.exec(QStringLiteral("delete from 見積書ヘッダ where 伝票番号 = ?"),
                                     {h.伝票番号});
        !r)
        return r;
    return m_db.exec(
        QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 顧客情報, 敬称, メモ, 件名, "
                       "有効期限, 支払条件, 受渡場所, 納期, 消費税, 税抜計, 合計, 調整額, 見積金額, "
                       "印鑑1, 印鑑2, 印鑑3, 印鑑4) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {h.伝票番号, dateValue(h.日付), boundText(h.顧客名), boundText(h.顧客情報), boundText(h.敬称),
         textOrNull(h.メモ), textOrNull(h.件名), textOrNull(h.有効期限), textOrNull(h.支払条件),
         textOrNull(h.受渡場所), textOrNull(h.納期), amountOrZero(h.消費税), amountOrZero(h.税抜計),
         amountOrZero(h.合計), amountOrZero(h.調整額), amountOrNull(h.見積金額), boundText(h.印鑑[0]),
         boundText(h.印鑑[1]), boundText(h.印鑑[2]), boundText(h.印鑑[3])});
}

DbResult QuotationStore::registerCodes(const QuotationHeader& header, const CompanySettings& settings) const
{
    // Line units and remarks are offered only when their switch is on; a header condition is
    // offered whenever it is not blank.
    const std::pair<QString, bool> lineKinds[] = {
        {QStringLiteral("単位"), settings.flg単位自動登録},
        {QStringLiteral("備考"), settings.flg備考自動登録},
    };
    for (const auto& [kind, on] : lineKinds) {
        if (!on)
            continue;
        // AutoEntryコード leaves a listed value alone, so each value is
        // offered once; a Null cell can add nothing to a list.
        QStringList values;
        QSet<QString> offered;
        // Reads the lines just written within the same transaction, in line order, so the values
        // are offered in the order they appear.
        DbResult r = m_db.eachRow(
            QStringLiteral("select %1 from 見積書 where 伝票番号 = ? and %1 is not null order by 行番号").arg(kind),
            {header.伝票番号}, [&](const DbRow& q) {
                const QString value = q.value(0).toString();
                if (!offered.contains(value)) {
                    offered.insert(value);
                    values << value;
                }
                return true;
            });
        // The first failing registration stops the loop, and its result is returned.
        for (qsizetype i = 0; r && i < values.size(); ++i)
            r = AutoEntryコード(kind, values.at(i), settings, m_db).result;
        if (!r)
            return r;
    }
    const std::pair<QString, const QString*> headerKinds[] = {
        {QStringLiteral("有効期限"), &header.有効期限},
        {QStringLiteral("支払条件"), &header.支払条件},
        {QStringLiteral("受渡場所"), &header.受渡場所},
        {QStringLiteral("納期"), &header.納期},
    };
    for (const auto& [kind, text] : headerKinds) {
        // A blank condition adds nothing to its list.
        if (text->isEmpty())
            continue;
        if (const DbResult r = AutoEntryコード(kind, *text, settings, m_db).result; !r)
            return r;
    }
    return {};
}

DbRead<std::optional<QuotationHeader>> QuotationStore::readHeader(qint32 number) const
{
    DbRead<std::optional<QuotationHeader>> read;
    // header stays nullopt when no row matches, which tells a missing number from a failed read.
    std::optional<QuotationHeader>& header = read.value;
    read.result = m_db.eachRow(
        QStringLiteral("select 日付, 顧客名, 顧客情報, 敬称, 消費税, 税抜計, 合計, 調整額, 見積金額, "
                       "メモ, 件名, 有効期限, 支払条件, 受渡場所, 納期, 印鑑1, 印鑑2, 印鑑3, 印鑑4 "
                       "from 見積書ヘッダ where 伝票番号 = ?"),
        {number}, [&](const DbRow& q) {
            QuotationHeader& h = header.emplace();
            // 伝票番号 comes from the argument, since the query does not select it.
            h.伝票番号 = number;
            h.日付 = dateOf(q.value(0));
            h.顧客名 = textOf(q.value(1));
            h.顧客情報 = textOf(q.value(2));
            h.敬称 = textOf(q.value(3));
            h.消費税 = Money::fromDb(q.value(4));
            h.税抜計 = Money::fromDb(q.value(5));
            h.合計 = Money::fromDb(q.value(6));
            h.調整額 = Money::fromDb(q.value(7));
            h.見積金額 = Money::fromDb(q.value(8));
            h.メモ = textOf(q.value(9));
            h.件名 = textOf(q.value(10));
            h.有効期限 = textOf(q.value(11));
            h.支払条件 = textOf(q.value(12));
            h.受渡場所 = textOf(q.value(13));
            h.納期 = textOf(q.value(14));
            for (int i = 0; i < 4; ++i)
                h.印鑑[i] = textOf(q.value(15 + i));
            return false;
        });
    // A failed read returns no header, even if a row was seen before the failure.
    if (!read.result)
        header.reset();
    return read;
}

DbRead<std::optional<QuotationHeader>> QuotationStore::Read見積書(qint32 number) const
{
    // A recall only reads the data file: another program's write there does not hold it up.
    Transaction transaction(m_db, Transaction::Lock::AtFirstWrite);
    if (!transaction.isActive())
        return {std::nullopt, transaction.result()};
    // The header is read before the sheet is touched: a missing number returns nullopt and leaves
    // the sheet unchanged.
    auto [header, r] = readHeader(number);
    if (!r || !header)
        return {std::nullopt, r};
    // A failed line copy returns before commit.
    if (r = recallLines(number); !r)
        return {std::nullopt, r};
    if (r = transaction.commit(); !r)
        return {std::nullopt, r};
    return {header, r};
}

DbResult QuotationStore::recallLines(qint32 number) const
{
    // Every line field is blanked, not only those the clearing leaves set, so
    // that no subtotal mark or remark of an earlier sheet survives.
    const DbResult r = m_db.exec(QStringLiteral(
        "update w明細 set 名称 = null, 品種 = null, 規格 = null, 数量 = null, 単位 = null, 単価 = null, "
        "金額 = null, 備考 = null, 非課税 = 0, ふりがな = null, 小計 = 0"));
    if (!r)
        return r;
    // The k-th stored line, ordered by 伝票区分, 行番号 and rowid, fills the k-th sheet row, ordered by
    // 行番号 and rowid, up to kSheetLineCount. Example: stored lines with 行番号 0, 1 and 5 fill the
    // sheet's first three rows, and the later rows stay blank from the update above.
    return m_db.exec(
        QStringLiteral("update w明細 set 名称 = s.名称, 品種 = s.品種, 規格 = s.規格, 数量 = s.数量, "
                       "単位 = s.単位, 単価 = s.単価, 金額 = s.金額, 備考 = s.備考, "
                       "非課税 = coalesce(s.非課税, 0), ふりがな = s.ふりがな, 小計 = coalesce(s.小計, 0) "
                       "from (select rowid as rid, row_number() over (order by 伝票区分, 行番号, rowid) as k "
                       "from 見積書 where 伝票番号 = ?) as sp "
                       "join 見積書 as s on s.rowid = sp.rid, "
                       "(select rowid as rid, row_number() over (order by 行番号, rowid) as k from w明細) as t "
                       "where w明細.rowid = t.rid and t.k = sp.k and t.k <= %1")
            .arg(kSheetLineCount),
        {number});
}

DbResult QuotationStore::Delete見積書(qint32 number) const
{
    Transaction transaction(m_db);
    if (!transaction.isActive())
        return transaction.result();
    // Lines go before the header, both inside the transaction. A number with no rows is deleted
    // without error, and nothing changes.
    if (const DbResult r = m_db.exec(QStringLiteral("delete from 見積書 where 伝票番号 = ?"), {number}); !r)
        return r;
    if (const DbResult r = m_db.exec(QStringLiteral("delete from 見積書ヘッダ where 伝票番号 = ?"), {number});
        !r)
        return r;
    return transaction.commit();
}
