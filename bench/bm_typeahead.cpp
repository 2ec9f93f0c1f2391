#include "bench/MillionRows.h"
#include "core/Globals.h"
#include "platform/db/PrefixRanges.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/LoadedOvrelta.h"
#include "workspace/SheetEntry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>

namespace {

// What is typed into the open list, one case per benchmark argument.
enum TypedCase { KanaNoName, LetterNoName, EveryNameFirst, WholeName };

// The characters typed, one key each, for a list of names like `name`; the
// whole name is typed key after key within the typed search's interval and
// then, after a pause, again.
QString typedText(TypedCase typed, const QString& name)
{
    switch (typed) {
    case KanaNoName:
        return QStringLiteral("か");
    case LetterNoName:
        return QStringLiteral("k");
    case EveryNameFirst:
        return name.left(1);
    case WholeName:
        return name;
    }
    return {};
}

// Every case, each key timed by hand from the event to the window idle.
void typedCases(benchmark::internal::Benchmark* b)
{
    b->DenseRange(KanaNoName, WholeName)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(22)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

// Times each key from the event to the window idle again, the list open on
// the row showing `startName`; the whole name must end on the row that shows it.
void timeKeys(benchmark::State& state, QAbstractItemView* view, const QString& startName, const QString& typed,
              bool wholeName)
{
    const auto* model = view ? qobject_cast<const WorkTableModel*>(view->model()) : nullptr;
    if (!model || !view->isVisible()) {
        state.SkipWithError("the list did not open");
        return;
    }
    const int column = view->currentIndex().column();
    view->setCurrentIndex(model->index(model->firstRowHolding(column, startName), column));
    qsizetype next = 0;
    QString selected;
    for (auto _ : state) {
        if (next == typed.size()) {
            QTest::qWait(QApplication::keyboardInputInterval() + 50);
            next = 0;
        }
        QElapsedTimer timer;
        timer.start();
        typeCharacter(view, typed.mid(next, 1));
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        ++next;
        if (wholeName && next == typed.size())
            selected = view->currentIndex().data().toString();
    }
    if (wholeName && selected != typed)
        state.SkipWithError("the typed name was not selected");
    if (!view->isVisible())
        state.SkipWithError("the list closed");
}

// Bare SQLite finding the same rows: the first row after the current one, in
// the list's order, whose name starts with the typed text, else the first in
// the list; over the name's index, for each way of writing the text in case.
void timeBareLookUp(benchmark::State& state, const QString& table, const QString& nameField,
                    const std::function<QString(sqlite3*)>& listOrder, const QString& startName, const QString& typed)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(MillionRows::folder().dataPath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        state.SkipWithError("open failed");
        sqlite3_close(raw);
        return;
    }
    const QString order = listOrder(raw);
    const QString orderKey = QStringLiteral("(%1)").arg(order);
    const QString sql = QStringLiteral("select rowid from %1 where %2 >= ?1 and %2 < ?2 and %2 is not null "
                                       "and %3 > (select %4 from %1 where %2 = ?3) order by %4 limit 1")
                            .arg(table, nameField, orderKey, order);
    const QString wrapped = QStringLiteral("select rowid from %1 where %2 >= ?1 and %2 < ?2 order by %3 limit 1")
                                .arg(table, nameField, order);
    sqlite3_stmt* after = nullptr;
    sqlite3_stmt* first = nullptr;
    sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &after, nullptr);
    sqlite3_prepare_v2(raw, wrapped.toUtf8().constData(), -1, &first, nullptr);
    const QByteArray start = startName.toUtf8();
    qsizetype next = 0;
    for (auto _ : state) {
        if (next == typed.size())
            next = 0;
        ++next;
        QElapsedTimer timer;
        timer.start();
        qint64 found = -1;
        for (sqlite3_stmt* statement : {after, first}) {
            for (const TextRange& range : prefixRanges(typed.left(next), Qt::CaseInsensitive)) {
                const QByteArray from = range.from.toUtf8();
                const QByteArray before = range.before.toUtf8();
                sqlite3_bind_text(statement, 1, from.constData(), int(from.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(statement, 2, before.constData(), int(before.size()), SQLITE_TRANSIENT);
                if (statement == after)
                    sqlite3_bind_text(statement, 3, start.constData(), int(start.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(statement) == SQLITE_ROW)
                    found = sqlite3_column_int64(statement, 0);
                sqlite3_reset(statement);
                if (found >= 0)
                    break;
            }
            if (found >= 0)
                break;
        }
        benchmark::DoNotOptimize(found);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    sqlite3_finalize(after);
    sqlite3_finalize(first);
    sqlite3_close(raw);
}

// The list opens on the row of name 500000; the whole name typed is another one's.
constexpr int kStartRow = 500000;
constexpr int kWholeName = 123457;

// The product list's order as the settings give it: by name unless set to reading order.
QString productOrder(sqlite3* raw)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, "select 商品表示順 from 自社情報", -1, &s, nullptr);
    QString setting;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
        setting = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return setting.isEmpty() || setting == u"品名順" ? QStringLiteral("名称, rowid")
                                                    : QStringLiteral("かなキー, ふりがな, rowid");
}

const char* caseLabel(TypedCase typed)
{
    switch (typed) {
    case KanaNoName:
        return "kana no name starts with";
    case LetterNoName:
        return "letter no name starts with";
    case EveryNameFirst:
        return "first character of every name";
    case WholeName:
        return "a whole name key by key";
    }
    return "";
}

// Each typed case in the loaded window at a million rows, in the list that
// `open` opens on names made by `name`, from the row of a name in its middle.
void typeIntoLoadedWindow(benchmark::State& state, const std::function<QAbstractItemView*(const LoadedOvrelta&)>& open,
                          QString (*name)(int))
{
    const auto typed = TypedCase(state.range(0));
    state.SetLabel(caseLabel(typed));
    LoadedOvrelta w(MillionRows::folder().path());
    if (!w.loaded) {
        state.SkipWithError("the window did not load");
        return;
    }
    w.window->show();
    w.window->activateWindow();
    if (!QTest::qWaitForWindowActive(w.window)) {
        state.SkipWithError("the window is not active");
        return;
    }
    QAbstractItemView* view = open(w);
    const QString whole = name(kWholeName);
    timeKeys(state, view, name(kStartRow), typedText(typed, whole), typed == WholeName);
    if (view)
        view->window()->hide();
}

// Bare SQLite for the same case.
void lookUpBare(benchmark::State& state, const QString& table, const QString& nameField,
                const std::function<QString(sqlite3*)>& listOrder, QString (*name)(int))
{
    const auto typed = TypedCase(state.range(0));
    state.SetLabel(caseLabel(typed));
    timeBareLookUp(state, table, nameField, listOrder, name(kStartRow), typedText(typed, name(kWholeName)));
}

} // namespace

// A key typed into the open 顧客名 drop-down of the loaded window at a million
// customers, from the key to the window idle.
static void BM_DropDownTypeAhead1MCustomer(benchmark::State& state)
{
    typeIntoLoadedWindow(
        state,
        [](const LoadedOvrelta& w) -> QAbstractItemView* {
            auto* combo = w.find<EditableCombo>("cmb顧客名");
            combo->setFocus();
            combo->showPopup();
            return combo->view();
        },
        MillionRows::customerName);
}
BENCHMARK(BM_DropDownTypeAhead1MCustomer)->Apply(typedCases);

static void BM_RawSqliteTypeAhead1MCustomer(benchmark::State& state)
{
    lookUpBare(state, QStringLiteral("顧客マスタ"), QStringLiteral("顧客名"),
               [](sqlite3*) { return QStringLiteral("かなキー, ふりがな, rowid"); }, MillionRows::customerName);
}
BENCHMARK(BM_RawSqliteTypeAhead1MCustomer)->Apply(typedCases);

// The same in the 品名 drop-down of the sheet, opened with F4 on the first line.
static void BM_DropDownTypeAhead1MProduct(benchmark::State& state)
{
    typeIntoLoadedWindow(
        state,
        [](const LoadedOvrelta& w) -> QAbstractItemView* {
            auto* grid = w.find<SheetGrid>("Grid明細");
            grid->setFocus();
            if (!grid->setCurrentRow(0) || !grid->setCurrentColumn(SheetColumn::名称) || !QApplication::focusWidget())
                return nullptr;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
            return w.find<DropDownList>("DD商品参照")->findChild<QTableView*>();
        },
        MillionRows::productName);
}
BENCHMARK(BM_DropDownTypeAhead1MProduct)->Apply(typedCases);

static void BM_RawSqliteTypeAhead1MProduct(benchmark::State& state)
{
    lookUpBare(state, QStringLiteral("商品マスタ"), QStringLiteral("名称"), productOrder, MillionRows::productName);
}
BENCHMARK(BM_RawSqliteTypeAhead1MProduct)->Apply(typedCases);
