#pragma once

#include "platform/text/Money.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// What the workspace hands to the quotation report. Built afresh for every
// preview or print, so that a value that cannot be read is left empty instead
// of carrying the previous print's value onto this one.
struct PrnData
{
    QString 伝票番号;
    // Empty when the date is not to be printed or the date field is empty;
    // otherwise the date as the date field displays it.
    QString 日付;
    QString 顧客名;
    QString 顧客情報;
    QString 自社名;
    QString 自社情報;
    // nullopt when the field shows nothing.
    std::optional<Money> 調整額;
    std::optional<Money> 税抜計;
    std::optional<Money> 消費税;
    std::optional<Money> 合計;
    std::optional<Money> 見積金額;
    QString 件名;
    QString 有効期限;
    QString 支払条件;
    QString 受渡場所;
    QString 納期;
    QString メモ;
    QString 敬称;
    QString 印鑑1;
    QString 印鑑2;
    QString 印鑑3;
    QString 印鑑4;
    // The used lines of the sheet (GetLineNum見積明細); decides the pages.
    qint16 明細行数 = 0;
};
