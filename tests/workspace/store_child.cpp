// Stores quotation 1 again and again, each version k with its own lines, and
// writes k to stdout once it is committed; runs until it is killed.
// Arguments: the data file and the work file.

#include "core/Read自社情報.h"
#include "workspace/QuotationStore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString connection = QStringLiteral("store-child");
    if (!DbConnection::open(connection, args[1], args[2], QStringLiteral("自社情報"), QStringLiteral("w明細")))
        return 1;
    const Database data(connection, QStringLiteral("main"));
    const Database work(connection, QStringLiteral("work"));
    const auto [settings, read] = Read自社情報(CompanySettings(), data);
    if (!read)
        return 1;
    const QuotationStore store(data);
    for (qint64 k = 1;; ++k) {
        const DbResult filled = work.exec(QStringLiteral("delete from w明細"));
        if (!filled || !work.exec(QStringLiteral("insert into w明細 (行番号, 名称, 単位, 備考) "
                                                 "with recursive n(i) as (select 1 union all select i + 1 "
                                                 "from n where i < ?) "
                                                 "select i, 'v' || ? || '-' || i, '単位' || ?, '備考' || ? from n"),
                                  {1 + k % 40, k, k % 7, k % 5}))
            return 1;
        QuotationHeader h;
        h.伝票番号 = 1;
        h.日付 = QDate(2024, 4, 1);
        h.顧客名 = QStringLiteral("顧客%1").arg(k % 3);
        h.件名 = QStringLiteral("v%1").arg(k);
        if (!store.Entry見積書(h, settings))
            return 1;
        std::printf("%lld\n", static_cast<long long>(k));
        std::fflush(stdout);
    }
}
