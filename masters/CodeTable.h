#pragma once

#include "platform/db/Database.h"

#include <QStringList>

// The pick lists of コードマスタ and the work list wコードマスタ through which
// one kind is edited. Every write runs in one transaction; a failure leaves
// both tables as they were.
namespace CodeTable {

// The kinds the code-table window edits, in list order.
const QStringList& kinds();

// The work list as 99 unchecked, empty positions: codes "01" to "99", or the
// bare numbers 1 to 99 when `twoDigits` is false.
DbResult clearWork(const Database& db, bool twoDigits = true);
// The work list as the stored list of `kind`: its n-th stored row (code
// included) in the n-th position, empty positions after it; rows beyond the
// 99th are not shown.
DbResult read(const Database& db, const QString& kind);
// Stores the work list as the list of `kind`: the non-empty entries in code
// order packed from "01", then "" up to "99".
DbResult store(const Database& db, const QString& kind);
// Blanks the marked entries and stores the work list as `kind`, then reads it back.
DbResult blankMarked(const Database& db, const QString& kind);
// Whether the work list has a marked entry, in `any`.
DbResult anyMarked(const Database& db, bool* any);

} // namespace CodeTable
