#pragma once

#include "platform/text/Money.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

// The header of one quotation as the window shows it: a blank text is "", an
// empty amount field nullopt, a missing date an invalid QDate. The store
// decides what each blank becomes in 見積書ヘッダ (Null, "" or 0), and maps
// Null back to these blanks on recall.
struct QuotationHeader
{
    qint32 伝票番号 = 0;
    QDate 日付;
    QString 顧客名;
    QString 顧客情報;
    QString 敬称;
    QString メモ;
    QString 件名;
    QString 有効期限;
    QString 支払条件;
    QString 受渡場所;
    QString 納期;
    std::optional<Money> 消費税;
    std::optional<Money> 税抜計;
    std::optional<Money> 合計;
    std::optional<Money> 調整額;
    std::optional<Money> 見積金額;
    std::array<QString, 4> 印鑑;

    friend bool operator==(const QuotationHeader&, const QuotationHeader&) = default;
};
