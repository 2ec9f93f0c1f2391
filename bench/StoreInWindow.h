#pragma once

#include "core/Globals.h"
#include "platform/text/Money.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <functional>

enum class StoreCase { KnownCustomer, NewCustomer, NewProduct };

constexpr int kLines = 10;

// The sheet as the user leaves it: existing products, values as the master holds them.
inline void fillSheet(const Database& work, const std::function<QString(int)>& productName)
{
    for (int line = 1; line <= kLines; ++line)
        exec(work, QStringLiteral("update w明細 set (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな) = "
                                  "(select 名称, 品種, 規格, 単位, 単価, 非課税, ふりがな from main.商品マスタ "
                                  "where 名称 = ?), 数量 = 10000 where 行番号 = ?"),
             {productName(line), line});
    exec(work, QStringLiteral("update w明細 set 金額 = 単価 where 行番号 <= ?"), {kLines});
}

inline qint64 sheetTotal(const Database& work)
{
    return scalarOf(work, QStringLiteral("select coalesce(sum(金額), 0) from w明細")).toLongLong() / 10000;
}

inline void settle()
{
    QCoreApplication::processEvents();
}

// The product or customer window opened with its button on the main window,
// its list read as it loads; nullptr when it did not open with every row.
template <class Window>
QWidget* openMasterWindow(const Window& w, const char* button, const QString& name, const char* list,
                          const QString& master)
{
    w.template find<QPushButton>(button)->click();
    settle();
    QWidget* window = shownWindow(name);
    if (!window
        || control<SheetGrid>(window, QString::fromUtf8(list))->rowCount()
            != scalarOf(dbData, QStringLiteral("select count(*) from %1").arg(master)).toInt())
        return nullptr;
    return window;
}

// 登録 clicked with the focus in 顧客名, from the click, after the question,
// to the cleared window ready for the next quotation: for a known customer with known products, for a new
// customer the store registers, or with a new product on the first line.
template <class Window>
void storeInWindow(benchmark::State& state, Window& w, StoreCase what,
                   const std::function<QString(int)>& productName, const QString& knownCustomer)
{
    if (!w.loaded) {
        state.SkipWithError("the window did not load");
        return;
    }
    auto* grid = w.template find<SheetGrid>("Grid明細");
    auto* customer = w.template find<EditableCombo>("cmb顧客名");
    auto* store = w.template find<QPushButton>("cmd登録");
    static int stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillSheet(dbWork, productName);
        ++stored;
        if (what == StoreCase::NewProduct)
            exec(dbWork, QStringLiteral("update w明細 set 名称 = ? where 行番号 = 1"),
                 {QStringLiteral("新商品%1-%2").arg(QCoreApplication::applicationPid()).arg(stored)});
        refresh(*w.template find<WorkTableModel>("wkDat"));
        // Typed into the field, which keeps the focus until 登録 is clicked.
        customer->setCurrentIndex(-1);
        type(customer, what == StoreCase::NewCustomer
                           ? QStringLiteral("新顧客%1-%2").arg(QCoreApplication::applicationPid()).arg(stored)
                           : knownCustomer);
        // The totals as the sheet computed them while the lines were typed.
        w.template find<NumberEdit>("num合計")->setValue(Money::fromUnits(sheetTotal(dbWork)));
        w.presenter.expect(true);
        w.presenter.expect(true);
        settle();
        state.ResumeTiming();

        QTest::mouseClick(store, Qt::LeftButton);
        settle();

        state.PauseTiming();
        if (w.presenter.pending() != 0 || w.presenter.unexpected() != 0 || !customer->text().isEmpty()
            || !grid->value(0, 1).isNull()) {
            state.SkipWithError("the quotation was not stored and cleared");
            break;
        }
        w.presenter.clear();
        state.ResumeTiming();
    }
}

