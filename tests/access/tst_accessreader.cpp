/*
 * Tests AccessReader against Access files that AccessWriter writes, for Jet 3 and Jet 4. The cases
 * cover every column type, chosen columns, layouts left after columns are deleted or added, Jet 3
 * code pages, singles, many pages, and failure causes. Each test writes its fixture into a
 * QTemporaryDir and reads it with the reader program named by OVRELTA_MDBREAD. Separate tests run
 * shell scripts standing in for that program, randomly damaged copies, crafted damages with an
 * expected place, and mutation runs watched for sanitizer reports.
 */
#include "platform/db/AccessReader.h"
#include "tests/support/AccessWriter.h"
#include "tests/support/MutatedCopies.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace AccessWriter;
using MutatedCopies::twelveCustomers;

// Registered so that QTest data columns and QFETCH can carry these types.
Q_DECLARE_METATYPE(AccessWriter::Version)
Q_DECLARE_METATYPE(AccessReadFailure)
Q_DECLARE_METATYPE(AccessWriter::Damage)
Q_DECLARE_METATYPE(AccessWriter::Table)

namespace {

// Symbols, a backslash, a quote and rare kanji, compared exactly after they are read back.
const QString kTraps = QStringLiteral("㈱①～\\'髙﨑");
// 9000 hiragana, one kanji, then 9000 ASCII letters, compared whole so that any lost or moved part
// shows.
const QString kLongMemo = QString(9000, QChar(0x3042)) + QStringLiteral("終") + QString(9000, QLatin1Char('x'));

// Every type a linked table can hold, with Japanese names, Null and the empty text.
Table everyType()
{
    // One column of each of seven types.
    Table t{QStringLiteral("顧客マスタ"),
            {{QStringLiteral("名称"), Type::Text},
             {QStringLiteral("備考"), Type::Memo},
             {QStringLiteral("単価"), Type::Currency},
             {QStringLiteral("番号"), Type::Long},
             {QStringLiteral("率"), Type::Double},
             {QStringLiteral("日付"), Type::Date},
             {QStringLiteral("非課税"), Type::YesNo}},
            {}};
    // A full row: a currency as text with four decimals, and a long at 2147483647.
    t.rows.append({kTraps, QStringLiteral("一行目\r\n二行目"), QStringLiteral("1234567.8901"), 2147483647, 0.1,
                   QDateTime(QDate(2024, 3, 1), QTime(13, 4, 5)), true});
    // Empty texts rather than Null, the smallest negative currency step, and the date 1899-12-30.
    t.rows.append({QString(), QString(), QStringLiteral("-0.0001"), -1, -2.5, QDate(1899, 12, 30), false});
    // Null everywhere but the yes/no column, which the test expects to read false.
    t.rows.append({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), false});
    // Half-width katakana, the long memo, 1e300 and 1900-03-01.
    t.rows.append({QStringLiteral("ｶﾞｲ ｱｲｳ"), kLongMemo, QStringLiteral("0"), 0, 1e300, QDate(1900, 3, 1), true});
    return t;
}

// Three rows of every value, texts ending in ASCII, and a second table, for
// the harms of single fields.
QList<Table> harmTables()
{
    Table t{QStringLiteral("顧客マスタ"),
            {{QStringLiteral("名称"), Type::Text},
             {QStringLiteral("単位"), Type::Text},
             {QStringLiteral("伝票番号"), Type::Long},
             {QStringLiteral("日付"), Type::Date},
             {QStringLiteral("敬称"), Type::Text},
             {QStringLiteral("単価"), Type::Currency}},
            {}};
    // Row i holds "品名i A", i + 5, 2024-01-(i+1) and "i.5"; row 1 gives "品名1 A", 6, 2024-01-02 and
    // "1.5".
    for (int i = 0; i < 3; ++i)
        t.rows.append({QStringLiteral("品名%1 A").arg(i), QStringLiteral("個 B"), i + 5, QDate(2024, 1, i + 1),
                       QStringLiteral("様 C"), QStringLiteral("%1.5").arg(i)});
    // A second table, 自社情報, with one row, lies in the same file.
    return {t, Table{QStringLiteral("自社情報"), {{QStringLiteral("自社名"), Type::Text}}, {{QStringLiteral("自社")}}}};
}

// What a table of `t` reads as: its live columns, Null where a row was
// written before its column was added.
QList<QVariantList> liveRows(const Table& t)
{
    QList<QVariantList> out;
    for (qsizetype r = 0; r < t.rows.size(); ++r) {
        QVariantList row;
        for (qsizetype c = 0; c < t.columns.size(); ++c)
            if (!t.columns[c].deleted)
                row.append(c < t.held.value(r, int(t.columns.size())) ? t.rows[r].value(c) : QVariant());
        out.append(row);
    }
    return out;
}

