/*
 * Reads a linked application's customer or product table through an AccessReader, reshapes each
 * row into the work list's column layout, and replaces the work table in one transaction.
 * readSource checks the type of every returned column before any row is used. readCustomerLink and
 * readProductLink choose the source field names by application, map the rows and sort them. store
 * writes only after a good read, so a failed read leaves the work table as it was. checkLink and
 * linkReady screen the settings first, and failureText and reportFailure turn a LinkFailure and
 * its place into the message the user sees.
 */
#include "masters/LinkImport.h"

#include "core/FormatZip.h"
#include "core/InputLimits.h"
#include "core/MsgDisp.h"
#include "platform/db/BulkInsert.h"
#include "platform/db/KanaFold.h"
#include "platform/db/Transaction.h"
#include "platform/text/Money.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace LinkImport {
namespace {

// The application names are compared exactly with the configured name, so any other spelling
// counts as an unknown application and gets nullopt.
const QString kFendor = QStringLiteral("Fendor顧客管理");
const QString kFendor2 = QStringLiteral("FendorⅡ顧客管理");
const QString kCalvex = QStringLiteral("Calvex請求書");
const QString kTarnel = QStringLiteral("Tarnel販売仕入在庫管理");
const QString kTarnis = QStringLiteral("Tarnis販売・仕入管理");

// Maps each reader failure onto the import failure of the same meaning, with NoColumn becoming
// NoField; the Failed after the switch covers a value outside the enum.
LinkFailure failureOf(AccessReadFailure f)
{
    switch (f) {
    case AccessReadFailure::None: return LinkFailure::None;
    case AccessReadFailure::ReaderMissing: return LinkFailure::ReaderMissing;
    case AccessReadFailure::NotAccess: return LinkFailure::NotAccess;
    case AccessReadFailure::NoTable: return LinkFailure::NoTable;
    case AccessReadFailure::NoColumn: return LinkFailure::NoField;
    case AccessReadFailure::Stopped: return LinkFailure::Stopped;
    case AccessReadFailure::Damaged: return LinkFailure::Damaged;
    case AccessReadFailure::OutOfRange: return LinkFailure::OutOfRange;
    case AccessReadFailure::CodePage: return LinkFailure::CodePage;
    case AccessReadFailure::Failed: return LinkFailure::Failed;
    }
    return LinkFailure::Failed;
}

// Reads the named fields of a source table, each of a type its field of the
// list takes (`kinds`, in the same order); the rows come back in field order.
LinkRows readSource(const AccessReader& reader, const QString& path, const QString& table,
                    const QStringList& fields, const QList<AccessKind>& kinds)
{
    const AccessReadResult read = reader.read(path, table, fields);
    LinkRows out;
    if (!read.ok()) {
        out.failure = failureOf(read.failure);
        out.detail = read.detail;
        out.place = read.place;
        return out;
    }
    for (qsizetype c = 0; c < read.table.columns.size(); ++c) {
        const AccessColumn& column = read.table.columns[c];
        // The first column whose type does not fit stops the whole read. Its place has row 0,
        // because WrongType names only the table and the field, while refused counts data rows
        // from 1.
        if (!accessTypeFits(kinds.value(c), column.type)) {
            out.failure = LinkFailure::WrongType;
            out.detail = accessMisfitText(kinds.value(c), column.type);
            out.place = {table, column.name, 0};
            return out;
        }
    }
    out.rows = read.table.rows;
    return out;
}

bool present(const QVariant& v)
{
    // A value counts as present only when it is valid, not Null and has non-empty text; text made
    // only of spaces still counts.
    return v.isValid() && !v.isNull() && !v.toString().isEmpty();
}

LinkRows refused(const QString& table, int row, const QString& field, LinkFailure why = LinkFailure::Refused,
                 const QString& value = {})
{
    LinkRows out;
    out.failure = why;
    out.detail = value;
    // row is the zero-based index into the read rows, and the place counts from 1, so index 0 is
    // reported as row 1.
    out.place = {table, field, row + 1};
    return out;
}

// A number as the reader gave it: a whole number, a double, or an exact
// decimal text (currency, Numeric).
QString numberText(const QVariant& v)
{
    // A double is written with the shortest digits that read back the same, so 12.5 gives "12.5";
    // integers and exact decimal text go through toString unchanged.
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return v.toString();
}

DbResult replaceList(const Database& work, const QString& table, const QStringList& columns,
                     const QList<QVariantList>& rows)
{
    Transaction transaction(work, Transaction::Lock::AtFirstWrite);
    if (!transaction.isActive())
        return transaction.result();
    // The delete and the insert run in the same transaction, and each returns early on failure
    // without reaching commit, so the delete is never committed on its own.
    if (const DbResult cleared = work.exec(QStringLiteral("delete from ") + table); !cleared)
        return cleared;
    if (const DbResult inserted = insertRows(work, table, columns, rows); !inserted)
        return inserted;
    return transaction.commit();
}

}

