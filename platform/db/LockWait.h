#pragma once

#include "platform/db/Database.h"

#include <QStringList>

// How long a user action waits for a database file that another program
// holds locked: long enough for a short write of that program, short enough
// that the user hears of the lock at once.
constexpr int kLockWaitMs = 3000;

// The wait in force: kLockWaitMs, unless a test that tries many actions under
// a lock has set a shorter one for its run.
int lockWaitMs();
void setLockWaitMs(int ms);

// Makes the connection's statements wait for a lock as `LockBudget` says:
// each statement on its own up to lockWaitMs(), or the running action's budget.
// Every connection the program opens has it.
void installLockWait(sqlite3* engine);
// Forgets what was kept for a connection that is closing.
void removeLockWait(sqlite3* engine);
// How long the program's statements have waited for locks in all, on every
// connection; compared before and after an action, it says how long that
// action waited.
qint64 totalLockWaitMs();

// The files of the connection of `db` that another program now holds locked
// against writing, found without waiting, as the user finds them on disk.
// Empty while the connection's own transaction is open, whose locks would
// count too.
QStringList filesHeldByOthers(const Database& db);

// One user action's wait for locks, on every connection: while it lives,
// statements wait lockWaitMs() in all, not each, and once that is spent every
// further lock fails at once, so that the action stops at its first failed
// statement after about lockWaitMs(). Only the time spent waiting counts, not
// the time a box of the action stands open. An action inside another shares
// the outer one's budget. Used on the thread of the windows only.
class LockBudget
{
public:
    LockBudget();
    ~LockBudget();
    LockBudget(const LockBudget&) = delete;
    LockBudget& operator=(const LockBudget&) = delete;

    // How long the action has waited for locks so far.
    qint64 waitedMs() const;

private:
    bool m_outermost;
};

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
    sqlite3* m_engine;
};
