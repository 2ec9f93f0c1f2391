#include "platform/ui/TableSweep.h"

#include "platform/ui/BusyScope.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <vector>

namespace TableSweep {

namespace {

// Rows deleted in one step: a few milliseconds of work, pages given back included.
constexpr int kRowsAStep = 8000;
// How long a step waits while an action or a box runs.
constexpr int kBusyRetryMs = 50;
// The pause after each step, in which the program is idle for the user.
constexpr int kStepPauseMs = 10;

struct Sweep
{
    Database db;
    QString table;
    // The file the table was in when its emptying started.
    QString file;
};

// Who holds each table, by connection, schema and table name.
QHash<QString, const void*>& holders()
{
    static QHash<QString, const void*> held;
    return held;
}

QString keyOf(const Database& db, const QString& table)
{
    return db.connectionName() + QLatin1Char('\n') + db.schema() + QLatin1Char('\n') + table;
}

std::vector<Sweep>& sweeps()
{
    static std::vector<Sweep> list;
    return list;
}

// Whether the next step waits in the program's loop.
bool stepWaiting = false;

bool sameTable(const Sweep& sweep, const Database& db, const QString& table)
{
    return keyOf(sweep.db, sweep.table) == keyOf(db, table);
}

QString fileOf(const Database& db)
{
    if (!db.isOpen())
        return {};
    const DbRead<QVariant> file = db.scalar(QStringLiteral("select file from pragma_database_list where name = ?"),
                                            {db.schema()});
    return file.result ? file.value.toString() : QString();
}

void schedule(int delayMs);

// Deletes one stretch of the first table still being emptied.
void step()
{
    stepWaiting = false;
    std::vector<Sweep>& list = sweeps();
    if (list.empty())
        return;
    if (BusyScope::running()) {
        schedule(kBusyRetryMs);
        return;
    }
    const Sweep sweep = list.front();
    if (sweep.file.isEmpty() || fileOf(sweep.db) != sweep.file) {
        list.erase(list.begin());
        schedule(kStepPauseMs);
        return;
    }
    const QString table = quoteIdentifier(sweep.db.schema()) + QLatin1Char('.') + quoteIdentifier(sweep.table);
    qint64 deleted = 0;
    const DbResult r = sweep.db.exec(
        QStringLiteral("delete from %1 where rowid in (select rowid from %1 order by rowid desc limit ?)").arg(table),
        {kRowsAStep}, &deleted);
    if (!r)
        qWarning().noquote() << sweep.table << "not emptied:" << r.engineText;
    if (!r || deleted < kRowsAStep)
        std::erase_if(list, [&](const Sweep& s) { return sameTable(s, sweep.db, sweep.table); });
    schedule(kStepPauseMs);
}

void schedule(int delayMs)
{
    if (stepWaiting || sweeps().empty() || !QCoreApplication::instance())
        return;
    stepWaiting = true;
    QTimer::singleShot(delayMs, QCoreApplication::instance(), &step);
}

} // namespace

void take(const Database& db, const QString& table, const void* holder)
{
    holders().insert(keyOf(db, table), holder);
    std::erase_if(sweeps(), [&](const Sweep& s) { return sameTable(s, db, table); });
}

void letGo(const Database& db, const QString& table, const void* holder)
{
    const QString key = keyOf(db, table);
    if (holders().value(key) != holder)
        return;
    holders().remove(key);
    if (!db.isOpen() || pending(db, table))
        return;
    sweeps().push_back({db, table, fileOf(db)});
    schedule(kStepPauseMs);
}

bool pending(const Database& db, const QString& table)
{
    return std::any_of(sweeps().begin(), sweeps().end(),
                       [&](const Sweep& s) { return sameTable(s, db, table); });
}

} // namespace TableSweep