// Sets an environment variable for the reader runs of one test.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const QByteArray& addition)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        // Appends to an existing value with ':' so earlier options stay: "a=1" becomes
        // "a=1:log_path=…".
        qputenv(name, m_old.isEmpty() ? addition : m_old + ':' + addition);
    }
    // Restores the earlier value, or unsets the variable when it was not set before.
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // Not copyable, so one variable is never restored twice.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

QString writeFixture(const QTemporaryDir& dir, Version version, const QList<Table>& tables,
                     const QString& name = QStringLiteral("linked.mdb"))
{
    const QString path = dir.filePath(name);
    // qFatal ends the whole run, since no test can go on without its file.
    if (!write(path, version, tables))
        qFatal("cannot write the fixture");
    return path;
}

QString script(const QTemporaryDir& dir, const QString& name, const QByteArray& body)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    // A sh script that only its owner may read, write and run, passed to AccessReader as its
    // program.
    if (!f.open(QIODevice::WriteOnly) || f.write("#!/bin/sh\n" + body + "\n") < 0)
        qFatal("cannot write the script");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

}

class TestAccessReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsEveryTypeExactly_data();
    void readsEveryTypeExactly();
    void readsChosenColumnsInOrder_data();
    void readsChosenColumnsInOrder();
    void charactersBeyondTheBasicPlane();
    void readsWhatAccessLeavesAfterChanges_data();
    void readsWhatAccessLeavesAfterChanges();
    void readsJet3TextsByTheirCodePage_data();
    void readsJet3TextsByTheirCodePage();
    void singlesReadAsWritten_data();
    void singlesReadAsWritten();
    void manyRowsOverManyPages_data();
    void manyRowsOverManyPages();
    void failuresHaveTheirCause_data();
    void failuresHaveTheirCause();
    void brokenReaderIsAFailure_data();
    void brokenReaderIsAFailure();
    void damagedFilesNeverCrash_data();
    void damagedFilesNeverCrash();
    void damagedCopiesFail_data();
    void damagedCopiesFail();
    void mutatedCopiesFailOrReadAsIntact();
};

// Every test that reuses this data runs once per Jet version.
void TestAccessReader::readsEveryTypeExactly_data()
{
    QTest::addColumn<Version>("version");
    QTest::newRow("Jet 3") << Version::Jet3;
    QTest::newRow("Jet 4") << Version::Jet4;
}

void TestAccessReader::readsEveryTypeExactly()
{
    QFETCH(Version, version);
    QTemporaryDir dir;
    const AccessReadResult r = AccessReader(OVRELTA_MDBREAD).read(writeFixture(dir, version, {everyType()}),
                                                                  QStringLiteral("顧客マスタ"));
    QVERIFY2(r.ok(), qPrintable(r.detail));
    QStringList types;
    for (const AccessColumn& c : r.table.columns)
        types << c.name + QLatin1Char(':') + c.type;
    // Types as the reader names them; the YesNo column reports "bool".
    QCOMPARE(types, QStringList({"名称:text", "備考:memo", "単価:currency", "番号:long", "率:double", "日付:date",
                                 "非課税:bool"}));
    QCOMPARE(r.table.rows.size(), 4);

    const QVariantList& full = r.table.rows[0];
    QCOMPARE(full[0].toString(), kTraps);
    QCOMPARE(full[1].toString(), QStringLiteral("一行目\r\n二行目"));
    QCOMPARE(full[2].toString(), QStringLiteral("1234567.8901"));
    // A long comes back as a qlonglong.
    QCOMPARE(full[3], QVariant(qlonglong(2147483647)));
    QCOMPARE(full[4], QVariant(0.1));
    QCOMPARE(full[5].toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(13, 4, 5)));
    QCOMPARE(full[6], QVariant(true));

    const QVariantList& empty = r.table.rows[1];
    // Empty texts read as valid empty strings, not as Null.
    QVERIFY(!empty[0].isNull() && empty[0].toString().isEmpty());
    QVERIFY(!empty[1].isNull() && empty[1].toString().isEmpty());
    QCOMPARE(empty[2].toString(), QStringLiteral("-0.0001"));
    QCOMPARE(empty[5].toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    QCOMPARE(empty[6], QVariant(false));

    const QVariantList& nulls = r.table.rows[2];
    // The six nullable columns read as invalid QVariants; the yes/no column reads false.
    for (int c = 0; c < 6; ++c)
        QVERIFY2(!nulls[c].isValid(), qPrintable(r.table.columns[c].name));
    QCOMPARE(nulls[6], QVariant(false));

    const QVariantList& last = r.table.rows[3];
    QCOMPARE(last[0].toString(), QStringLiteral("ｶﾞｲ ｱｲｳ"));
    QCOMPARE(last[1].toString(), kLongMemo);
    QCOMPARE(last[4], QVariant(1e300));
    QCOMPARE(last[5].toDateTime().date(), QDate(1900, 3, 1));
}

