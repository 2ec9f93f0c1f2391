#include "workspace/SheetCalc.h"

#include "core/Calc端数.h"
#include "core/NullToZero.h"
#include "workspace/TaxRate.h"

namespace {

struct LineSums
{
    Money total;   // every line but the subtotal lines
    Money taxable; // of those, the lines not exempt from tax
};

LineSums sumLines(const QVector<QuotationLine>& lines)
{
    LineSums s;
    for (const QuotationLine& line : lines) {
        if (line.小計 || !line.金額)
            continue;
        s.total += *line.金額;
        if (!line.非課税)
            s.taxable += *line.金額;
    }
    return s;
}

bool sameTotals(const SheetTotals& a, const SheetTotals& b)
{
    return a.税抜計 == b.税抜計 && a.消費税 == b.消費税 && a.合計 == b.合計;
}

// 税抜計, 消費税 and 合計 with `調整額`; nothing of the quoted amount.
SheetTotals totalsOf(const LineSums& sums, const TotalsInput& in, const std::optional<Money>& 調整額)
{
    const Money adjustment = NullToZero(調整額);
    SheetTotals t;
    t.調整額 = 調整額;
    t.税抜計 = sums.total;
    if (sums.total == Money())
        return t;

    const int rate = TaxRatePercent(in.日付);
    if (!in.税計算) {
        t.税抜計.reset();
        t.合計 = sums.total + adjustment;
    } else if (in.税区分 == TaxMode::Added) {
        t.消費税 = Calc端数(ExactAmount::percentOf(sums.taxable, rate), in.税端数);
        if (t.消費税)
            t.合計 = sums.total + *t.消費税 + adjustment;
    } else if (in.税区分 == TaxMode::Included) {
        // The net total is what remains of the whole total once the tax is
        // taken out, so that 税抜計 + 消費税 still makes 合計 with exempt lines present.
        t.消費税 = Calc端数(ExactAmount::includedTax(sums.taxable, rate), in.税端数);
        t.税抜計.reset();
        if (t.消費税) {
            t.税抜計 = sums.total - *t.消費税;
            t.合計 = sums.total + adjustment;
        }
    } else {
        t.合計 = sums.total + adjustment;
    }
    t.taxOutOfRange = in.税計算 && !t.合計;
    return t;
}

} // namespace

SheetTotals Calc明細(const QVector<QuotationLine>& lines, const TotalsInput& in)
{
    const LineSums sums = sumLines(lines);
    SheetTotals t = totalsOf(sums, in, in.調整額);
    // Measured at the adjustment of before: a typed adjustment is no edit of the lines.
    t.明細変更 = in.明細変更 || (in.編集前 && !sameTotals(*in.編集前, totalsOf(sums, in, in.編集前->調整額)));
    if (sums.total == Money())
        t.見積金額.reset();
    else
        t.見積金額 = t.明細変更 ? t.合計 : in.見積金額;
    return t;
}

Money LinesTotal(const QVector<QuotationLine>& lines)
{
    return sumLines(lines).total;
}

Money Sum合計(const QVector<QuotationLine>& lines, bool 税計算, std::optional<Money> 税抜計,
             std::optional<Money> 消費税, std::optional<Money> 調整額)
{
    if (!税計算)
        return sumLines(lines).total + NullToZero(調整額);
    return NullToZero(税抜計) + NullToZero(消費税) + NullToZero(調整額);
}
