#pragma once

#include "workspace/SheetCalc.h"
#include "workspace/SheetLines.h"
#include "workspace/SheetRebuild.h"

#include <Qt>

class OvreltaParts;
class QVariant;
class QWidget;

// The quotation sheet's handlers: line editing, subtotals, line insertion and
// deletion, and the totals fields under the sheet. The checks and sums are
// the widget-free Sheet* functions; these only move values between them and
// the controls.
class OvreltaSheet
{
public:
    explicit OvreltaSheet(OvreltaParts& window);

    // Rewrites the subtotal amounts and the totals fields from the lines after
    // an edit of the lines or the date. An edit that moved the totals sets
    // flg明細変更, as a typed amount does, so that the quoted amount follows them.
    void Calc明細();
    // The same for a quotation just recalled, whose quoted amount stays as
    // stored: its totals are what the next edits are measured against.
    void Calc明細Recalled();
    // The sheet holds blank lines again; the next edits are measured against them.
    void linesCleared();
    // The unit price of the current line was written by the program: on a
    // line with a quantity the amount is worked out as for a typed price.
    void priceWritten();

    void Grid明細_BeforeColUpdate(int column, const QVariant& oldValue, bool* cancel);
    void Grid明細_AfterColUpdate(int column);
    void Grid明細_BeforeUpdate(bool* cancel);
    void Grid明細_DropDownPick(int column);
    void Grid明細_FetchRowStyle(int row, QString* style);
    void Grid明細_KeyDown(int* key, Qt::KeyboardModifiers shift);
    void Grid明細_LostFocus();
    void Grid明細_RowColChange(int previousRow, int previousColumn);
    void Grid明細_CommitFailed(const DbResult& result);

    void cmd小計_Click();
    void cmd行挿入_Click();
    void cmd行削除_Click();

    void num税抜計_KeyDown(int* key, Qt::KeyboardModifiers shift);
    void num消費税_KeyDown(int* key, Qt::KeyboardModifiers shift);
    void num調整額_KeyDown(int* key, Qt::KeyboardModifiers shift);
    void num税抜計_LostFocus();
    void num消費税_LostFocus();
    void num調整額_LostFocus();

private:
    bool isSubtotalLine(int row) const;
    QString exactNumberText(int column) const;
    void lookUpProduct();
    void registerCode(int column, const QString& kind);
    void numberCommitted(int column);
    bool settleNumber(int column);
    void returnCursorTo(int column);
    void showSubtotalAmounts(const QVector<QuotationLine>& lines);
    // False when the line was not changed; every cause is told within.
    [[nodiscard]] bool rebuildLines(LineOpResult (*operation)(const Database&, int), const QString& action);
    void workOutTotals(bool afterEdit);
    [[nodiscard]] bool sum合計();
    void totalUnknown(const QString& action, const DbResult& failure);
    void followTaxRate();
    static void moveFocusByKey(int key, QWidget* next, QWidget* previous);

    OvreltaParts& w;
    int m_taxRate = 0; // the rate the totals were last worked out at
    SheetTotals m_worked; // the totals last worked out for the lines on screen
};
