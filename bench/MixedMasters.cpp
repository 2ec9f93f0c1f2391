/*
 * Writes the benchmarks' product and customer rows into the masters, each with its かなキー computed
 * from its reading by kanaKey. fullCustomer fills every field of a customer from its number, and
 * fillMixedMasters writes a product and a customer per number inside one transaction.
 */
#include "bench/MixedMasters.h"

#include "bench/MixedReading.h"
#include "platform/db/KanaFold.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

void writeProduct(const Database& data, const BenchProduct& product)
{
    require(data.exec(QStringLiteral("insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな, かなキー) "
                                     "values (?, ?, ?, '個', ?, ?, ?, ?)"),
                      {product.name, product.kind, product.size, product.price, product.taxFree, product.reading,
                       kanaKey(product.reading)}),
            "product");
}

void writeCustomer(const Database& data, const BenchCustomer& customer)
{
    require(data.exec(QStringLiteral("insert into 顧客マスタ (顧客名, 顧客情報, ふりがな, 敬称, 顧客区分, かなキー) "
                                     "values (?, ?, ?, '様', ?, ?)"),
                      {customer.name, customer.info, customer.reading, customer.kind, kanaKey(customer.reading)}),
            "customer");
}

BenchCustomer fullCustomer(int i, const QString& name)
{
    // For i = 12345 the address block reads 〒100-2345, 東京都千代田区45 and TEL 03-00012345, and the
    // category is 区分5.
    return {.name = name,
            .info = QStringLiteral("〒100-%1\r\n東京都千代田区%2\r\nTEL 03-%3")
                        .arg(i % 10000, 4, 10, QLatin1Char('0'))
                        .arg(i % 300)
                        .arg(i, 8, 10, QLatin1Char('0')),
            .reading = mixedReading(i, QStringLiteral("かぶしきがいしゃ")),
            .kind = QStringLiteral("区分%1").arg(i % 10)};
}

void fillMixedMasters(const Database& data, int rows)
{
    exec(data, QStringLiteral("begin"));
    for (int i = 1; i <= rows; ++i) {
        // Names here are not padded, so 商品10 sorts before 商品2; each customer gets only a name and
        // a reading.
        writeProduct(data, {.name = QStringLiteral("商品%1").arg(i),
                            .kind = QStringLiteral("品種%1").arg(i % 50),
                            .size = QStringLiteral("M%1").arg(i % 30),
                            .price = 10000 * (i % 97),
                            .reading = mixedReading(i, QStringLiteral("しょうひん"))});
        writeCustomer(data, {.name = QStringLiteral("顧客%1").arg(i),
                             .reading = mixedReading(i, QStringLiteral("かぶしきがいしゃ"))});
    }
    exec(data, QStringLiteral("commit"));
}
