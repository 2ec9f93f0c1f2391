#include "workspace/OvreltaSheet.h"

#include "core/Get商品情報.h"
#include "core/MsgDisp.h"
#include "core/TypedCode.h"
#include "core/CompanySettings.h"
#include "core/UserAction.h"
#include "platform/db/YesNo.h"
#include "platform/ui/InputMethod.h"
#include "platform/widgets/BusyPanel.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/WorkTableModel.h"
#include "workspace/OvreltaParts.h"
#include "workspace/SheetCalc.h"
#include "workspace/SheetEntry.h"
#include "workspace/TaxRate.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace SheetColumn;

namespace {

// Without leading and trailing half-width blanks, as stored names are;
// full-width blanks are part of what the user typed.
QString withoutBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

OvreltaSheet::OvreltaSheet(OvreltaParts& window) : w(window)
{
    linesCleared();
    SheetGrid* grid = w.Grid明細;
    QObject::connect(grid, &SheetGrid::beforeColUpdate, grid, [this](int column, const QVariant& old, bool* cancel) {
        Grid明細_BeforeColUpdate(column, old, cancel);
    });
    QObject::connect(grid, &SheetGrid::afterColUpdate, grid, [this](int column) { Grid明細_AfterColUpdate(column); });
    QObject::connect(grid, &SheetGrid::beforeUpdate, grid, [this](bool* cancel) { Grid明細_BeforeUpdate(cancel); });
    QObject::connect(grid, &SheetGrid::dropDownPick, grid, [this](int column) { Grid明細_DropDownPick(column); });
    QObject::connect(grid, &SheetGrid::fetchRowStyle, grid,
                     [this](int row, QString* style) { Grid明細_FetchRowStyle(row, style); });
    QObject::connect(grid, &SheetGrid::keyDown, grid,
                     [this](int* key, Qt::KeyboardModifiers shift) { Grid明細_KeyDown(key, shift); });
    QObject::connect(grid, &SheetGrid::focusLost, grid, [this] { Grid明細_LostFocus(); });
    QObject::connect(grid, &SheetGrid::rowColChange, grid,
                     [this](int row, int column) { Grid明細_RowColChange(row, column); });
    QObject::connect(grid, &SheetGrid::commitFailed, grid,
                     [this](const DbResult& result) { Grid明細_CommitFailed(result); });

    QObject::connect(w.cmd小計, &QPushButton::clicked, w.cmd小計, [this] { cmd小計_Click(); });
    QObject::connect(w.cmd行挿入, &QPushButton::clicked, w.cmd行挿入, [this] { cmd行挿入_Click(); });
    QObject::connect(w.cmd行削除, &QPushButton::clicked, w.cmd行削除, [this] { cmd行削除_Click(); });

    QObject::connect(w.num税抜計, &NumberEdit::keyDown, w.num税抜計,
                     [this](int* key, Qt::KeyboardModifiers shift) { num税抜計_KeyDown(key, shift); });
    QObject::connect(w.num消費税, &NumberEdit::keyDown, w.num消費税,
                     [this](int* key, Qt::KeyboardModifiers shift) { num消費税_KeyDown(key, shift); });
    QObject::connect(w.num調整額, &NumberEdit::keyDown, w.num調整額,
                     [this](int* key, Qt::KeyboardModifiers shift) { num調整額_KeyDown(key, shift); });
    QObject::connect(w.num税抜計, &NumberEdit::focusLost, w.num税抜計, [this] { num税抜計_LostFocus(); });
    QObject::connect(w.num消費税, &NumberEdit::focusLost, w.num消費税, [this] { num消費税_LostFocus(); });
    QObject::connect(w.num調整額, &NumberEdit::focusLost, w.num調整額, [this] { num調整額_LostFocus(); });
    QObject::connect(w.dt日付, &DateEdit::dateEdited, w.dt日付, [this] { followTaxRate(); });

    // The cursor starts on 品名, which is typed in Japanese.
    SetIME(grid, true);
}

bool OvreltaSheet::isSubtotalLine(int row) const
{
    return readYesNo(w.Grid明細->value(row, 小計)).value_or(false);
}

// A number cell's exact value as text: the shown text is rounded by the
// column's format ("#,###" shows 2.5 as 3 and 0 as nothing).
QString OvreltaSheet::exactNumberText(int column) const
{
    const std::optional<Money> value = Money::fromDb(w.Grid明細->cellValue(column));
    return value ? value->format({}) : QString();
}

void OvreltaSheet::Grid明細_BeforeColUpdate(int column, const QVariant&, bool* cancel)
{
    SheetGrid* grid = w.Grid明細;
    const QString typed = grid->cellText(column);
    const CellCheck check = BeforeColUpdate(column, typed, isSubtotalLine(grid->currentRow()));
    if (!check.message.isEmpty()) {
        // The cell gets back what it held; keeping the refused text in an open
        // editor would refuse it again, with the message, on every move.
        grid->cancelEdit();
        *cancel = true;
        MsgDisp(Msg::その他::注意, check.message);
        return;
    }
    if (check.clear) {
        // The refused entry is emptied and its editor closed: an open editor
        // would refuse every commit again and hold the focus against every
        // click. The cursor goes back to the cell when a key moved it on.
        grid->cancelEdit();
        if (!grid->setCellValue(column, QVariant()))
            return; // told by the sheet; the stored value stands
        returnCursorTo(column);
        // An amount emptied so leaves the totals, which must not keep it.
        Calc明細();
    } else if (check.text != typed) {
        (void)grid->setCellText(column, check.text); // the open editor takes any text
    }
    *cancel = check.cancel;
}

void OvreltaSheet::Grid明細_AfterColUpdate(int)
{
    // The look-up, the registrations and the line's sums wait for a lock once.
    const UserAction action;
    switch (const int column = w.Grid明細->currentColumn()) {
    case 名称:
        lookUpProduct();
        break;
    case 品種:
        registerCode(column, QStringLiteral("品種"));
        break;
    case 規格:
        registerCode(column, QStringLiteral("規格"));
        break;
    case 単位:
        registerCode(column, QStringLiteral("単位"));
        break;
    case 数量:
    case 単価:
    case 金額:
        numberCommitted(column);
        break;
    default:
        break;
    }
    // Calc明細 writes the row first.
    Calc明細();
}

void OvreltaSheet::lookUpProduct()
{
    SheetGrid* grid = w.Grid明細;
    const QString key = withoutBlanks(grid->cellText(名称));
    if (key.isEmpty())
        return;
    DbRead<std::optional<StoredProduct>> read;
    {
        const BusyPanel busy(w.CnEntryMsg, w.EntryMsg, QStringLiteral("読込中です･･･"));
        read = Get商品情報(key);
    }
    // A product that could not be looked up leaves the line's other values as they are.
    if (!read.result) {
        MsgDispFailure(QStringLiteral("商品情報を読込"), read.result);
        return;
    }
    // A name the master does not hold empties them.
    const StoredProduct p = read.value.value_or(StoredProduct());
    // A row that refuses the product has been told by the sheet.
    if (grid->setCellValues({{単位, p.単位},
                             {品種, p.品種},
                             {規格, p.規格},
                             {単価, p.単価 == Money() ? QVariant() : p.単価.toDb()},
                             {非課税, p.非課税},
                             {ふりがな, p.ふりがな}}))
        priceWritten();
}

void OvreltaSheet::registerCode(int column, const QString& kind)
{
    const QString text = w.Grid明細->cellText(column);
    if (text.isEmpty())
        return;
    registerTypedCode(kind, text, w.CnEntryMsg, w.EntryMsg, [&] { w.SetDD(kind); });
}

void OvreltaSheet::numberCommitted(int column)
{
    if (settleNumber(column))
        returnCursorTo(column);
}

// The range rule of a quantity, unit price or amount that changed in the
// current line, and the line amount after a quantity or unit price; true
// when a value was refused.
bool OvreltaSheet::settleNumber(int column)
{
    SheetGrid* grid = w.Grid明細;
    bool refused = false;
    // A row that refuses a value has been told by the sheet and keeps what it stores.
    if (CheckNumber(column, exactNumberText(column)).check == NumberCheck::OutOfRange) {
        if (!grid->setCellValue(column, QVariant()))
            return false;
        refused = true;
    }
    if (column != 金額) {
        const LineAmount line = CalcLineAmount(exactNumberText(数量), exactNumberText(単価), liveSettings().cfg行端数);
        if (!grid->setCellValue(金額, line.amount ? line.amount->toDb() : QVariant()))
            return refused;
        if (line.outOfRange) {
            refused = true;
            MsgDisp(Msg::その他::注意, AmountRangeMessage());
        }
    }
    w.flg明細変更 = true;
    return refused;
}

// A line with a quantity whose unit price was written by a product look-up
// or hand-back: its amount follows the new price as it follows a typed one,
// so that no line shows a price its amount was not made of. A line without
// a quantity keeps the amount typed into it.
void OvreltaSheet::priceWritten()
{
    if (!exactNumberText(数量).isEmpty())
        settleNumber(単価);
}

// The grid finishes the move that committed the cell after its handlers
// return, so the cursor is put back once that move is done.
void OvreltaSheet::returnCursorTo(int column)
{
    SheetGrid* grid = w.Grid明細;
    const int row = grid->currentRow();
    QTimer::singleShot(0, grid, [grid, row, column] {
        if (grid->setCurrentRow(row))
            grid->setCurrentColumn(column);
    });
}

void OvreltaSheet::Grid明細_BeforeUpdate(bool*)
{
    SheetGrid* grid = w.Grid明細;
    for (int column = 0; column < grid->columnCount(); ++column) {
        const QVariant value = grid->cellValue(column);
        // The row being written is the pending one, which takes every value.
        if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
            (void)grid->setCellValue(column, QVariant());
    }
}

void OvreltaSheet::Grid明細_DropDownPick(int column)
{
    SheetGrid* grid = w.Grid明細;
    // A subtotal line refuses the name when it is committed; its other cells stay as they are.
    if (column != 名称 || isSubtotalLine(grid->currentRow()))
        return;
    const DropDownList* list = w.DD商品参照;
    // A row that refuses the product has been told by the sheet.
    if (grid->setCellValues({{名称, list->pickedValue(0)},
                             {品種, list->pickedValue(1)},
                             {規格, list->pickedValue(2)},
                             {単位, list->pickedValue(3)},
                             {単価, list->pickedValue(4)},
                             {非課税, list->pickedValue(5)},
                             {ふりがな, list->pickedValue(6)}}))
        grid->setCurrentColumn(数量);
}

void OvreltaSheet::Grid明細_FetchRowStyle(int row, QString* style)
{
    if (isSubtotalLine(row))
        *style = w.styleSyokeiLine;
}

void OvreltaSheet::Grid明細_KeyDown(int* key, Qt::KeyboardModifiers)
{
    SheetGrid* grid = w.Grid明細;
    const int column = grid->currentColumn();
    if ((isEnter(*key) || *key == Qt::Key_Right) && column == 名称) {
        *key = 0;
        grid->setCurrentColumn(品種);
    } else if (isEnter(*key) && column == 金額) {
        if (grid->currentRow() < 0)
            return;
        *key = 0;
        // On line 100 there is no next line: the cursor stays on it.
        grid->moveNext();
        grid->setCurrentColumn(名称);
        // The other split shows the line from its start again, where typing goes on.
        grid->scrollToColumn(品種);
    } else if (*key == Qt::Key_Left && column == 品種) {
        *key = 0;
        grid->setCurrentColumn(名称);
    }
}

void OvreltaSheet::Grid明細_LostFocus()
{
    (void)w.Grid明細->commitRow(); // a row not written is told through commitFailed and stays pending
}

void OvreltaSheet::Grid明細_RowColChange(int, int)
{
    const int column = w.Grid明細->currentColumn();
    const bool japanese = column == 名称 || column == 品種 || column == 規格 || column == 単位;
    const bool number = column == 数量 || column == 単価 || column == 金額;
    SetIME(w.Grid明細, japanese, number ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
}

void OvreltaSheet::Grid明細_CommitFailed(const DbResult& result)
{
    MsgDispFailure(QStringLiteral("明細行を保存"), result);
}

// Runs a line operation on the current line. The cursor stays on the same
// screen row, which then shows the line now numbered as the current one was.
bool OvreltaSheet::rebuildLines(LineOpResult (*operation)(const Database&, int), const QString& action)
{
    SheetGrid* grid = w.Grid明細;
    const int row = grid->currentRow();
    if (row < 0 || !grid->commitRow())
        return false;
    const int cur = grid->value(row, 行番号).toInt();
    const LineOpResult op = operation(dbWork, cur);
    if (!op.refusal.isEmpty()) {
        MsgDisp(Msg::その他::注意, op.refusal);
        return false;
    }
    if (!op.result) {
        MsgDispFailure(action, op.result);
        return false;
    }
    ignoreResult(w.wkDat->refresh());
    grid->setCurrentRow(cur - 1);
    return true;
}

void OvreltaSheet::cmd小計_Click()
{
    if (!rebuildLines(&Create小計, QStringLiteral("小計行を作成")))
        return;
    Calc明細();
    w.Grid明細->setFocus();
}

void OvreltaSheet::cmd行挿入_Click()
{
    // A failure is told within; a blank line moves no total.
    (void)rebuildLines(&InsertLine, QStringLiteral("行を挿入"));
}

void OvreltaSheet::cmd行削除_Click()
{
    if (!rebuildLines(&LineDelete, QStringLiteral("行を削除")))
        return;
    Calc明細();
    w.Grid明細->setFocus();
}

void OvreltaSheet::Calc明細()
{
    workOutTotals(true);
}

void OvreltaSheet::Calc明細Recalled()
{
    workOutTotals(false);
}

void OvreltaSheet::linesCleared()
{
    m_worked = ::Calc明細({}, {});
}

void OvreltaSheet::workOutTotals(bool afterEdit)
{
    // A row not written is told through commitFailed; the totals are those of the stored lines.
    (void)w.Grid明細->commitRow();
    if (const DbResult r = Refresh小計(dbWork); !r) {
        totalUnknown(QStringLiteral("小計を計算"), r);
        return;
    }
    const auto [lines, read] = ReadQuotationLines(dbWork);
    if (!read) {
        totalUnknown(QStringLiteral("合計を計算"), read);
        return;
    }
    TotalsInput in;
    const CompanySettings& settings = liveSettings();
    in.税計算 = settings.flg税計算;
    in.税区分 = settings.cfg税区分;
    in.税端数 = settings.cfg税端数;
    in.日付 = w.dt日付->date().value_or(QDate());
    in.調整額 = w.num調整額->value();
    in.明細変更 = w.flg明細変更;
    in.見積金額 = w.num見積金額->value();
    if (afterEdit)
        in.編集前 = m_worked;
    const SheetTotals totals = ::Calc明細(lines, in);
    m_worked = totals;
    m_taxRate = TaxRatePercent(in.日付);
    w.flg明細変更 = totals.明細変更;
    w.num税抜計->setValue(totals.税抜計);
    w.num消費税->setValue(totals.消費税);
    w.num合計->setValue(totals.合計);
    w.num見積金額->setValue(totals.見積金額);
    showSubtotalAmounts(lines);
    if (totals.taxOutOfRange)
        MsgDisp(Msg::その他::注意,
                QStringLiteral("消費税が計算できる金額の範囲を超えたため、消費税と合計は空欄になります。"));
}

// Re-reads the sheet when a subtotal amount it shows is not the stored one.
// A row still pending (its write failed) is kept: a re-read would drop it.
void OvreltaSheet::showSubtotalAmounts(const QVector<QuotationLine>& lines)
{
    WorkTableModel* model = w.wkDat;
    if (model->hasPendingRow())
        return;
    bool stale = model->rowCount() != lines.size();
    for (qsizetype i = 0; !stale && i < lines.size(); ++i)
        stale = lines.at(i).小計 && Money::fromDb(model->value(int(i), 金額)) != lines.at(i).金額;
    if (stale)
        ignoreResult(model->refresh());
}

// Lines that cannot be read leave no total standing that was made of other
// lines or fields: 合計 is emptied (a quotation is not stored with it so)
// and the failure told.
void OvreltaSheet::totalUnknown(const QString& action, const DbResult& failure)
{
    w.num合計->clearValue();
    MsgDispFailure(action, failure);
}

// 合計 from the fields as they stand; false when the lines could not be read.
bool OvreltaSheet::sum合計()
{
    const auto [lines, read] = ReadQuotationLines(dbWork);
    if (!read) {
        totalUnknown(QStringLiteral("合計を計算"), read);
        return false;
    }
    w.num合計->setValue(
        Sum合計(lines, liveSettings().flg税計算, w.num税抜計->value(), w.num消費税->value(), w.num調整額->value()));
    return true;
}

// A tax on screen keeps the rate it was worked out at; a new date under another
// rate works it out again, so that no quotation is dated under one rate and taxed at another.
void OvreltaSheet::followTaxRate()
{
    if (w.num消費税->value() && TaxRatePercent(w.dt日付->date().value_or(QDate())) != m_taxRate)
        Calc明細();
}

void OvreltaSheet::moveFocusByKey(int key, QWidget* next, QWidget* previous)
{
    if (isEnter(key) || key == Qt::Key_Right)
        next->setFocus();
    else if (key == Qt::Key_Left)
        previous->setFocus();
}

void OvreltaSheet::num税抜計_KeyDown(int* key, Qt::KeyboardModifiers)
{
    moveFocusByKey(*key, w.num消費税, w.Grid明細);
}

void OvreltaSheet::num消費税_KeyDown(int* key, Qt::KeyboardModifiers)
{
    moveFocusByKey(*key, w.num調整額, w.num税抜計);
}

void OvreltaSheet::num調整額_KeyDown(int* key, Qt::KeyboardModifiers)
{
    moveFocusByKey(*key, w.num合計, w.num消費税);
}

void OvreltaSheet::num税抜計_LostFocus()
{
    (void)sum合計(); // a failure is told and 合計 emptied within
}

void OvreltaSheet::num消費税_LostFocus()
{
    (void)sum合計(); // a failure is told and 合計 emptied within
}

void OvreltaSheet::num調整額_LostFocus()
{
    if (sum合計())
        w.num見積金額->setValue(w.num合計->value());
}