LinkCheck checkLink(const QString& application, const QString& path)
{
    if (application.isEmpty())
        return LinkCheck::NoApplication;
    if (path.isEmpty())
        return LinkCheck::NoPath;
    const QFileInfo file(path);
    // A missing path, a folder or a hidden file all give NoFile. The checks run in the enum's
    // order, so the first missing setting is the one reported.
    if (!file.exists() || !file.isFile() || file.isHidden())
        return LinkCheck::NoFile;
    return LinkCheck::Ready;
}

QString failureText(LinkFailure failure, const QString& detail, const AccessPlace& place)
{
    // The closing advice shared by the cases: repair the file, re-enter the value, or check the
    // link settings.
    const QString repair = QStringLiteral("リンク先のアプリケーションで修復してから、もう一度読み込んでください。");
    const QString reenter = QStringLiteral("リンク先のアプリケーションでこの値を確かめて入れ直してから、もう一度読み込んでください。");
    const QString check = QStringLiteral("設定のリンクアプリとリンクパスを確認してください。");
    switch (failure) {
    case LinkFailure::None: return {};
    case LinkFailure::ReaderMissing:
        return QStringLiteral("読込プログラム %1 を起動できません。プログラムを入れ直してください。").arg(detail);
    case LinkFailure::NotAccess:
        return QStringLiteral("Access のデータベースではないか、壊れているようです。") + check;
    case LinkFailure::NoTable: return QStringLiteral("テーブル %1 がありません。").arg(detail) + check;
    case LinkFailure::NoField: return QStringLiteral("フィールド %1 がありません。").arg(detail) + check;
    case LinkFailure::Stopped:
        return QStringLiteral("読込が途中で止まりました。ファイルが壊れているようです。") + repair;
    case LinkFailure::Damaged:
        // Damaged has three wordings: with no place the whole file is blamed, with a value place
        // that value, otherwise the named table or field.
        if (place.isEmpty())
            return QStringLiteral("ファイルが壊れているようです。") + repair;
        if (place.isValue())
            return place.text() + QStringLiteral(" の値が壊れているか、読み取れない文字を含んでいます。") + reenter;
        return place.text() + QStringLiteral(" が壊れているようです。") + repair;
    case LinkFailure::CodePage:
        return QStringLiteral("コードページ %1 の Access 97 ファイルは読み込めません。").arg(detail)
               + QStringLiteral("リンク先のアプリケーションで Access 2000 以降の形式に変換してから、もう一度読み込んでください。");
    case LinkFailure::Failed: return QStringLiteral("ファイルが壊れているようです。") + repair;
    case LinkFailure::OutOfRange:
        return place.text() + QStringLiteral(" の値は数値の範囲を外れています。") + reenter;
    case LinkFailure::Refused:
        return place.text() + QStringLiteral(" の値は取り込めません。") + reenter;
    // The message shows the refused value together with the range that InputLimits allows for a
    // product price.
    case LinkFailure::BeyondLimit:
        return place.text()
               + QStringLiteral(" の値 %1 は商品の単価の範囲（%2）を外れています。")
                     .arg(detail, InputLimits::rangeText(InputLimits::k商品単価))
               + reenter;
    case LinkFailure::WrongType:
        return place.text() + QStringLiteral(" ") + detail
               + QStringLiteral("ファイルが壊れているか、設定のリンクアプリと違うアプリケーションのファイルのようです。");
    }
    return {};
}

