#pragma once

#include "core/RecordCount.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/TestData.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

// A list window's 読込 on `folder`: the master copied into the work list
// `table` by `load`, the list read into its model, the counts the window shows,
// and the first screen of the grid painted.
inline void timeListLoad(benchmark::State& state, const TempDataFolder& folder, const QString& table,
                         const QStringList& fields, const std::function<DbResult(const Database&)>& load,
                         const std::function<DbRead<RecordCount>(const Database&)>& count)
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
    for (auto _ : state) {
        require(load(work), "load");
        require(model.refresh(), "refresh");
        counted = countText(count(work));
        grid.repaint();
        QApplication::processEvents();
    }
    state.counters["rows"] = model.rowCount();
    if (counted.isEmpty())
        state.SkipWithError("no count");
    grid.setDataSource(nullptr);
    DbConnection::close(connection);
}

inline const QStringList kCustomerListFields{QStringLiteral("チェック"), QStringLiteral("顧客名"),
                                             QStringLiteral("顧客情報"), QStringLiteral("ふりがな"),
                                             QStringLiteral("敬称"),    QStringLiteral("顧客区分")};
inline const QStringList kProductListFields{QStringLiteral("チェック"), QStringLiteral("名称"), QStringLiteral("品種"),
                                            QStringLiteral("規格"),     QStringLiteral("単位"), QStringLiteral("単価"),
                                            QStringLiteral("非課税"),   QStringLiteral("ふりがな")};
