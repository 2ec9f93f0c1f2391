#pragma once

#include <QString>

// The outcome of a database action: ok, or what failed and the engine's own text.
struct DbResult
{
    bool ok = true;
    QString what;
    QString engineText;

    static DbResult success() { return {}; }
    static DbResult failure(const QString& what, const QString& engineText = {})
    {
        return {false, what, engineText};
    }
    explicit operator bool() const { return ok; }
};
