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

// The list's order and the indexes that give it, for the bare look-ups.
struct BareList
{
    QString table;
    QString nameField;
    // The order's columns, ending in rowid, and the index that holds them in
    // that order; the index of the name; the rows the list shows.
    QString order;
    QString orderIndex;
    QString nameIndex;
    QString where;
};

// Up to this many rows in the name's range are sorted by the list's order;
// beyond it, walking the order from the current row meets one sooner.
constexpr int kSortedAtMost = 200;

// Bare SQLite finding the same rows the cheapest way: the first row from the
// current one on, in the list's order, whose name starts with the typed text
// (after the current one for the first key of a search, as a view's typed
// search asks), else the first such row in the list. The name's index counts
// the range at most a little past kSortedAtMost: a range of few rows is read
// through it and sorted, a wider one is met by walking the order's index
// from the current row. The row found becomes the current one.
void timeBareLookUp(benchmark::State& state, const BareList& list, const QString& startName, const QString& typed)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(MillionRows::folder().dataPath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        state.SkipWithError("open failed");
        sqlite3_close(raw);
        return;
    }
    const QString inRange = QStringLiteral("%1 >= ?1 and %1 < ?2 and %2").arg(list.nameField, list.where);
    const QString orderKey = QStringLiteral("(%1)").arg(list.order);
    const auto prepare = [raw](const QString& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            qFatal("%s: %s", qPrintable(sql), sqlite3_errmsg(raw));
        return statement;
    };
    sqlite3_stmt* count = prepare(QStringLiteral("select count(*) from (select 1 from %1 indexed by %2 where %3 limit %4)")
                                      .arg(list.table, list.nameIndex, inRange)
                                      .arg(kSortedAtMost + 1));
    // ?3 is the current row's rowid; ?4 is 1 to pass over it, 0 to take it.
    const QString after = QStringLiteral("%1 > (select %2 from %3 where rowid = ?3) "
                                         "or (%1 = (select %2 from %3 where rowid = ?3) and ?4 = 0)")
                              .arg(orderKey, list.order, list.table);
    const QString pick = QStringLiteral("select rowid from %1 indexed by %2 where %3 and (%4) order by %5 limit 1");
    sqlite3_stmt* fewAfter = prepare(pick.arg(list.table, list.nameIndex, inRange, after, list.order));
    sqlite3_stmt* manyAfter = prepare(pick.arg(list.table, list.orderIndex, inRange, after, list.order));
    sqlite3_stmt* fewFirst = prepare(pick.arg(list.table, list.nameIndex, inRange, QStringLiteral("true"), list.order));
    sqlite3_stmt* manyFirst = prepare(pick.arg(list.table, list.orderIndex, inRange, QStringLiteral("true"), list.order));
    sqlite3_stmt* start = prepare(QStringLiteral("select rowid from %1 where %2 = ?1").arg(list.table, list.nameField));
    const QByteArray startText = startName.toUtf8();
    sqlite3_bind_text(start, 1, startText.constData(), int(startText.size()), SQLITE_TRANSIENT);
    qint64 current = sqlite3_step(start) == SQLITE_ROW ? sqlite3_column_int64(start, 0) : -1;
    sqlite3_finalize(start);

    const auto step = [](sqlite3_stmt* statement, const QByteArray& from, const QByteArray& before, qint64 row,
                         int pass) {
        sqlite3_bind_text(statement, 1, from.constData(), int(from.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, before.constData(), int(before.size()), SQLITE_STATIC);
        if (sqlite3_bind_parameter_count(statement) >= 4) {
            sqlite3_bind_int64(statement, 3, row);
            sqlite3_bind_int(statement, 4, pass);
        }
        const qint64 found = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_reset(statement);
        return found;
    };
    qsizetype next = 0;
    for (auto _ : state) {
        if (next == typed.size())
            next = 0;
        ++next;
        QElapsedTimer timer;
        timer.start();
        const int pass = next == 1 ? 1 : 0;
        qint64 found = -1;
        const QList<TextRange> ranges = prefixRanges(typed.left(next), Qt::CaseInsensitive);
        for (const bool wrapped : {false, true}) {
            for (const TextRange& range : ranges) {
                const QByteArray from = range.from.toUtf8();
                // Past every text when the range has no end: bytes no UTF-8 text starts with.
                const QByteArray before = range.before.isEmpty() ? QByteArray("\xF5") : range.before.toUtf8();
                sqlite3_bind_text(count, 1, from.constData(), int(from.size()), SQLITE_STATIC);
                sqlite3_bind_text(count, 2, before.constData(), int(before.size()), SQLITE_STATIC);
                const int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : 0;
                sqlite3_reset(count);
                if (rows == 0)
                    continue;
                sqlite3_stmt* statement =
                    wrapped ? (rows > kSortedAtMost ? manyFirst : fewFirst) : (rows > kSortedAtMost ? manyAfter : fewAfter);
                found = step(statement, from, before, current, pass);
                if (found >= 0)
                    break;
            }
            if (found >= 0)
                break;
        }
        if (found >= 0)
            current = found;
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    for (sqlite3_stmt* statement : {count, fewAfter, manyAfter, fewFirst, manyFirst})
        sqlite3_finalize(statement);
    sqlite3_close(raw);
}

// The list opens on the row of name 500000; the whole name typed is another one's.
constexpr int kStartRow = 500000;
constexpr int kWholeName = 123457;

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
void lookUpBare(benchmark::State& state, const BareList& list, QString (*name)(int))
{
    const auto typed = TypedCase(state.range(0));
    state.SetLabel(caseLabel(typed));
    timeBareLookUp(state, list, name(kStartRow), typedText(typed, name(kWholeName)));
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
    lookUpBare(state,
               {QStringLiteral("顧客マスタ"), QStringLiteral("顧客名"), QStringLiteral("かなキー, ふりがな, rowid"),
                QStringLiteral("顧客マスタ_かなキー_ふりがな"), QStringLiteral("sqlite_autoindex_顧客マスタ_1"),
                QStringLiteral("顧客名 is not null")},
               MillionRows::customerName);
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

// The product list in its default order (品名順), as the file's settings give it.
static void BM_RawSqliteTypeAhead1MProduct(benchmark::State& state)
{
    lookUpBare(state,
               {QStringLiteral("商品マスタ"), QStringLiteral("名称"), QStringLiteral("名称, rowid"),
                QStringLiteral("sqlite_autoindex_商品マスタ_1"), QStringLiteral("sqlite_autoindex_商品マスタ_1"),
                QStringLiteral("true")},
               MillionRows::productName);
}
BENCHMARK(BM_RawSqliteTypeAhead1MProduct)->Apply(typedCases);
