#pragma once

#include "core/RecordCount.h"
#include "masters/CustomerList.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/TestData.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

// A list window's 読込 on `folder`, the list showing the master already as
// it does once the window is open: the master copied again into the work list
// `table` and counted by `load`, the list read into its model, and the first
// screen of the grid painted. The list is emptied at the end, as the window
// leaves it when it closes.
inline void timeListLoad(benchmark::State& state, const TempDataFolder& folder, const QString& table,
                         const QStringList& fields,
                         const std::function<DbRead<RecordCount>(const Database&)>& load)
{
    const QString connection = QStringLiteral("bench-list-") + table;
    require(DbConnection::open(connection, folder.dataPath(), folder.workPath(), {}, {}), "open");
    const Database work(connection, QStringLiteral("work"));
    WorkTableModel model(fields);
    require(model.bind(work, table), "bind");
    SheetGrid grid;
    grid.setDataSource(&model);
    grid.resize(750, 480);
    grid.show();
    QString counted;
    require(load(work).result, "load");
    for (auto _ : state) {
        const DbRead<RecordCount> loaded = load(work);
        require(loaded.result, "load");
        require(model.refresh(), "refresh");
        counted = countText(loaded);
        grid.repaint();
        QApplication::processEvents();
    }
    state.counters["rows"] = model.rowCount();
    if (counted.isEmpty())
        state.SkipWithError("no count");
    grid.setDataSource(nullptr);
    require(work.exec(QStringLiteral("delete from ") + table), "empty the list");
    DbConnection::close(connection);
}

// The customer window's 読込 and the counts it shows then.
inline DbRead<RecordCount> loadCustomers(const Database& work)
{
    return CustomerList::load(work, {});
}

inline const QStringList kCustomerListFields{QStringLiteral("チェック"), QStringLiteral("顧客名"),
                                             QStringLiteral("顧客情報"), QStringLiteral("ふりがな"),
                                             QStringLiteral("敬称"),    QStringLiteral("顧客区分")};
inline const QStringList kProductListFields{QStringLiteral("チェック"), QStringLiteral("名称"), QStringLiteral("品種"),
                                            QStringLiteral("規格"),     QStringLiteral("単位"), QStringLiteral("単価"),
                                            QStringLiteral("非課税"),   QStringLiteral("ふりがな")};