void TestAccessReader::readsChosenColumnsInOrder_data()
{
    readsEveryTypeExactly_data();
}

void TestAccessReader::readsChosenColumnsInOrder()
{
    QFETCH(Version, version);
    QTemporaryDir dir;
    // The names are asked for in the reverse of their file order.
    const AccessReadResult r = AccessReader(OVRELTA_MDBREAD).read(
        writeFixture(dir, version, {everyType()}), QStringLiteral("顧客マスタ"),
        {QStringLiteral("非課税"), QStringLiteral("名称")});
    QVERIFY2(r.ok(), qPrintable(r.detail));
    QCOMPARE(r.table.columns.size(), 2);
    // The result follows the order asked for, and the Null of row 2 stays in the chosen column.
    QCOMPARE(r.table.rows[0], QVariantList({true, kTraps}));
    QCOMPARE(r.table.rows[2], QVariantList({false, QVariant()}));
}

// A Jet 4 text holds them as surrogate pairs; they come back whole.
void TestAccessReader::charactersBeyondTheBasicPlane()
{
    // Two characters beyond the basic plane, then an ASCII tail.
    const QString name = QStringLiteral("𠮷野家🍣 A");
    QTemporaryDir dir;
    const QString path = writeFixture(
        dir, Version::Jet4, {Table{QStringLiteral("顧客マスタ"), {{QStringLiteral("名称"), Type::Text}}, {{name}}}});
    const AccessReadResult r = AccessReader(OVRELTA_MDBREAD).read(path, QStringLiteral("顧客マスタ"));
    QVERIFY2(r.ok(), qPrintable(r.detail));
    QCOMPARE(r.table.rows, QList<QVariantList>{{name}});
}

void TestAccessReader::readsWhatAccessLeavesAfterChanges_data()
{
    QTest::addColumn<Version>("version");
    QTest::addColumn<Table>("table");
    const QString name = QStringLiteral("顧客マスタ");
    const Column text{QStringLiteral("名称"), Type::Text};
    const Column price{QStringLiteral("単価"), Type::Currency};
    const Column memo{QStringLiteral("備考"), Type::Memo};
    // The third member set to true writes the column as deleted.
    const Column goneNumber{QStringLiteral("旧番号"), Type::Long, true};
    const Column goneText{QStringLiteral("旧住所"), Type::Text, true};
    const Column added{QStringLiteral("追加"), Type::Text};
    const Column addedDate{QStringLiteral("追加日"), Type::Date};
    const QVariant null;
    const QDateTime day(QDate(2024, 5, 6), QTime(7, 8, 9));
    // The rows written before a deletion hold the deleted column's value,
    // those written after it Null; a row written before an addition is shorter.
    const QList<std::pair<const char*, Table>> layouts{
        {"deleted fixed column",
         {name, {text, goneNumber, price, memo}, {{"一", 7, "1.5000", "残る"}, {"二", null, "2.2500", null}}}},
        {"deleted variable column",
         {name, {text, goneText, price, memo}, {{"一", "旧", "1.5000", "残る"}, {"二", null, "2.2500", null}}}},
        {"every variable column deleted",
         {name, {goneText, {QStringLiteral("番号"), Type::Long}, price}, {{"旧", 1, "1.0000"}, {null, 2, null}}}},
        {"columns added after rows",
         {name, {text, price, added, addedDate},
          {{"一", "1.0000"}, {"二", null}, {"三", "3.0000", "後", day}}, {2, 2, 4}}},
        {"zero byte before the offsets",
         {name, {text, price, memo}, {{"一", "1.0000", "m"}, {"二", null, null}}, {}, 1}},
        {"two zero bytes before the offsets",
         {name, {text, price, memo}, {{"一", "1.0000", "m"}, {"", "0.0000", ""}}, {}, 2}},
        {"all at once",
         {name, {text, goneNumber, goneText, price, memo, added},
          {{"一", 5, "旧", "1.0000", "m"}, {"二", 6, null, null, null}, {"三", null, null, "3.0000", "新", "後"}},
          {5, 5, 6}, 2}},
        // Deleted after the live columns of their kind: a place of theirs
        // is one byte away from a live column's.
        {"deleted columns after live ones",
         {name, {text, price, goneText, {QStringLiteral("旧単価"), Type::Currency, true}, {QStringLiteral("単位"), Type::Text}},
          {{"一", "1.5000", "旧", "9.5000", "個"}, {"二", null, null, null, "箱"}}}},
        {"numeric among the variable values",
         {name, {text, {QStringLiteral("率"), Type::Numeric, false, true}, price},
          {{"一", "12.34", "1.0000"}, {"二", null, null}, {"三", "-0.05", "2.0000"}, {"四", "123456789012.50", null}}}},
        {"long and date among the variable values",
         {name, {{QStringLiteral("番号"), Type::Long, false, true}, text, {QStringLiteral("日付"), Type::Date, false, true}},
          {{7, "一", day}, {null, "二", null}, {-1, null, day}}}},
    };
    // Each layout runs for both versions, named like "Jet 3: deleted fixed column".
    for (const Version v : {Version::Jet3, Version::Jet4})
        for (const auto& [layout, table] : layouts)
            QTest::addRow("%s%s", v == Version::Jet3 ? "Jet 3: " : "Jet 4: ", layout) << v << table;
}

