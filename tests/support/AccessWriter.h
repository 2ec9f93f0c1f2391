#pragma once

#include "platform/db/AccessReader.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

// Writes small Access files for tests: Jet 3 (Access 97, text in the code
// page the header names, 932 unless told) or Jet 4 (Access 2000–2003, text in
// UCS-2), with the catalog MSysObjects and the tables a test names. No
// indexes, no jump tables: a Jet 3 row must stay under 256 bytes. Memo values
// too long for their row go to pages of long values: alone on one page when
// they fit it, else on a chain of pages.
namespace AccessWriter {

enum class Version { Jet3, Jet4 };
enum class Type { Text, Memo, Currency, Long, Single, Double, Date, YesNo, Numeric };

// A deleted column is laid out as Access leaves it: it keeps its place in the
// rows, in the most columns a row holds and in the count of variable columns,
// but has no column entry and no name in the table's definition.
// A variable column of a fixed-size type is kept among the variable values,
// as Access keeps Numeric columns and the Long and Date columns of its own
// tables: not marked fixed, each value of the type's size.
struct Column
{
    QString name;
    Type type;
    bool deleted = false;
    bool variable = false;
};

// Values, one per column, deleted ones included: an invalid QVariant is Null;
// text and memo QString; currency its decimal text ("1234.5"); long int;
// single and double double; date QDateTime or QDate; yes/no bool; numeric
// its decimal text, of precision 18 and scale 2 ("-12.34").
struct Table
{
    QString name;
    QList<Column> columns;
    QList<QVariantList> rows;
    // Per row, the columns it holds: a row written before the last columns
    // were added holds only the first ones. Every column when missing.
    QList<int> held = {};
    // The zero bytes Access leaves in some rows between their last variable
    // value and their table of offsets.
    int gap = 0;
};

QByteArray build(Version version, const QList<Table>& tables, int codePage = 932);
bool write(const QString& path, Version version, const QList<Table>& tables, int codePage = 932);
// Writes a file already built, damaged or not.
bool write(const QString& path, const QByteArray& bytes);

// Where build() puts the parts of a file, as offsets into the file, for tests
// that damage one of them. Each names the first byte of its field.
struct ValueAt
{
    qsizetype at = -1; // -1 for Null, a yes/no value or a value on pages of long values
    qsizetype size = 0;
    qsizetype lastPart = 0; // a value on a chain of pages of long values: the bytes its last page holds
};

struct RowAt
{
    qsizetype slot = 0;        // the row's entry in its page's offset table (2 bytes)
    qsizetype columnCount = 0; // 1 byte in Jet 3, 2 in Jet 4
    qsizetype varCount = -1;   // the same width; -1 in a row without variable columns
    qsizetype mask = 0;        // the null mask, one bit per column from the lowest
    QList<ValueAt> values;     // in column order, deleted columns included
    QList<qsizetype> boundaries; // the offsets where the second and later variable values start
};

struct ColumnAt
{
    qsizetype type = 0;        // 1 byte
    qsizetype number = 0;      // 2 bytes
    qsizetype varNumber = 0;   // 2 bytes
    qsizetype flags = 0;       // 1 byte; 0x01 marks a fixed column
    qsizetype fixedOffset = 0; // 2 bytes
};

struct TableAt
{
    int definitionPage = 0;
    QList<int> deletedVarNumbers;   // the places deleted columns keep among the variable values
    QList<int> deletedFixedOffsets; // … and in the fixed part
    qsizetype rowCount = 0;    // 4 bytes
    qsizetype maxColumns = 0;  // 2 bytes each, as the next two
    qsizetype varColumns = 0;
    qsizetype columnCount = 0;
    QList<ColumnAt> columns; // the entries of the live columns, in order
    ValueAt names; // the column names with their lengths
    QList<RowAt> rows;
};

struct Layout
{
    QList<TableAt> tables; // in the order given to build()
    TableAt catalog;       // its rows in the same order, Id first
    QList<int> longValuePages;
};

Layout layout(Version version, const QList<Table>& tables);

// `file` with the stored length of the memo or OLE value at `value` changed by `by` bytes.
QByteArray lengthChanged(const QByteArray& file, const ValueAt& value, qsizetype by);

// The ways Access files are found damaged, each done to the first data page
// of one table.
enum class Damage { PageZeroed, RowCountLowered, RowCountZero, CutAtPage, CutInsidePage, OtherKind, OtherOwner };

// Every damage with its name, for tables of test cases.
QList<std::pair<const char*, Damage>> damages();

// `file` as built by build(), with the first data page of the table at
// `table` (its place in the list given to build()) damaged.
QByteArray damage(const QByteArray& file, Version version, Damage kind, int table = 0);

// One byte or field of a built file changed so that the file no longer holds
// together, or a text no longer converts. Each is done to the target's text
// column, its fixed columns or its row.
enum class Harm {
    TypeFF,           // the text column's type byte made 0xFF
    Type94,           // … made 0x94
    NoVarColumns,     // the definition's count of variable columns made 0
    VarNumber256,     // the text column's variable number made 256
    ColumnNumber245,  // the text column's column number made 245
    FixedOntoOther,   // the fixed offset of `fixed` made that of `otherFixed`: `fixed` lies out of its place
    RowColumnsZero,   // the row's column count made 0
    RowVarsZero,      // the row's count of variable values made 0
    NullWithBytes,    // the text column's null-mask bit in the row cleared
    RowStartLower,    // the row's start one byte lower
    SharedDefinition, // the catalog row of `otherTable` given the definition page of `table`
    LeadByteBlank,    // Jet 3 text in the row: a lead byte followed by a blank
    ByteA0,           // … starting with 0xA0
    ByteFD,           // … starting with 0xFD
    LeadByteAtEnd,    // … ending in a lead byte (the text must end in an ASCII character)
    HighSurrogate,    // Jet 4 text in the row: starting with a lone high surrogate
    LowSurrogate,     // … starting with a lone low surrogate
    DeletedVarSlot,   // the text column's variable number made a deleted column's
    DeletedFixedSlot, // the fixed offset of `fixed` made a deleted column's
};

// Places in the list given to build(), counted from 0. The row after `row`
// holds every value, and its text column's value is not empty.
struct HarmTarget
{
    int table = 0;
    int row = 0;
    int text = 0;
    int fixed = 0;
    int otherFixed = 0;
    int otherTable = 0;
};

// Every harm that applies to `version`, with its name, for tables of test cases.
QList<std::pair<const char*, Harm>> harms(Version version);

QByteArray harm(const QByteArray& file, const Layout& at, Harm kind, const HarmTarget& target);

// Where the reader is to find the harm: the table, field and row it names.
AccessPlace placeOf(Harm kind, const QList<Table>& tables, const HarmTarget& target);

// Each harm done to a Jet 3 and a Jet 4 file of `tables`, named "Jet 3: …", with its place.
// For the harms of deleted columns' places, the target table has lost a text
// and a currency column after its last one, whose old values its rows keep.
struct Harmed
{
    QByteArray name;
    Harm kind;
    QByteArray file;
    AccessPlace place;
};
QList<Harmed> harmedCopies(const QList<Table>& tables, const HarmTarget& target);

}
