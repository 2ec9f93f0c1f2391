#include "platform/ui/TableSweep.h"

#include "platform/db/LockWait.h"
#include "platform/db/Transaction.h"
#include "platform/ui/BusyScope.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>
#include <QTimer>
#include <QtDebug>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace TableSweep {

namespace {

// Rows deleted in one step: a few milliseconds of work, pages given back included.
constexpr int kRowsAStep = 8000;
// How long a step waits while an action or a box runs.
constexpr int kBusyRetryMs = 50;
// How long a step waits while another program holds the file.
constexpr int kLockedRetryMs = 1000;
// The pause after each step, in which the program is idle for the user.
constexpr int kStepPauseMs = 10;

struct Sweep
{
    Database db;
    QString table;
    // The file the table was in when its emptying started.
    QString file;
    // A table of set-aside rows, dropped once it is empty.
    bool drop = false;
};

// Set-aside rows live in tables named "~<table>~<n>", which no list uses.
QString asideName(const QString& table, int n)
{
    return QLatin1Char('~') + table + QLatin1Char('~') + QString::number(n);
}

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

// Read from the connection without touching the files, which another program may hold.
QString fileOf(const Database& db)
{
    sqlite3* engine = db.isOpen() ? db.engine() : nullptr;
    const char* file = engine ? sqlite3_db_filename(engine, db.schema().toUtf8().constData()) : nullptr;
    return file ? QString::fromUtf8(file) : QString();
}

// A table of the file now open under the connection; an emptying left from
// another file opened under the same name is not its emptying.
bool sameTable(const Sweep& sweep, const Database& db, const QString& table)
{
    return keyOf(sweep.db, sweep.table) == keyOf(db, table) && sweep.file == fileOf(db);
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
    // A file another program holds is tried again later, without holding the program meanwhile.
    const NoLockWait noWait(sweep.db);
    qint64 deleted = 0;
    DbResult r = sweep.db.exec(
        QStringLiteral("delete from %1 where rowid in (select rowid from %1 order by rowid desc limit ?)").arg(table),
        {kRowsAStep}, &deleted);
    if (r && deleted < kRowsAStep && sweep.drop)
        r = sweep.db.exec(QStringLiteral("drop table %1").arg(table));
    if (r.failureKind() == DbFailure::Busy) {
        schedule(kLockedRetryMs);
        return;
    }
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

void sweepAside(const Database& db, const QString& aside)
{
    if (pending(db, aside))
        return;
    sweeps().push_back({db, aside, fileOf(db), true});
    schedule(kStepPauseMs);
}

// Renames `table` to a free set-aside name and makes it again, empty, from
// its own stored definition; the set-aside name, inside the caller's
// transaction. An empty table is left as it is, with no name set aside.
DbRead<QString> setAside(const Database& db, const QString& table)
{
    const QString schema = quoteIdentifier(db.schema());
    const QString qualified = schema + QLatin1Char('.') + quoteIdentifier(table);
    const DbRead<QVariant> filled = db.scalar(QStringLiteral("select exists (select 1 from %1)").arg(qualified));
    if (!filled.result || !filled.value.toBool())
        return {{}, filled.result};
    const DbRead<QVariant> definition = db.scalar(
        QStringLiteral("select sql from %1.sqlite_master where type = 'table' and name = ?").arg(schema), {table});
    if (!definition.result)
        return {{}, definition.result};
    // The engine keeps the definition as "CREATE TABLE <name> ...", without the file's name.
    const QString stored = definition.value.toString();
    const QString create = QStringLiteral("CREATE TABLE ");
    if (!stored.startsWith(create))
        return {{}, DbResult::failure(table, QStringLiteral("no definition of the table"))};
    QString aside;
    for (int n = 1; aside.isEmpty(); ++n) {
        const DbRead<QVariant> taken = db.scalar(
            QStringLiteral("select count(*) from %1.sqlite_master where name = ?").arg(schema), {asideName(table, n)});
        if (!taken.result)
            return {{}, taken.result};
        if (taken.value.toInt() == 0)
            aside = asideName(table, n);
    }
    if (const DbResult r = db.exec(QStringLiteral("alter table %1 rename to %2").arg(qualified, quoteIdentifier(aside)));
        !r)
        return {{}, r};
    if (const DbResult r = db.exec(create + schema + QLatin1Char('.') + stored.mid(create.size())); !r)
        return {{}, r};
    return {aside, {}};
}

} // namespace

DbResult empty(const Database& db, const QString& table)
{
    QString aside;
    // Only the work file is written: a data file another program holds does not stop it.
    const DbResult r = inTransaction(db, [&] {
        const DbRead<QString> setAsideRows = setAside(db, table);
        aside = setAsideRows.value;
        return setAsideRows.result;
    }, Transaction::Lock::AtFirstWrite);
    if (!r)
        return r;
    std::erase_if(sweeps(), [&](const Sweep& s) { return sameTable(s, db, table); });
    if (!aside.isEmpty())
        sweepAside(db, aside);
    return {};
}

void resume(const Database& db)
{
    if (!db.isOpen())
        return;
    QStringList left;
    const DbResult r = db.eachRow(
        QStringLiteral("select name from %1.sqlite_master where type = 'table' and name glob '~*~*'")
            .arg(quoteIdentifier(db.schema())),
        {}, [&left](const DbRow& row) {
            left << row.value(0).toString();
            return true;
        });
    if (!r)
        qWarning().noquote() << "set-aside rows not found:" << r.engineText;
    for (const QString& aside : left)
        sweepAside(db, aside);
}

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