// Access never rewrites rows when a column is deleted or added: the reader
// takes the live columns from rows of every age, as other readers do.
void TestAccessReader::readsWhatAccessLeavesAfterChanges()
{
    QFETCH(Version, version);
    QFETCH(Table, table);
    QTemporaryDir dir;
    const AccessReadResult r = AccessReader(OVRELTA_MDBREAD).read(writeFixture(dir, version, {table}), table.name);
    QVERIFY2(r.ok(), qPrintable(r.detail));
    QStringList names;
    for (const AccessColumn& c : r.table.columns)
        names << c.name;
    QStringList live;
    for (const Column& c : table.columns)
        if (!c.deleted)
            live << c.name;
    // Only the live columns come back, in table order.
    QCOMPARE(names, live);
    // Rows are compared exactly, Null and empty kept apart.
    QCOMPARE(r.table.rows, liveRows(table));
}

void TestAccessReader::readsJet3TextsByTheirCodePage_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<AccessReadFailure>("failure");
    QTest::newRow("932") << 932 << kTraps << AccessReadFailure::None;
    QTest::newRow("1252") << 1252 << QStringLiteral("£ café Ñandú € „x“ ÿ") << AccessReadFailure::None;
    QTest::newRow("1252 bytes without a character of their own")
        << 1252 << QStringLiteral("a\u0081b\u008dc\u008fd\u0090e\u009d") << AccessReadFailure::None;
    QTest::newRow("1251") << 1251 << QStringLiteral("Жук") << AccessReadFailure::CodePage;
}

// An Access 97 file holds its texts in the code page its header names: read
// in it, or refused naming it, never mistaken for a damaged file.
void TestAccessReader::readsJet3TextsByTheirCodePage()
{
    QFETCH(int, codePage);
    QFETCH(QString, text);
    QFETCH(AccessReadFailure, failure);
    const Table t{QStringLiteral("Kunden"),
                  {{QStringLiteral("Name"), Type::Text}, {QStringLiteral("Notiz"), Type::Memo}},
                  {{text, text + QStringLiteral("\r\n") + text}, {QVariant(), QString()}}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("western.mdb"));
    QVERIFY(write(path, Version::Jet3, {t}, codePage));
    const AccessReadResult r = AccessReader(OVRELTA_MDBREAD).read(path, t.name);
    QCOMPARE(r.failure, failure);
    if (failure == AccessReadFailure::None)
        QCOMPARE(r.table.rows, t.rows);
    else
        QCOMPARE(r.detail, QString::number(codePage));
}

void TestAccessReader::singlesReadAsWritten_data()
{
    readsEveryTypeExactly_data();
}

