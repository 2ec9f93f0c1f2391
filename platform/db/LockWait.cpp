#include "platform/db/LockWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

// Short steps, so that the lock is taken soon after the other program lets go.
constexpr qint64 kStepMs = 10;

struct Waiting
{
    qint64 waitedMs = 0;
    int noWait = 0;
};

// Per connection: its wait for the statement now running, outside an action.
QHash<sqlite3*, Waiting>& connections()
{
    static QHash<sqlite3*, Waiting> waits;
    return waits;
}

qint64& waitedInAll()
{
    static qint64 waited = 0;
    return waited;
}

// The wait of one action, or of one statement outside an action.
int& budgetMs()
{
    static int budget = kLockWaitMs;
    return budget;
}

// The running action's budget; null outside one.
std::unique_ptr<Waiting>& action()
{
    static std::unique_ptr<Waiting> running;
    return running;
}

// The engine's busy handler: true (1) to try the lock again after a short wait.
int waitForLock(void* engine, int attempt)
{
    Waiting& own = connections()[static_cast<sqlite3*>(engine)];
    if (own.noWait > 0)
        return 0;
    Waiting* budget = action().get();
    if (!budget) {
        if (attempt == 0)
            own.waitedMs = 0;
        budget = &own;
    }
    const qint64 left = budgetMs() - budget->waitedMs;
    if (left <= 0)
        return 0;
    QElapsedTimer slept;
    slept.start();
    QThread::msleep(static_cast<unsigned long>(std::min(left, kStepMs)));
    const qint64 waited = std::max<qint64>(slept.elapsed(), 1);
    budget->waitedMs += waited;
    waitedInAll() += waited;
    return 1;
}

} // namespace

void installLockWait(sqlite3* engine)
{
    connections().insert(engine, {});
    sqlite3_busy_handler(engine, waitForLock, engine);
}

void removeLockWait(sqlite3* engine)
{
    connections().remove(engine);
}

int lockWaitMs()
{
    return budgetMs();
}

void setLockWaitMs(int ms)
{
    budgetMs() = ms;
}

qint64 totalLockWaitMs()
{
    return waitedInAll();
}

QStringList filesHeldByOthers(const Database& db)
{
    sqlite3* engine = db.engine();
    QStringList held;
    if (!engine || !sqlite3_get_autocommit(engine))
        return held;
    for (int i = 0;; ++i) {
        const char* schema = sqlite3_db_name(engine, i);
        if (!schema)
            break;
        const char* file = sqlite3_db_filename(engine, schema);
        if (!file || !*file)
            continue;
        // A connection of its own, without a busy handler: a write lock it
        // cannot take at once is another program's.
        sqlite3* probe = nullptr;
        if (sqlite3_open_v2(file, &probe, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            if (sqlite3_exec(probe, "begin immediate", nullptr, nullptr, nullptr) == SQLITE_BUSY)
                held << QDir::toNativeSeparators(QString::fromUtf8(file));
            else
                sqlite3_exec(probe, "rollback", nullptr, nullptr, nullptr);
        }
        sqlite3_close(probe);
    }
    return held;
}

LockBudget::LockBudget() : m_outermost(action() == nullptr)
{
    if (m_outermost)
        action() = std::make_unique<Waiting>();
}

LockBudget::~LockBudget()
{
    if (m_outermost)
        action().reset();
}

qint64 LockBudget::waitedMs() const
{
    return action()->waitedMs;
}

NoLockWait::NoLockWait(const Database& db) : m_engine(db.engine())
{
    ++connections()[m_engine].noWait;
}

NoLockWait::~NoLockWait()
{
    --connections()[m_engine].noWait;
}
