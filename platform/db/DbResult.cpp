/*
 * Maps a failed result to a DbFailure by the code's low byte, the engine's primary code. For
 * example, 517, an extended busy code, gives 5 and so Busy, and a code of 0 gives Other.
 */
#include "platform/db/DbResult.h"

#include <sqlite3.h>

DbFailure DbResult::failureKind() const
{
    if (ok)
        return DbFailure::None;
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return DbFailure::ReadOnly;
    case SQLITE_FULL:
        return DbFailure::Full;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbFailure::Busy;
    case SQLITE_CANTOPEN:
        return DbFailure::CannotOpen;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DbFailure::Damaged;
    default:
        return DbFailure::Other;
    }
}
