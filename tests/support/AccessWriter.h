#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

// Writes small Access files for tests: Jet 3 (Access 97, text in CP932) or
// Jet 4 (Access 2000–2003, text in UCS-2), with the catalog MSysObjects and
// the tables a test names. No indexes, no jump tables: a Jet 3 row must stay
// under 256 bytes. Memo values too long for their row go to pages of long values.
namespace AccessWriter {

enum class Version { Jet3, Jet4 };
enum class Type { Text, Memo, Currency, Long, Double, Date, YesNo };

struct Column
{
    QString name;
    Type type;
};

// Values: an invalid QVariant is Null; text and memo QString; currency its
// decimal text ("1234.5"); long int; double double; date QDateTime or QDate;
// yes/no bool.
struct Table
{
    QString name;
    QList<Column> columns;
    QList<QVariantList> rows;
};

QByteArray build(Version version, const QList<Table>& tables);
bool write(const QString& path, Version version, const QList<Table>& tables);

// The ways Access files are found damaged, each done to the first data page
// of one table.
enum class Damage { PageZeroed, RowCountLowered, RowCountZero, CutAtPage, CutInsidePage, OtherKind, OtherOwner };

// Every damage with its name, for tables of test cases.
QList<std::pair<const char*, Damage>> damages();

// `file` as built by build(), with the first data page of the table at
// `table` (its place in the list given to build()) damaged.
QByteArray damage(const QByteArray& file, Version version, Damage kind, int table = 0);

}
