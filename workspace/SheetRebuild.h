#pragma once

#include "platform/db/Database.h"

#include <QString>

// What a line operation of the sheet did.
struct [[nodiscard]] LineOpResult
{
    QString refusal; // not empty: nothing changed; shown with MsgDisp(Msg::その他::注意, refusal)
    DbResult result; // not ok: rolled back, nothing changed
    bool done() const { return refusal.isEmpty() && result.ok; }
};

// The line operations rebuild w明細 through w明細ソート, each in one
// transaction, and leave exactly the lines 1 to 100. `cur` is the current
// line's number; the window commits the pending row before calling, and runs
// Calc明細 and refreshes the sheet after a done() operation.

// Inserts a subtotal line " 小 計" at `cur` holding the amounts since the
// previous subtotal line; lines from `cur` move down by one. Refused on line 1,
// on or next to a subtotal line, below a line without a name, and while line
// 100 holds anything (it would be lost).
LineOpResult Create小計(const Database& work, int cur);

// Inserts a blank line at `cur`; lines from `cur` move down by one. Refused
// while line 100 holds anything: it would be lost with its amount still counted.
LineOpResult InsertLine(const Database& work, int cur);

// Deletes line `cur` (a subtotal line too); the lines below move up by one, a
// blank line 100 is added and every subtotal amount is recomputed.
LineOpResult LineDelete(const Database& work, int cur);