QVariant customerBlock(const QVariant& zip, const QVariant& address1, const QVariant& address2,
                       const QVariant& phone, const QVariant& fax)
{
    QString block;
    // Each of the first three parts ends in CR LF, and phone and fax share the last line. For
    // example, zip, address1 and phone give "〒" + zip, CR LF, address1, CR LF, then "TEL " +
    // phone; fax alone gives " FAX " + fax.
    if (present(zip))
        block = QStringLiteral("〒") + FormatZip(zip.toString()) + QStringLiteral("\r\n");
    if (present(address1))
        block += address1.toString() + QStringLiteral("\r\n");
    if (present(address2))
        block += address2.toString() + QStringLiteral("\r\n");
    if (present(phone))
        block += QStringLiteral("TEL ") + phone.toString();
    if (present(fax))
        block += QStringLiteral(" FAX ") + fax.toString();
    // When no part was present the result is Null rather than empty text, so the list's column
    // stays Null.
    return block.isEmpty() ? QVariant() : QVariant(block);
}

void sortByReading(QList<QVariantList>& rows, int column)
{
    // The keys are computed once per row instead of in each comparison; the rows are moved into
    // this list and moved back after the sort.
    struct Keyed
    {
        bool null;
        QString folded;
        QString text;
        QVariantList row;
    };
    QList<Keyed> keyed;
    keyed.reserve(rows.size());
    for (QVariantList& row : rows) {
        const QVariant& v = row[column];
        const bool null = !v.isValid() || v.isNull();
        const QString text = null ? QString() : v.toString();
        keyed.append({null, kanaFold(text), text, std::move(row)});
    }
    // Nulls sort first, then the folded text decides, and the raw text breaks ties between
    // readings that fold alike; stable_sort keeps rows that are fully equal in source order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.null != b.null)
            return a.null;
        if (const int c = a.folded.compare(b.folded); c != 0)
            return c < 0;
        return a.text.compare(b.text) < 0;
    });
    rows.clear();
    for (Keyed& k : keyed)
        rows.append(std::move(k.row));
}

std::optional<LinkRows> readCustomerLink(const QString& application, const QString& path,
                                         const AccessReader& reader)
{
    // The phone field's name differs by application, and an unknown application returns nullopt
    // before anything is read.
    QString phone;
    if (application == kFendor)
        phone = QStringLiteral("tel");
    else if (application == kFendor2)
        phone = QStringLiteral("tel1");
    else if (application == kTarnel || application == kTarnis)
        phone = QStringLiteral("電話番号");
    else if (application != kCalvex)
        return std::nullopt;

    const QString reading = QStringLiteral("ふりがな");
    const QString title = QStringLiteral("敬称");
    const QString table = QStringLiteral("顧客マスタ");
    // This application's table already holds the list's four columns, so its rows are kept as read
    // and only sorted, with the reading at index 2.
    if (application == kCalvex) {
        LinkRows read = readSource(reader, path, table,
                                   {QStringLiteral("顧客名"), QStringLiteral("顧客情報"), reading, title},
                                   QList<AccessKind>(4, AccessKind::Text));
        // A failed read is returned with its failure and is not sorted.
        if (read.ok())
            sortByReading(read.rows, 2);
        return read;
    }

    LinkRows read = readSource(reader, path, table,
                               {QStringLiteral("名称"), QStringLiteral("郵便番号"), QStringLiteral("住所1"),
                                QStringLiteral("住所2"), phone, QStringLiteral("fax"), reading, title},
                               QList<AccessKind>(8, AccessKind::Text));
    if (!read.ok())
        return read;
    for (QVariantList& r : read.rows)
        r = QVariantList{r[0], customerBlock(r[1], r[2], r[3], r[4], r[5]), r[6], r[7]};
    sortByReading(read.rows, 2);
    return read;
}

std::optional<LinkRows> readProductLink(const QString& application, const QString& path,
                                        const AccessReader& reader)
{
    // Products can be imported only from three of the applications; the one that has its own
    // customer layout names its product field 品名.
    if (application != kCalvex && application != kTarnel && application != kTarnis)
        return std::nullopt;
    const QString name = application == kCalvex ? QStringLiteral("品名") : QStringLiteral("名称");
    const QString unitPrice = QStringLiteral("単価");
    const QString exempt = QStringLiteral("非課税");
    const QString table = QStringLiteral("商品マスタ");
    LinkRows read = readSource(reader, path, table, {name, QStringLiteral("単位"), unitPrice, exempt, QStringLiteral("ふりがな")},
                               {AccessKind::Text, AccessKind::Text, AccessKind::Number, AccessKind::YesNo, AccessKind::Text});
    if (!read.ok())
        return read;
    // A price the product card would not take typed is no price: most often
    // a type byte of the file changed, which turns 12.5 into 462兆.
    for (int i = 0; i < read.rows.size(); ++i) {
        QVariantList& r = read.rows[i];
        // A Null price is skipped and stays Null in the list.
        if (!r[2].isValid() || r[2].isNull())
            continue;
        const QString text = numberText(r[2]);
        const std::optional<Money> p = Money::parse(text);
        // When the text parses as Money the limit check is exact. When it does not, its double is
        // compared with the limit in whole units (raw divided by kScale), so a huge number that
        // cannot be parsed is reported as BeyondLimit, not as Refused.
        const bool beyond = p ? !InputLimits::within(*p, InputLimits::k商品単価)
                              : std::fabs(text.toDouble()) > double(InputLimits::k商品単価.raw() / Money::kScale);
        // The range check comes before the parse check, so a value that fails both is reported
        // with its text and the allowed range.
        if (beyond)
            return refused(table, i, unitPrice, LinkFailure::BeyondLimit, text);
        if (!p)
            return refused(table, i, unitPrice);
        r[2] = p->toDb();
    }
    // The sort runs after the price check, so the row number in a refusal is the row's position in
    // the source file.
    sortByReading(read.rows, 4);
    return read;
}

