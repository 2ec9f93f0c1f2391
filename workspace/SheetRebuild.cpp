/*
 * Rebuilds the work table w明細 for the line operations. Each one copies every line into w明細ソート,
 * empties w明細, copies back the lines above the current one, then the rest renumbered, all in one
 * transaction opened by onLine. kFields leaves out 行番号 so the copy-back can compute new numbers.
 * Creating a subtotal or deleting a line changes which lines each lower subtotal counts, so both
 * end by rewriting every subtotal amount; InsertLine does not rewrite them.
 */
#include "workspace/SheetRebuild.h"

#include "platform/db/Transaction.h"
#include "workspace/SheetLines.h"

#include <initializer_list>
#include <utility>

namespace {

// Every field but 行番号, so that whole lines move with a new number.
const QString kFields = QStringLiteral("名称, 品種, 規格, 数量, 単位, 単価, 金額, 非課税, ふりがな, 小計, 備考, Bold");

using Statement = std::pair<QString, QVariantList>;

// Runs the statements in order and stops at the first failure, returning its result; later
// statements are not run.
DbResult run(const Database& work, std::initializer_list<Statement> statements)
{
    for (const Statement& s : statements) {
        if (const DbResult r = work.exec(s.first, s.second); !r)
            return r;
    }
    return {};
}

// Copies the sheet into w明細ソート, empties w明細 and copies back the lines before `cur`.
DbResult keepLinesBefore(const Database& work, int cur)
{
    // The copy into w明細ソート must come before w明細 is emptied: it is the only source the later copies
    // read from.
    return run(work, {
        {QStringLiteral("delete from w明細ソート"), {}},
        {QStringLiteral("insert into w明細ソート (行番号, %1) select 行番号, %1 from w明細 order by 行番号")
             .arg(kFields), {}},
        {QStringLiteral("delete from w明細"), {}},
        {QStringLiteral("insert into w明細 (行番号, %1) select 行番号, %1 from w明細ソート "
                        "where 行番号 < ? order by 行番号").arg(kFields), {cur}},
    });
}

// Copies back the lines from `cur` on, one number further down; line 100, checked blank, drops off.
DbResult moveDownFrom(const Database& work, int cur)
{
    // The upper bound leaves line kSheetLineCount out, so the sheet never grows past it; both
    // callers first check that this line is blank.
    return work.exec(QStringLiteral("insert into w明細 (行番号, %1) select 行番号 + 1, %1 from w明細ソート "
                                    "where 行番号 >= ? and 行番号 < ? order by 行番号").arg(kFields),
                     {cur, kSheetLineCount});
}

DbResult addBlankLine(const Database& work, int number)
{
    return work.exec(QStringLiteral("insert into w明細 (行番号, 非課税, 小計) values (?, 0, 0)"), {number});
}

// Runs `operation` on line `cur` in one transaction, committed when the
// operation is done; a line number off the sheet changes nothing.
template<typename Operation>
LineOpResult onLine(const Database& work, int cur, Operation operation)
{
    // The range check runs before any transaction is opened, so an off-sheet number touches
    // nothing.
    if (cur < 1 || cur > kSheetLineCount)
        return {{}, DbResult::failure(QStringLiteral("明細行の指定"),
                                      QStringLiteral("行番号 %1 は明細にありません").arg(cur))};
    Transaction t(work, Transaction::Lock::AtFirstWrite);
    if (!t.isActive())
        return {{}, t.result()};
    // A refusal or a failure returns here before commit, so only a done() operation is committed.
    if (LineOpResult r = operation(); !r.done())
        return r;
    return {{}, t.commit()};
}

// Linear search by number. The pointer points into `lines` and is valid only while that vector is
// unchanged; it is null when no line has the number.
const QuotationLine* lineAt(const QVector<QuotationLine>& lines, int number)
{
    for (const QuotationLine& line : lines) {
        if (line.行番号 == number)
            return &line;
    }
    return nullptr;
}

// Moving the lines down would push line 100 off the sheet with what it holds.
bool lastLineHoldsSomething(const QVector<QuotationLine>& lines)
{
    const QuotationLine* last = lineAt(lines, kSheetLineCount);
    return last && !IsBlankLine(*last);
}

// Why a subtotal line cannot go on line `cur`; empty when it can.
QString subtotalRefusal(const QVector<QuotationLine>& lines, int cur)
{
    // The checks run in this order, so the first rule broken gives the message; a missing line
    // above counts as a blank one.
    if (cur == 1)
        return QStringLiteral("1行目には小計は作成できません。");
    const QuotationLine* current = lineAt(lines, cur);
    const QuotationLine* above = lineAt(lines, cur - 1);
    const QuotationLine* below = lineAt(lines, cur + 1);
    if (current && current->小計)
        return QStringLiteral("小計行を重ねて計を作成することはできません。");
    if (above && above->小計)
        return QStringLiteral("小計の次行には小計は作成できません。");
    if (!above || above->名称.isEmpty())
        return QStringLiteral("直前行が空白行のとき小計は作成できません。");
    if (below && below->小計)
        return QStringLiteral("小計の前行には小計は作成できません。");
    return {};
}

} // namespace