// A single comes back as the shortest text that is the same single, so that
// 43.32 reads as 43.32 and an exact reader of prices takes it.
void TestAccessReader::singlesReadAsWritten()
{
    QFETCH(Version, version);
    // 16777217 is 2^24 + 1, which a single cannot hold, so it reads back as 16777216; every other
    // value is expected exactly as written.
    const QList<double> written{43.32, 0.1, -7.25, 1234567.0, 16777217.0, 3.4028235e38, 1e-7, 0.0};
    Table t{QStringLiteral("商品マスタ"), {{QStringLiteral("単価"), Type::Single}}, {}};
    for (const double d : written)
        t.rows.append(QVariantList{d});
    QTemporaryDir dir;
    const AccessReadResult r = AccessReader(OVRELTA_MDBREAD).read(writeFixture(dir, version, {t}), t.name);
    QVERIFY2(r.ok(), qPrintable(r.detail));
    // Singles are reported under the type name "double".
    QCOMPARE(r.table.columns.first().type, QStringLiteral("double"));
    QList<QVariantList> expected;
    for (const double d : written)
        expected.append(QVariantList{d == 16777217.0 ? 16777216.0 : d});
    QCOMPARE(r.table.rows, expected);
}

void TestAccessReader::manyRowsOverManyPages_data()
{
    readsEveryTypeExactly_data();
}

void TestAccessReader::manyRowsOverManyPages()
{
    QFETCH(Version, version);
    Table t{QStringLiteral("商品マスタ"), {{QStringLiteral("名称"), Type::Text}, {QStringLiteral("単価"), Type::Currency}}, {}};
    // 3000 rows alternating Japanese and ASCII names; the currency "i.25" reads back with four
    // decimals, such as "2998.2500".
    for (int i = 0; i < 3000; ++i)
        t.rows.append({(i % 2 ? QStringLiteral("item %1") : QStringLiteral("品%1")).arg(i), QStringLiteral("%1.25").arg(i)});
    // An empty table is written first, so the one read is not the file's first table.
    Table other{QStringLiteral("空"), {{QStringLiteral("x"), Type::Long}}, {}};
    QTemporaryDir dir;
    const QString path = writeFixture(dir, version, {other, t});
    const AccessReadResult r = AccessReader(OVRELTA_MDBREAD).read(path, QStringLiteral("商品マスタ"));
    QVERIFY2(r.ok(), qPrintable(r.detail));
    QCOMPARE(r.table.rows.size(), 3000);
    QCOMPARE(r.table.rows[2998], QVariantList({QStringLiteral("品2998"), QStringLiteral("2998.2500")}));
    QCOMPARE(r.table.rows[2999], QVariantList({QStringLiteral("item 2999"), QStringLiteral("2999.2500")}));
    // An empty table reads successfully, with no rows.
    const AccessReadResult none = AccessReader(OVRELTA_MDBREAD).read(path, QStringLiteral("空"));
    QVERIFY2(none.ok(), qPrintable(none.detail));
    QCOMPARE(none.table.rows.size(), 0);
}

void TestAccessReader::failuresHaveTheirCause_data()
{
    QTest::addColumn<Version>("version");
    QTest::addColumn<QString>("fileKind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<AccessReadFailure>("failure");
    QTest::addColumn<QString>("detail");
    for (const Version v : {Version::Jet3, Version::Jet4}) {
        const char* jet = v == Version::Jet3 ? "Jet 3: " : "Jet 4: ";
        QTest::addRow("%sno such table", jet) << v << "access" << QStringLiteral("商品マスタ") << QStringList()
                                               << AccessReadFailure::NoTable << QStringLiteral("商品マスタ");
        QTest::addRow("%sno such column", jet)
            << v << "access" << QStringLiteral("顧客マスタ") << QStringList{QStringLiteral("名称"), QStringLiteral("ふりがな")}
            << AccessReadFailure::NoColumn << QStringLiteral("ふりがな");
    }
    // 500 lines of a CSV header are not an Access file, and neither is a zero-byte file; a missing
    // file gives Failed instead.
    QTest::newRow("text file") << Version::Jet4 << "text" << QStringLiteral("顧客マスタ") << QStringList()
                               << AccessReadFailure::NotAccess << QString();
    QTest::newRow("empty file") << Version::Jet4 << "empty" << QStringLiteral("顧客マスタ") << QStringList()
                                << AccessReadFailure::NotAccess << QString();
    QTest::newRow("missing file") << Version::Jet4 << "missing" << QStringLiteral("顧客マスタ") << QStringList()
                                  << AccessReadFailure::Failed << QString();
}

void TestAccessReader::failuresHaveTheirCause()
{
    QFETCH(Version, version);
    QFETCH(QString, fileKind);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(AccessReadFailure, failure);
    QFETCH(QString, detail);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("linked.mdb"));
    if (fileKind == QLatin1String("access")) {
        // Written under the default name, so it lands at the path read below.
        writeFixture(dir, version, {everyType()});
    } else if (fileKind != QLatin1String("missing")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (fileKind == QLatin1String("text"))
            f.write(QByteArray("名称,単価\n").repeated(500));
    }
    const AccessReadResult r = AccessReader(OVRELTA_MDBREAD).read(path, table, columns);
    QCOMPARE(r.failure, failure);
    // The detail is checked only where the case gives one.
    if (!detail.isEmpty())
        QCOMPARE(r.detail, detail);
    // No failure returns rows.
    QVERIFY(r.table.rows.isEmpty());
}

