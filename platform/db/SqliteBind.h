#pragma once

#include "platform/db/DbResult.h"

#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// Binds one value to a statement of the engine, the one way every statement
// of the program binds: Null (also a null text, bytes, date or time) as Null,
// bool and whole numbers as integers, doubles as reals, bytes as a blob, a
// date as ISO text, a date and time as "yyyy-MM-dd HH:mm:ss" (with ".zzz" when
// it has milliseconds), a time as "hh:mm:ss.zzz", anything else as its text.
// Returns the engine's result code.
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

// `what` failed for the reason the engine last gave on `handle`: its message and extended code.
DbResult engineFailure(const QString& what, sqlite3* handle);
