#pragma once

#include "platform/db/AccessReader.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The import of a linked application's customers or products into the list
// of the customer or product window. The linked file is read whole before
// the list is touched: a file that cannot be read leaves the list as it was.
namespace LinkImport {

// The checks made before the busy panel shows, in this order.
enum class LinkCheck { Ready, NoApplication, NoPath, NoFile };

// No application, no path, or no ordinary visible file at the path
// (a folder or a hidden file counts as no file).
LinkCheck checkLink(const QString& application, const QString& path);

enum class LinkFailure {
    None,
    ReaderMissing, // the reader program could not be started
    NotAccess,     // not an Access database
    NoTable,       // detail: the missing table
    NoField,       // detail: the missing field
    Stopped,       // the reader crashed or ran past its time limit
    Damaged,       // the file is damaged; detail: the reader's reason
    CodePage,      // an Access 97 file in a code page the reader does not read; detail: its number
    Failed,        // the reader failed otherwise; detail: its reason
    OutOfRange,    // a number no field takes; place: its table, field and row
    Refused,       // a source value the list cannot take; place: its table, field and row
    BeyondLimit,   // a price beyond what the product card takes; place: where, detail: the value
    WrongType,     // a source field of a type the list cannot take; place: its table and field, detail: why
};

// The cause of a failed import as the user reads it, naming the table, field
// and row of `place` where known, with what to do ("テーブル 顧客マスタ がありません。…").
// A reader's own reason is for the developer and never part of it.
QString failureText(LinkFailure failure, const QString& detail, const AccessPlace& place = {});

// The list rows of one import, in reading order: for customers 顧客名,
// 顧客情報, ふりがな, 敬称; for products 名称, 単位, 単価 (ten-thousandths as
// qlonglong, or Null), 非課税 (bool), ふりがな.
struct [[nodiscard]] LinkRows
{
    LinkFailure failure = LinkFailure::None;
    QString detail;
    AccessPlace place; // where in the source a damaged or refused value lies
    QList<QVariantList> rows;

    bool ok() const { return failure == LinkFailure::None; }
};

// Reads 顧客マスタ / 商品マスタ of `path` laid out as `application` and maps
// its rows; nullopt for an application that has no such import.
[[nodiscard]] std::optional<LinkRows> readCustomerLink(const QString& application, const QString& path,
                                         const AccessReader& reader = AccessReader());
[[nodiscard]] std::optional<LinkRows> readProductLink(const QString& application, const QString& path,
                                        const AccessReader& reader = AccessReader());

// The customer block of 顧客情報: postal code, addresses, phone and fax, each
// part only when its source is neither Null nor empty; Null when none is.
QVariant customerBlock(const QVariant& zip, const QVariant& address1, const QVariant& address2,
                       const QVariant& phone, const QVariant& fax);

// Sorts rows by the text at `column` in the kana order, Nulls first; rows
// with the same reading keep their order.
void sortByReading(QList<QVariantList>& rows, int column);

// One import after the checks: the whole source is read and mapped first,
// then the list is replaced in one transaction. An unknown application
// changes nothing; a read or store failure keeps the list as it was.
struct [[nodiscard]] ImportResult
{
    bool knownApplication = true;
    LinkFailure failure = LinkFailure::None;
    QString detail;
    AccessPlace place;
    DbResult result;
    qsizetype rows = 0;

    bool ok() const { return knownApplication && failure == LinkFailure::None && result.ok; }
};

ImportResult importCustomerLink(const Database& work, const QString& application, const QString& path,
                                 const AccessReader& reader = AccessReader());
ImportResult importProductLink(const Database& work, const QString& application, const QString& path,
                                const AccessReader& reader = AccessReader());

// The checks with the message of the first that fails; true when the import may run.
[[nodiscard]] bool linkReady(const QString& application, const QString& path);

// Tells the user why an import failed, naming the file and the cause; a good
// import and an unknown application show nothing. `what` names the list ("顧客情報").
void reportFailure(const ImportResult& outcome, const QString& path, const QString& what);

// Replaces the work list w顧客マスタ / w商品マスタ with `rows` in one
// transaction; on a failure the list is kept.
DbResult replaceCustomerList(const Database& work, const QList<QVariantList>& rows);
DbResult replaceProductList(const Database& work, const QList<QVariantList>& rows);

}
