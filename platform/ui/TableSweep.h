#pragma once

#include "platform/db/Database.h"

#include <QString>

// Work tables that one window at a time fills and shows, emptied once it
// lets go of them. The emptying goes a stretch of rows at a time from the
// program's loop, between the user's input and never during an action: a
// list of a million rows takes a while to delete, and the file gives the
// freed pages back at each step, so no one waits for all of it at once.
// A file opened again under the same connection is not swept.
namespace TableSweep {

// Empties `table` of `db` at once: its rows are set aside under a name of
// their own and a fresh table of the same definition takes its place, in
// one transaction; the set-aside rows then go step by step and their table
// after them. An emptying of `table` still going is stopped. A table without
// rows is left as it is. On failure the table is as it was.
DbResult empty(const Database& db, const QString& table);
// Goes on emptying what a session that ended early set aside in `db`.
void resume(const Database& db);

// `table` of `db` now belongs to `holder`, which fills it afresh: an
// emptying still going is stopped.
void take(const Database& db, const QString& table, const void* holder);
// `holder` is done with `table`: its rows go step by step from now on,
// unless another holder has taken it meanwhile.
void letGo(const Database& db, const QString& table, const void* holder);
// Whether `table` of `db` is still being emptied.
[[nodiscard]] bool pending(const Database& db, const QString& table);

} // namespace TableSweep