DbResult replaceCustomerList(const Database& work, const QList<QVariantList>& rows)
{
    // The column names follow the order of the mapped customer rows: name, block, reading, title.
    return replaceList(work, QStringLiteral("w顧客マスタ"),
                       {QStringLiteral("顧客名"), QStringLiteral("顧客情報"), QStringLiteral("ふりがな"), QStringLiteral("敬称")},
                       rows);
}

DbResult replaceProductList(const Database& work, const QList<QVariantList>& rows)
{
    return replaceList(work, QStringLiteral("w商品マスタ"),
                       {QStringLiteral("名称"), QStringLiteral("単位"), QStringLiteral("単価"), QStringLiteral("非課税"),
                        QStringLiteral("ふりがな")},
                       rows);
}

}

namespace LinkImport {
namespace {

// nullopt means an unknown application: knownApplication is false and nothing is written. A failed
// read copies its failure, detail and place and writes nothing. Only a good read calls replace,
// and rows is set to the count handed to it even when replace then fails.
ImportResult store(const std::optional<LinkRows>& read, const Database& work,
                    DbResult (*replace)(const Database&, const QList<QVariantList>&))
{
    ImportResult out;
    if (!read) {
        out.knownApplication = false;
        return out;
    }
    out.failure = read->failure;
    out.detail = read->detail;
    out.place = read->place;
    if (!read->ok())
        return out;
    out.result = replace(work, read->rows);
    out.rows = read->rows.size();
    return out;
}

}

ImportResult importCustomerLink(const Database& work, const QString& application, const QString& path,
                                 const AccessReader& reader)
{
    // Each import pairs its reader with the matching replace function and leaves the rest to
    // store.
    return store(readCustomerLink(application, path, reader), work, replaceCustomerList);
}

ImportResult importProductLink(const Database& work, const QString& application, const QString& path,
                                const AccessReader& reader)
{
    return store(readProductLink(application, path, reader), work, replaceProductList);
}

bool linkReady(const QString& application, const QString& path)
{
    // Each failed check shows its own message and returns false; the return after the switch
    // covers a value outside the enum.
    switch (checkLink(application, path)) {
    case LinkCheck::Ready: return true;
    case LinkCheck::NoApplication:
        MsgDisp(Msg::その他::メッセージ, QStringLiteral("リンクアプリが指定されてません"));
        return false;
    case LinkCheck::NoPath:
        MsgDisp(Msg::その他::メッセージ, QStringLiteral("リンクパスが指定されてません"));
        return false;
    case LinkCheck::NoFile:
        MsgDisp(Msg::その他::ファイルなし, QStringLiteral("指定されたデータ"));
        return false;
    }
    return false;
}

void reportFailure(const ImportResult& outcome, const QString& path, const QString& what)
{
    // An unknown application stays silent, as the header says.
    if (!outcome.knownApplication)
        return;
    // A read failure is reported first; result is checked only after a good read, because store
    // calls replace only then.
    if (outcome.failure != LinkFailure::None) {
        // The message names the file, and failureText supplies the cause that DbResult::failure
        // carries.
        MsgDispFailure(QStringLiteral("%1 の%2を読込").arg(path, what),
                       DbResult::failure(path, failureText(outcome.failure, outcome.detail, outcome.place)));
    } else if (!outcome.result) {
        MsgDispFailure(what + QStringLiteral("を読込"), outcome.result);
    }
}

}
