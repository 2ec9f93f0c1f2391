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

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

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

// A list as the bare look-ups read it: its rows in their order, read once
// as the open list holds them, and the name column, whose index finds texts.
struct BareList
{
    QString table;
    QString nameField;
    QString order;
    QString where;
};

// Up to this many rows starting with a text are marked through the name's
// index; more such rows lie close together, and the rows after the current
// one are looked at first, up to kRowsLookedAt.
constexpr int kMarkedAtMost = 20000;
constexpr int kRowsLookedAt = 4096;

// Bare SQLite finding the same rows the cheapest way: the first row from the
// current one on, in the list's order, whose name starts with the typed text
// (after the current one for the first key of a search, as a view's typed
// search asks), wrapping to the list's start. The name's index counts the
// rows of each text range and gives their row ids without reading the rows;
// a wide range is met among the next rows, each read by its row id. The row
// found becomes the current one.
void timeBareLookUp(benchmark::State& state, const BareList& list, const QString& startName, const QString& typed)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(MillionRows::folder().dataPath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        state.SkipWithError("open failed");
        sqlite3_close(raw);
        return;
    }
    const auto prepare = [raw](const QString& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            qFatal("%s: %s", qPrintable(sql), sqlite3_errmsg(raw));
        return statement;
    };
    // The list's order, as the open list holds it.
    std::vector<qint64> rowids;
    sqlite3_stmt* ordered = prepare(QStringLiteral("select rowid from %1 where %2 order by %3").arg(list.table, list.where, list.order));
    while (sqlite3_step(ordered) == SQLITE_ROW)
        rowids.push_back(sqlite3_column_int64(ordered, 0));
    sqlite3_finalize(ordered);
    const qint64 highest = rowids.empty() ? 0 : *std::max_element(rowids.begin(), rowids.end());
    const QByteArray startText = startName.toUtf8();
    sqlite3_stmt* start = prepare(QStringLiteral("select rowid from %1 where %2 = ?1").arg(list.table, list.nameField));
    sqlite3_bind_text(start, 1, startText.constData(), int(startText.size()), SQLITE_STATIC);
    const qint64 startId = sqlite3_step(start) == SQLITE_ROW ? sqlite3_column_int64(start, 0) : -1;
    sqlite3_finalize(start);
    std::size_t current = std::size_t(std::find(rowids.begin(), rowids.end(), startId) - rowids.begin());

    const QString inRange = QStringLiteral("%1 >= ?1 and %1 < ?2").arg(list.nameField);
    sqlite3_stmt* count = prepare(QStringLiteral("select count(*) from (select 1 from %1 where %2 limit %3)")
                                      .arg(list.table, inRange)
                                      .arg(kMarkedAtMost + 1));
    sqlite3_stmt* inRangeIds = prepare(QStringLiteral("select rowid from %1 where %2").arg(list.table, inRange));
    sqlite3_stmt* nameOf = prepare(QStringLiteral("select %1 from %2 where rowid = ?1").arg(list.nameField, list.table));
    const auto bindRange = [](sqlite3_stmt* statement, const QByteArray& low, const QByteArray& high) {
        sqlite3_bind_text(statement, 1, low.constData(), int(low.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, high.constData(), int(high.size()), SQLITE_STATIC);
    };
    std::vector<bool> marks(std::size_t(highest) + 1);
    qsizetype next = 0;
    for (auto _ : state) {
        if (next == typed.size())
            next = 0;
        ++next;
        QElapsedTimer timer;
        timer.start();
        const QString text = typed.left(next);
        const QByteArray textBytes = text.toUtf8();
        // A search's first key looks after the current row, each later key from it on.
        const std::size_t from = next == 1 ? current + 1 : current;
        QList<QPair<QByteArray, QByteArray>> ranges;
        qint64 rows = 0;
        for (const TextRange& range : prefixRanges(text, Qt::CaseInsensitive)) {
            // Past every text when the range has no end: a byte no UTF-8 text starts with.
            ranges.append({range.from.toUtf8(), range.before.isEmpty() ? QByteArray("\xF5") : range.before.toUtf8()});
            bindRange(count, ranges.last().first, ranges.last().second);
            rows += sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : 0;
            sqlite3_reset(count);
        }
        std::optional<std::size_t> found;
        if (rows > kMarkedAtMost) {
            for (std::size_t i = from; !found && i < from + kRowsLookedAt; ++i) {
                const std::size_t at = i % rowids.size();
                sqlite3_bind_int64(nameOf, 1, rowids[at]);
                if (sqlite3_step(nameOf) == SQLITE_ROW
                    && QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(nameOf, 0))).startsWith(textBytes))
                    found = at;
                sqlite3_reset(nameOf);
            }
        }
        if (!found && rows > 0) {
            std::vector<qint64> marked;
            for (const auto& [low, high] : ranges) {
                bindRange(inRangeIds, low, high);
                while (sqlite3_step(inRangeIds) == SQLITE_ROW)
                    marked.push_back(sqlite3_column_int64(inRangeIds, 0));
                sqlite3_reset(inRangeIds);
            }
            for (const qint64 id : marked)
                marks[std::size_t(id)] = true;
            for (std::size_t i = from; !found && i < from + rowids.size(); ++i)
                if (marks[std::size_t(rowids[i % rowids.size()])])
                    found = i % rowids.size();
            for (const qint64 id : marked)
                marks[std::size_t(id)] = false;
        }
        if (found)
            current = *found;
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    for (sqlite3_stmt* statement : {count, inRangeIds, nameOf})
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
    lookUpBare(state, {QStringLiteral("商品マスタ"), QStringLiteral("名称"), QStringLiteral("名称, rowid"), QStringLiteral("true")},
               MillionRows::productName);
}
BENCHMARK(BM_RawSqliteTypeAhead1MProduct)->Apply(typedCases);
