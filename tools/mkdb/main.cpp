// Creates the database files that are missing in the data folder given as the
// only argument. Existing files are left exactly as they are.
#include "schema/ShippedDatabases.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: ovrelta_mkdb DATA_FOLDER\n";
        return 2;
    }
    QStringList created;
    const DbResult r = ShippedDatabases::createMissing(QString::fromLocal8Bit(argv[1]), &created);
    for (const QString& path : created)
        QTextStream(stdout) << "created " << path << '\n';
    if (!r) {
        err << "cannot create " << r.what << ": " << r.engineText << '\n';
        return 1;
    }
    return 0;
}