void TestAccessReader::brokenReaderIsAFailure_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<AccessReadFailure>("failure");
    // A killed script and one that sleeps past the limit must both end as Stopped.
    QTest::newRow("crash") << QByteArray("kill -SEGV $$") << AccessReadFailure::Stopped;
    QTest::newRow("hang") << QByteArray("exec sleep 30") << AccessReadFailure::Stopped;
    // A line that is not JSON between the header and the end record.
    QTest::newRow("garbage") << QByteArray("echo '{\"columns\":[{\"name\":\"a\",\"type\":\"text\"}]}'; echo 'x\"'; echo '{\"end\":1}'")
                             << AccessReadFailure::Failed;
    // The output stops before any end record.
    QTest::newRow("cut short") << QByteArray("echo '{\"columns\":[{\"name\":\"a\",\"type\":\"text\"}]}'; echo '[\"a\"]'")
                               << AccessReadFailure::Failed;
    // A currency column given a JSON number instead of a text.
    QTest::newRow("wrong type") << QByteArray("echo '{\"columns\":[{\"name\":\"a\",\"type\":\"currency\"}]}'; echo '[1.5]'; echo '{\"end\":1}'")
                                << AccessReadFailure::Failed;
    // The end record counts 2 rows after one was sent.
    QTest::newRow("count differs") << QByteArray("echo '{\"columns\":[{\"name\":\"a\",\"type\":\"long\"}]}'; echo '[1]'; echo '{\"end\":2}'")
                                   << AccessReadFailure::Failed;
    // A clean exit with an end record, but a warning on stderr, still counts as Damaged.
    QTest::newRow("complaint with success") << QByteArray("echo '{\"columns\":[{\"name\":\"a\",\"type\":\"long\"}]}'; "
                                                          "echo '{\"end\":0}'; echo 'warning: page 5 from map doesn'\\''t match' >&2")
                                            << AccessReadFailure::Damaged;
    // Exit code 7 with a message is Damaged, while exit code 9 is only Failed.
    QTest::newRow("damaged") << QByteArray("echo 'damaged file: page 5' >&2; exit 7") << AccessReadFailure::Damaged;
    QTest::newRow("unknown exit code") << QByteArray("echo 'out of memory' >&2; exit 9") << AccessReadFailure::Failed;
    // An empty body means a program path that does not exist, so the result is ReaderMissing.
    QTest::newRow("no program") << QByteArray() << AccessReadFailure::ReaderMissing;
}

void TestAccessReader::brokenReaderIsAFailure()
{
    QFETCH(QByteArray, body);
    QFETCH(AccessReadFailure, failure);
    QTemporaryDir dir;
    const QString program = body.isEmpty() ? dir.filePath(QStringLiteral("none")) : script(dir, QStringLiteral("reader"), body);
    // The scripts never read x.mdb, so it is never created. 500 is the reader's second argument,
    // and the hang case sleeps 30 seconds yet must still end as Stopped.
    const AccessReadResult r = AccessReader(program, 500).read(dir.filePath(QStringLiteral("x.mdb")), QStringLiteral("t"));
    QCOMPARE(r.failure, failure);
    // Every failure must carry a detail.
    QVERIFY(!r.detail.isEmpty());
    QVERIFY(r.table.rows.isEmpty());
}

void TestAccessReader::damagedFilesNeverCrash_data()
{
    readsEveryTypeExactly_data();
}

