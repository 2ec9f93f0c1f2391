#pragma once

#include "platform/db/Database.h"

// How long a statement waits for a database file that another program holds
// locked: long enough for a short write of that program, short enough that
// the user hears of the lock at once.
constexpr int kLockWaitMs = 3000;

// While it lives, statements on the database's connection do not wait for a
// lock: a look-up that can do without its answer fails at once instead of
// holding the window before anything has been asked.
class NoLockWait
{
public:
    explicit NoLockWait(const Database& db);
    ~NoLockWait();
    NoLockWait(const NoLockWait&) = delete;
    NoLockWait& operator=(const NoLockWait&) = delete;

private:
    Database m_db;
};
