#pragma once

#include "platform/db/LockWait.h"

#include <QString>

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <thread>

// How another program holds a file: a pending write (BEGIN IMMEDIATE), which
// still lets others read, or the whole file (BEGIN EXCLUSIVE), as a backup
// tool or a database browser does.
enum class LockKind { Immediate, Exclusive };

// Another program holding a database file locked, on a connection of its own
// until it lets go.
class HeldLock
{
public:
    explicit HeldLock(const QString& path, LockKind kind = LockKind::Exclusive)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_other, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            m_held = sqlite3_exec(m_other, kind == LockKind::Exclusive ? "begin exclusive" : "begin immediate",
                                  nullptr, nullptr, nullptr)
                == SQLITE_OK;
    }
    ~HeldLock()
    {
        if (m_letGo.joinable())
            m_letGo.join();
        release();
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool isHeld() const { return m_held; }

    void release()
    {
        if (m_held)
            sqlite3_exec(m_other, "rollback", nullptr, nullptr, nullptr);
        m_held = false;
        sqlite3_close(m_other);
        m_other = nullptr;
    }

    // Lets go after `delay` while the test's own statements wait.
    void releaseAfter(std::chrono::milliseconds delay)
    {
        m_letGo = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            release();
        });
    }

private:
    sqlite3* m_other = nullptr;
    bool m_held = false;
    std::thread m_letGo;
};

// Runs `action` while another program holds the file at `path` locked, with
// the connection of `waiting` failing at once instead of waiting for the
// lock. False when the lock could not be taken.
inline bool whileLocked(const QString& path, const Database& waiting, const std::function<void()>& action)
{
    const HeldLock lock(path);
    if (!lock.isHeld())
        return false;
    const NoLockWait noWait(waiting);
    action();
    return true;
}
