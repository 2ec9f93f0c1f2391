#pragma once

class Ovrelta;

// Set when a quantity, unit price or amount is committed in the sheet, cleared
// only by recalling a stored quotation; while set, the quoted amount follows the total.
extern bool flg明細変更;

// The quotation sheet's handlers: line editing, subtotals, line insertion and
// deletion, and the totals fields under the sheet.
class OvreltaSheet
{
public:
    explicit OvreltaSheet(Ovrelta& window);

    // Rewrites the subtotal amounts and the totals fields from the lines.
    void Calc明細();

private:
    Ovrelta& w;
};
