#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Reads one table of an Access (Jet 3 / Jet 4) file through the reader
// program mdbread, run as a child process with a time limit: the Access
// library can crash or hang on a damaged file, and then only the child ends.
// The file is only ever read, and a table comes back whole or not at all:
// a reader that complains on its error output has failed, whatever its exit code.
struct AccessColumn
{
    QString name;
    // "text", "memo", "bool", "long", "double", "currency", "date", "numeric" or "binary".
    QString type;
};

struct AccessTable
{
    QList<AccessColumn> columns;
    // One list per row, in column order: Null is an invalid QVariant, text and
    // memo QString, yes/no bool, whole numbers qlonglong, doubles double,
    // currency its exact decimal text ("1234.5000"), dates QDateTime.
    QList<QVariantList> rows;
};

enum class AccessReadFailure {
    None,
    ReaderMissing, // the reader program could not be started
    NotAccess,     // the file is no Access database
    NoTable,       // the table is missing
    NoColumn,      // a requested column is missing
    Stopped,       // the reader crashed or ran past the time limit
    Damaged,       // the file is damaged: a page, a row or a value does not hold together
    OutOfRange,    // a number that no field takes (below the normal range of its type); place: where it lies
    CodePage,      // an Access 97 file whose texts are in a code page the reader does not read; detail: its number
    Failed,        // the reader failed otherwise, or printed what is not a table
};

// What a field of the program takes from a column of an Access file.
enum class AccessKind { Text, Number, Date, YesNo };

// Whether a column of `type` (as AccessColumn names it) feeds a field of
// `kind`: texts take text or memo, numbers the numeric types, dates date/time,
// yes/no yes/no. A column of another type is a damaged type byte or another
// layout, never a value to convert.
bool accessTypeFits(AccessKind kind, const QString& type);

// Why a column of `type` cannot feed a field of `kind`, as the user reads it:
// "の型（バイナリ型）は読み込めません。数値型か通貨型が要ります。"
QString accessMisfitText(AccessKind kind, const QString& type);

// Where in the file a read failed, as far as the reader named it.
struct AccessPlace
{
    QString table;
    QString field;
    qint64 row = 0; // counted from 1 in reading order; 0 when no row is named

    bool isEmpty() const { return table.isEmpty() && field.isEmpty() && row == 0; }
    // Whether it names one value: a field of a row.
    bool isValue() const { return row > 0 && !field.isEmpty(); }
    // The place as the user reads it: "テーブル 商品マスタ の 3 行目、フィールド 単位".
    QString text() const;
};

struct [[nodiscard]] AccessReadResult
{
    AccessReadFailure failure = AccessReadFailure::None;
    // The missing table or column, the reader's own reason, or what was wrong with its output.
    QString detail;
    // For a damaged file or a number out of range: the table, field and row the reader named.
    AccessPlace place;
    AccessTable table;

    bool ok() const { return failure == AccessReadFailure::None; }
};

class AccessReader
{
public:
    // The reader beside the running program, unless one was set.
    static QString defaultProgram();
    // Tests run from another folder than the program and name the built reader.
    static void setDefaultProgram(const QString& program);

    explicit AccessReader(const QString& program = defaultProgram(), int timeoutMs = 30000);

    // The whole table, or only `columns` in the order given. A failure's detail
    // is also logged as a warning, naming the file.
    AccessReadResult read(const QString& file, const QString& table, const QStringList& columns = {}) const;

private:
    QString m_program;
    int m_timeoutMs;
};
