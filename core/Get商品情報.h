#pragma once

#include "core/Globals.h"
#include "platform/text/Money.h"

#include <optional>

// A product of 商品マスタ as a line or the product card takes it: Null as
// empty text, 0 and false.
struct StoredProduct
{
    QString 名称;
    QString 品種;
    QString 規格;
    QString 単位;
    Money 単価;
    bool 非課税 = false;
    QString ふりがな;
};

// Looks 品名 up in 商品マスタ: the product, or nullopt when the master does
// not hold it or the look-up failed (see result), so that no earlier
// product's values reach a new line. An empty name looks nothing up.
DbRead<std::optional<StoredProduct>> Get商品情報(const QString& 品名, const Database& db = dbData);
