#include "core/Get商品情報.h"

#include "platform/db/YesNo.h"

#include <QtDebug>

QString seek品名;
QString seek品種;
QString seek規格;
QString seek単位;
Money seek単価;
bool seek非課税 = false;
QString seekふりがな;

namespace {

void clearCurrentProduct()
{
    seek品名.clear();
    seek品種.clear();
    seek規格.clear();
    seek単位.clear();
    seek単価 = Money();
    seek非課税 = false;
    seekふりがな.clear();
}

} // namespace

DbResult Get商品情報(const Database& db)
{
    if (seek品名.isEmpty())
        return {};
    bool found = false;
    const DbResult read = db.eachRow(QStringLiteral("select 品種, 規格, 単位, 単価, 非課税, ふりがな "
                                                    "from 商品マスタ where 名称 = ?"),
                                     {seek品名}, [&found](const DbRow& q) {
                                         found = true;
                                         seek品種 = q.value(0).toString();
                                         seek規格 = q.value(1).toString();
                                         seek単位 = q.value(2).toString();
                                         seek単価 = Money::fromDb(q.value(3)).value_or(Money());
                                         seek非課税 = readYesNo(q.value(4)).value_or(false);
                                         seekふりがな = q.value(5).toString();
                                         return false;
                                     });
    if (!read)
        qWarning().noquote() << "product" << seek品名 << "not read:" << read.engineText;
    if (!read || !found)
        clearCurrentProduct();
    return read;
}
