#include "bench/MixedMasters.h"

#include "bench/MixedReading.h"
#include "platform/db/KanaFold.h"
#include "tests/support/WindowSteps.h"

void fillMixedMasters(const Database& data, int rows)
{
    exec(data, QStringLiteral("begin"));
    for (int i = 1; i <= rows; ++i) {
        const QVariant product = mixedReading(i, QStringLiteral("しょうひん"));
        exec(data, QStringLiteral("insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな, かなキー) "
                                  "values (?, ?, ?, '個', ?, 0, ?, ?)"),
             {QStringLiteral("商品%1").arg(i), QStringLiteral("品種%1").arg(i % 50), QStringLiteral("M%1").arg(i % 30),
              10000 * (i % 97), product, kanaKey(product)});
        const QVariant customer = mixedReading(i, QStringLiteral("かぶしきがいしゃ"));
        exec(data, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな, 敬称, かなキー) values (?, ?, '様', ?)"),
             {QStringLiteral("顧客%1").arg(i), customer, kanaKey(customer)});
    }
    exec(data, QStringLiteral("commit"));
}
