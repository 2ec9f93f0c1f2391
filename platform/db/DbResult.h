#pragma once

#include <QString>

// What kind of cause lies behind a failed database action, as far as the user
// can act on it. Other covers every cause the user can do nothing about.
enum class DbFailure { None, ReadOnly, Full, Busy, CannotOpen, Damaged, Other };

// The outcome of a database action: ok, or what failed, the engine's own text
// and its extended result code (0 when the failure is none of the engine's).
struct [[nodiscard]] DbResult
{
    bool ok = true;
    QString what;
    QString engineText;
    int code = 0;

    static DbResult success() { return {}; }
    static DbResult failure(const QString& what, const QString& engineText = {}, int code = 0)
    {
        return {false, what, engineText, code};
    }
    // The same failure, told as a failure of `other` (a file rather than a statement).
    DbResult about(const QString& other) const { return ok ? *this : failure(other, engineText, code); }
    DbFailure failureKind() const;
    explicit operator bool() const { return ok; }
};

// A value read from a database together with the outcome of the read: the
// value is the file's only when `result` is ok, else it is T's default.
template <typename T>
struct [[nodiscard]] DbRead
{
    T value{};
    DbResult result;
};

// Says at the call that a result is deliberately not acted on. A list's
// refresh is ignored this way throughout: the model warns of a failed read
// itself and shows no rows. Any other ignore carries a comment saying why.
inline void ignoreResult(const DbResult&) {}