// Bytes changed at random on the first pages: each copy is read whole or fails
// with a cause; the library's crashes end only the reader.
void TestAccessReader::damagedFilesNeverCrash()
{
    QFETCH(Version, version);
    QTemporaryDir dir;
    const QByteArray original = build(version, {everyType()});
    const int pageSize = version == Version::Jet3 ? 2048 : 4096;
    // Fixed seeds, so each run makes the same 150 copies.
    QRandomGenerator random(version == Version::Jet3 ? 1703 : 1704);
    const AccessReader reader(OVRELTA_MDBREAD, 5000);
    int read = 0;
    int failed = 0;
    for (int copy = 0; copy < 150; ++copy) {
        QByteArray damaged = original;
        // Makes 1 to 8 changes, each within the first six pages: offsets 0 to 12287 for Jet 3 and
        // 0 to 24575 for Jet 4.
        const int changes = 1 + random.bounded(8);
        for (int i = 0; i < changes; ++i)
            damaged[random.bounded(pageSize * 6)] = char(random.bounded(256));
        const QString path = dir.filePath(QStringLiteral("damaged%1.mdb").arg(copy));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(damaged) == damaged.size());
        f.close();
        const AccessReadResult r = reader.read(path, QStringLiteral("顧客マスタ"));
        // A successful read must have the full shape: 7 columns and 4 rows of 7 values.
        if (r.ok()) {
            ++read;
            QCOMPARE(r.table.columns.size(), qsizetype(7));
            QCOMPARE(r.table.rows.size(), qsizetype(4));
            for (const QVariantList& row : r.table.rows)
                QCOMPARE(row.size(), qsizetype(7));
        } else {
            ++failed;
            QVERIFY(r.failure != AccessReadFailure::None);
            QVERIFY(r.table.rows.isEmpty());
        }
    }
    // Both outcomes must occur among the 150 copies.
    QVERIFY(read > 0);
    QVERIFY(failed > 0);
}

void TestAccessReader::damagedCopiesFail_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<qint64>("row");
    const QString customers = QStringLiteral("顧客マスタ");
    for (const Version v : {Version::Jet3, Version::Jet4}) {
        const char* jet = v == Version::Jet3 ? "Jet 3: " : "Jet 4: ";
        const QByteArray original = build(v, {twelveCustomers()});
        for (const auto& [name, kind] : damages()) {
            // A file cut at the table's data page loses the catalog's page too.
            const QString table = kind == Damage::CutInsidePage ? QString()
                                  : kind == Damage::CutAtPage   ? QStringLiteral("MSysObjects")
                                                                : customers;
            QTest::addRow("%s%s", jet, name)
                << damage(original, v, kind) << QStringLiteral("damaged file: ") << table << QString() << qint64(0);
        }
        Table nul = twelveCustomers();
        // Row index 2 is reported as row 3, since reported rows count from 1.
        nul.rows[2][0] = QStringLiteral("顧客") + QChar(0) + QStringLiteral("2");
        QTest::addRow("%stext holding a NUL", jet)
            << build(v, {nul})
            << QStringLiteral("damaged file: table \"顧客マスタ\", field \"名称\", row 3: holds a NUL character")
            << customers << QStringLiteral("名称") << qint64(3);
    }
    // A value that does not fit its row or its field, and a currency whose
    // type byte became a double's.
    for (const Version v : {Version::Jet3, Version::Jet4}) {
        const char* jet = v == Version::Jet3 ? "Jet 3: " : "Jet 4: ";
        const QByteArray original = build(v, {everyType()});
        const TableAt at = layout(v, {everyType()}).tables.first();
        // Sets one byte, and the next one too unless next is -1.
        const auto changed = [&](qsizetype offset, char to, char next = -1) {
            QByteArray out = original;
            out[offset] = to;
            if (next >= 0)
                out[offset + 1] = next;
            return out;
        };
        // values[1] of the first row is the memo of everyType.
        const ValueAt memo = at.rows.first().values[1];
        QTest::addRow("%smemo length one more", jet)
            << changed(memo.at, char(original[memo.at] + 1)) << QStringLiteral("damaged file: ") << customers
            << QStringLiteral("備考") << qint64(1);
        QTest::addRow("%stext longer than its field", jet)
            << changed(at.columns[0].type + (v == Version::Jet3 ? 16 : 23), 2, 0) << QStringLiteral("damaged file: ")
            << customers << QStringLiteral("名称") << qint64(1);
        // The bytes of a currency are a number too close to zero for a double.
        QTest::addRow("%scurrency read as a double", jet)
            << changed(at.columns[2].type, 0x07) << QStringLiteral("value out of range: ") << customers
            << QStringLiteral("単価") << qint64(1);
        // A memo alone on a page of long values: its row is its length.
        const ValueAt alone = layout(v, {twelveCustomers()}).tables.first().rows.first().values[3];
        QTest::addRow("%smemo on a page of long values one byte shorter", jet)
            << [&] { QByteArray out = build(v, {twelveCustomers()}); --out[alone.at]; return out; }()
            << QStringLiteral("damaged file: table \"顧客マスタ\", field \"備考\", row 1: declares") << customers
            << QStringLiteral("備考") << qint64(1);
        // A memo on a chain of pages of long values: its parts fill its length
        // exactly and the last ends the chain.
        const ValueAt chain = at.rows[3].values[1];
        QTest::addRow("%smemo on a chain of pages lowered by its last part", jet)
            << lengthChanged(original, chain, -chain.lastPart)
            << QStringLiteral("damaged file: table \"顧客マスタ\", field \"備考\", row 4: declares") << customers
            << QStringLiteral("備考") << qint64(4);
        QTest::addRow("%smemo on a chain of pages one byte longer", jet)
            << lengthChanged(original, chain, 1)
            << QStringLiteral("damaged file: table \"顧客マスタ\", field \"備考\", row 4: has a broken chain")
            << customers << QStringLiteral("備考") << qint64(4);
        Table gap = twelveCustomers();
        gap.gap = 2;
        const RowAt row = layout(v, {gap}).tables.first().rows[1];
        // Three variable values in the row: the byte before its end of values is the gap's last.
        const qsizetype lastGapByte = row.varCount - 4 * (v == Version::Jet3 ? 1 : 2) - 1;
        QTest::addRow("%sbyte other than zero before the offsets", jet)
            << [&] { QByteArray out = build(v, {gap}); out[lastGapByte] = 1; return out; }()
            << QStringLiteral("damaged file: table \"顧客マスタ\", row 2: has its variable values outside the row")
            << customers << QString() << qint64(2);
    }
    // A field or count that no longer agrees with the rest, or a text that no
    // longer converts: never read as another value or as Null.
    for (const Harmed& h : harmedCopies(harmTables(), HarmTarget{0, 1, 0, 2, 3, 1}))
        QTest::newRow(h.name.constData()) << h.file << QStringLiteral("damaged file: ") << h.place.table
                                          << h.place.field << h.place.row;
}

