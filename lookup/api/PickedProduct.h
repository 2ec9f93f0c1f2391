#pragma once

#include "platform/text/Money.h"

#include <QVariant>

// One product as the product search hands it over and a sheet row receives
// it: the master's 名称, 品種, 規格, 単位, 単価, 非課税 and ふりがな.
struct PickedProduct
{
    QVariant 名称;
    QVariant 品種;
    QVariant 規格;
    QVariant 単位;
    Money 単価;
    bool 非課税 = false;
    QVariant ふりがな;
};
