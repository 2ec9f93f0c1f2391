/*
 * Builds the shipped database files once per test process in a temporary folder, then gives each
 * TempDataFolder its own copies and each TestDatabases its own connection over them. Connection
 * names draw on one shared counter. A failed creation, set-up or read ends the run through qFatal,
 * naming the engine's text.
 */
#include "tests/support/TestData.h"

#include "schema/ShippedDatabases.h"

#include <QDir>
#include <QFile>
#include <QtDebug>

namespace {

// The shipped files are made once per test process and copied for each use.
QString templateFolder()
{
    // Function-local statics, so the master copies are made on the first call only and stay until
    // the process exits.
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        const DbResult r = ShippedDatabases::createMissing(dir.path());
        if (!r)
            qFatal("cannot create the test databases: %s %s", qPrintable(r.what), qPrintable(r.engineText));
        // Set only on success, since a failure has already ended the run.
        made = true;
    }
    return dir.path();
}

// Shared by TestDatabases and fillFolder: test-1, then fill-2, then test-3, so no two connections
// share a name.
int g_connections = 0;

} // namespace

TempDataFolder::TempDataFolder()
{
    const QDir source(templateFolder());
    // The && chain stops at the first failure, so a failed data copy skips the work copy.
    m_valid = m_dir.isValid()
        && QFile::copy(source.filePath(QStringLiteral("OvreltaData2K.mdb")), dataPath())
        && QFile::copy(source.filePath(QStringLiteral("OvreltaWork2K.mdb")), workPath());
}

QString TempDataFolder::dataPath() const
{
    return path() + QStringLiteral("OvreltaData2K.mdb");
}

QString TempDataFolder::workPath() const
{
    return path() + QStringLiteral("OvreltaWork2K.mdb");
}

TestDatabases::TestDatabases() : m_connection(QStringLiteral("test-%1").arg(++g_connections))
{
    const DbResult r = DbConnection::open(m_connection, m_folder.dataPath(), m_folder.workPath(),
                                          QStringLiteral("自社情報"), QStringLiteral("w明細"));
    // On failure the constructor only warns and leaves data and work unassigned; tests check
    // isOpen().
    if (!r) {
        qWarning().noquote() << "cannot open test databases:" << r.what << r.engineText;
        return;
    }
    data = Database(m_connection, QStringLiteral("main"));
    work = Database(m_connection, QStringLiteral("work"));
}

// Both handles are closed before the connection they use.
TestDatabases::~TestDatabases()
{
    data.close();
    work.close();
    DbConnection::close(m_connection);
}

QStringList columnValues(const Database& db, const QString& sql, const QVariantList& values)
{
    QStringList out;
    require(db.eachRow(sql, values,
                       [&out](const DbRow& row) {
                           const QVariant v = row.value(0);
                           // A Null value is told apart from empty text.
                           out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                           return true;
                       }),
            "read");
    return out;
}

QVariant scalarOf(const Database& db, const QString& sql, const QVariantList& values)
{
    return readValue(db.scalar(sql, values));
}

void require(const DbResult& result, const char* what)
{
    if (!result)
        qFatal("%s: %s %s", what, qPrintable(result.what), qPrintable(result.engineText));
}

void fillFolder(const TempDataFolder& folder, const std::function<void(const Database&)>& fill)
{
    const QString connection = QStringLiteral("fill-%1").arg(++g_connections);
    // The Database handle is a temporary, gone before the connection is closed.
    require(DbConnection::open(connection, folder.dataPath(), folder.workPath(), {}, {}), "open the test files");
    fill(Database(connection, QStringLiteral("main")));
    DbConnection::close(connection);
}
