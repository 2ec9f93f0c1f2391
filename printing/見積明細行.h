#pragma once

#include "platform/db/Database.h"
#include "platform/text/Money.h"

#include <QString>
#include <QVector>

#include <optional>

// One row of the work table w明細 as the quotation report prints it. An empty
// text cell reads as an empty text, an empty number cell as nullopt.
struct 見積明細行
{
    std::optional<int> 行番号;
    QString 名称;
    QString 品種;
    QString 規格;
    std::optional<Money> 数量;
    QString 単位;
    std::optional<Money> 単価;
    std::optional<Money> 金額;
    bool 小計 = false;
    QString 備考;
};

// The rows of w明細 in sheet order. The table itself promises no order, so the
// rows are sorted by 行番号, and rows sharing a number keep the order they were
// written in. nullopt (with a warning) when the table cannot be read.
std::optional<QVector<見積明細行>> Read見積明細(const Database& work);