LineOpResult Create小計(const Database& work, int cur)
{
    return onLine(work, cur, [&]() -> LineOpResult {
        const auto [lines, read] = ReadQuotationLines(work);
        if (!read)
            return {{}, read};
        DbResult r;
        if (const QString refusal = subtotalRefusal(lines, cur); !refusal.isEmpty())
            return {refusal, {}};
        if (lastLineHoldsSomething(lines))
            return {QStringLiteral("100行目が空白行でないため小計は作成できません。"), {}};

        // Summed from the lines as read, before the rebuild: the new subtotal takes the amounts
        // between the previous subtotal and line cur - 1.
        const Money sum = SumSince小計(lines, cur);
        if (!(r = keepLinesBefore(work, cur)))
            return {{}, r};
        if (!(r = work.exec(QStringLiteral("insert into w明細 (行番号, 名称, 金額, 非課税, 小計) values (?, ?, ?, 0, 1)"),
                            {cur, QStringLiteral(" 小 計"), sum.toDb()})))
            return {{}, r};
        // The next subtotal below still holds a sum that counted the lines now above the new
        // subtotal, so every subtotal is rewritten.
        if (!(r = moveDownFrom(work, cur)) || !(r = Write小計Amounts(work)))
            return {{}, r};
        return {};
    });
}

LineOpResult InsertLine(const Database& work, int cur)
{
    return onLine(work, cur, [&]() -> LineOpResult {
        const auto [lines, read] = ReadQuotationLines(work);
        if (!read)
            return {{}, read};
        DbResult r;
        if (lastLineHoldsSomething(lines))
            return {QStringLiteral("100行目が空白行でないため行は挿入できません。"), {}};

        if (!(r = keepLinesBefore(work, cur)) || !(r = addBlankLine(work, cur)) || !(r = moveDownFrom(work, cur)))
            return {{}, r};
        return {};
    });
}

LineOpResult LineDelete(const Database& work, int cur)
{
    return onLine(work, cur, [&]() -> LineOpResult {
        DbResult r = keepLinesBefore(work, cur);
        if (!r)
            return {{}, r};
        if (!(r = work.exec(QStringLiteral("insert into w明細 (行番号, %1) select 行番号 - 1, %1 from w明細ソート "
                                           "where 行番号 > ? order by 行番号").arg(kFields),
                            {cur})))
            return {{}, r};
        const DbRead<QVariant> last = work.scalar(QStringLiteral("select coalesce(max(行番号), 0) from w明細"));
        if (!last.result)
            return {{}, last.result};
        for (int number = last.value.toInt() + 1; number <= kSheetLineCount; ++number) {
            if (!(r = addBlankLine(work, number)))
                return {{}, r};
        }
        // Deleting any line, a subtotal line included, changes the runs that the subtotals below
        // it sum.
        if (!(r = Write小計Amounts(work)))
            return {{}, r};
        return {};
    });
}