// Each damage is a failure with its cause in one line, naming where it lies,
// never a table with rows missing.
void TestAccessReader::damagedCopiesFail()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, cause);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(qint64, row);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.mdb"));
    QVERIFY(write(path, file));
    const AccessReadResult r = AccessReader(OVRELTA_MDBREAD).read(path, QStringLiteral("顧客マスタ"));
    // A cause starting "value out of range" expects OutOfRange; every other cause expects Damaged.
    QCOMPARE(r.failure, cause.startsWith(QLatin1String("value out of range")) ? AccessReadFailure::OutOfRange
                                                                            : AccessReadFailure::Damaged);
    QVERIFY2(r.detail.startsWith(cause), qPrintable(r.detail));
    // The detail must fit on one line.
    QVERIFY(!r.detail.contains(QLatin1Char('\n')));
    // The place must match: an empty field for a row-level damage, and row 0 when no row is
    // involved.
    QCOMPARE(r.place.table, table);
    QCOMPARE(r.place.field, field);
    QCOMPARE(r.place.row, row);
    QVERIFY(r.table.rows.isEmpty());
}


// Copies with bytes changed in the definitions, the catalog, the rows'
// headers or anywhere, some cut short: every read fails with a cause, or
// returns exactly what the intact file holds, unless only a value's own
// bytes (or a column's name or type) were changed. Under a sanitizer build
// the reader's reports go to files in the test's folder, and any such file
// fails the test.
void TestAccessReader::mutatedCopiesFailOrReadAsIntact()
{
    QTemporaryDir dir;
    // Sanitizer reports go to files whose names start with "sanitizer" in the test's folder.
    const QByteArray log = "log_path=" + dir.filePath(QStringLiteral("sanitizer")).toLocal8Bit();
    const ScopedEnvironment asan("ASAN_OPTIONS", log);
    const ScopedEnvironment ubsan("UBSAN_OPTIONS", log);
    const AccessReader reader(OVRELTA_MDBREAD, 10000);
    const QString path = dir.filePath(QStringLiteral("mutated.mdb"));
    // Each mutated copy is written over one path and read as 顧客マスタ.
    const MutatedCopies::Outcome out = MutatedCopies::run({twelveCustomers()}, 600, [&](const QByteArray& bytes) {
        if (!write(path, bytes))
            qFatal("cannot write the mutated file");
        return reader.read(path, QStringLiteral("顧客マスタ"));
    });
    QVERIFY2(out.fault.isEmpty(), qPrintable(out.fault));
    // The run must produce both exact reads and failures, and no fault.
    QVERIFY(out.exact > 0);
    QVERIFY(out.failed > 0);
    // Any sanitizer report file fails the test and is listed in the message.
    const QStringList reports = QDir(dir.path()).entryList({QStringLiteral("sanitizer*")}, QDir::Files);
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char(' '))));
}

QTEST_GUILESS_MAIN(TestAccessReader)
#include "tst_accessreader.moc"
