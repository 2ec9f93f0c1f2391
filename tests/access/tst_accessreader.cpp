#include "platform/db/AccessReader.h"
#include "tests/support/AccessWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace AccessWriter;

Q_DECLARE_METATYPE(AccessWriter::Version)
Q_DECLARE_METATYPE(AccessReadFailure)
Q_DECLARE_METATYPE(AccessWriter::Damage)

namespace {

const QString kTraps = QStringLiteral("㈱①～\\'髙﨑");
const QString kLongMemo = QString(9000, QChar(0x3042)) + QStringLiteral("終") + QString(9000, QLatin1Char('x'));

// Every type a linked table can hold, with Japanese names, Null and the empty text.
Table everyType()
{
    Table t{QStringLiteral("顧客マスタ"),
            {{QStringLiteral("名称"), Type::Text},
             {QStringLiteral("備考"), Type::Memo},
             {QStringLiteral("単価"), Type::Currency},
             {QStringLiteral("番号"), Type::Long},
             {QStringLiteral("率"), Type::Double},
             {QStringLiteral("日付"), Type::Date},
             {QStringLiteral("非課税"), Type::YesNo}},
            {}};
    t.rows.append({kTraps, QStringLiteral("一行目\r\n二行目"), QStringLiteral("1234567.8901"), 2147483647, 0.1,
                   QDateTime(QDate(2024, 3, 1), QTime(13, 4, 5)), true});
    t.rows.append({QString(), QString(), QStringLiteral("-0.0001"), -1, -2.5, QDate(1899, 12, 30), false});
    t.rows.append({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), false});
    t.rows.append({QStringLiteral("ｶﾞｲ ｱｲｳ"), kLongMemo, QStringLiteral("0"), 0, 1e300, QDate(1900, 3, 1), true});
    return t;
}

// Twelve customers with a memo long enough for pages of long values.
Table twelveCustomers()
{
    Table t{QStringLiteral("顧客マスタ"),
            {{QStringLiteral("名称"), Type::Text},
             {QStringLiteral("郵便番号"), Type::Text},
             {QStringLiteral("単価"), Type::Currency},
             {QStringLiteral("備考"), Type::Memo}},
            {}};
    for (int i = 0; i < 12; ++i)
        t.rows.append({QStringLiteral("顧客%1").arg(i), QStringLiteral("100000%1").arg(i % 10),
                       QStringLiteral("%1.5").arg(i), i == 0 ? QString(700, QChar(0x3042)) : QStringLiteral("備考")});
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
    for (int i = 0; i < 3; ++i)
        t.rows.append({QStringLiteral("品名%1 A").arg(i), QStringLiteral("個 B"), i + 5, QDate(2024, 1, i + 1),
                       QStringLiteral("様 C"), QStringLiteral("%1.5").arg(i)});
    return {t, Table{QStringLiteral("自社情報"), {{QStringLiteral("自社名"), Type::Text}}, {{QStringLiteral("自社")}}}};
}

// Sets an environment variable for the reader runs of one test.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const QByteArray& addition)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, m_old.isEmpty() ? addition : m_old + ':' + addition);
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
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
    if (!write(path, version, tables))
        qFatal("cannot write the fixture");
    return path;
}

QString script(const QTemporaryDir& dir, const QString& name, const QByteArray& body)
{
    const QString path = dir.filePath(name);
    QFile f(path);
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
    QCOMPARE(types, QStringList({"名称:text", "備考:memo", "単価:currency", "番号:long", "率:double", "日付:date",
                                 "非課税:bool"}));
    QCOMPARE(r.table.rows.size(), 4);

    const QVariantList& full = r.table.rows[0];
    QCOMPARE(full[0].toString(), kTraps);
    QCOMPARE(full[1].toString(), QStringLiteral("一行目\r\n二行目"));
    QCOMPARE(full[2].toString(), QStringLiteral("1234567.8901"));
    QCOMPARE(full[3], QVariant(qlonglong(2147483647)));
    QCOMPARE(full[4], QVariant(0.1));
    QCOMPARE(full[5].toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(13, 4, 5)));
    QCOMPARE(full[6], QVariant(true));

    const QVariantList& empty = r.table.rows[1];
    QVERIFY(!empty[0].isNull() && empty[0].toString().isEmpty());
    QVERIFY(!empty[1].isNull() && empty[1].toString().isEmpty());
    QCOMPARE(empty[2].toString(), QStringLiteral("-0.0001"));
    QCOMPARE(empty[5].toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    QCOMPARE(empty[6], QVariant(false));

    const QVariantList& nulls = r.table.rows[2];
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
    const AccessReadResult r = AccessReader(OVRELTA_MDBREAD).read(
        writeFixture(dir, version, {everyType()}), QStringLiteral("顧客マスタ"),
        {QStringLiteral("非課税"), QStringLiteral("名称")});
    QVERIFY2(r.ok(), qPrintable(r.detail));
    QCOMPARE(r.table.columns.size(), 2);
    QCOMPARE(r.table.rows[0], QVariantList({true, kTraps}));
    QCOMPARE(r.table.rows[2], QVariantList({false, QVariant()}));
}

// A Jet 4 text holds them as surrogate pairs; they come back whole.
void TestAccessReader::charactersBeyondTheBasicPlane()
{
    const QString name = QStringLiteral("𠮷野家🍣 A");
    QTemporaryDir dir;
    const QString path = writeFixture(
        dir, Version::Jet4, {Table{QStringLiteral("顧客マスタ"), {{QStringLiteral("名称"), Type::Text}}, {{name}}}});
    const AccessReadResult r = AccessReader(OVRELTA_MDBREAD).read(path, QStringLiteral("顧客マスタ"));
    QVERIFY2(r.ok(), qPrintable(r.detail));
    QCOMPARE(r.table.rows, QList<QVariantList>{{name}});
}

void TestAccessReader::manyRowsOverManyPages_data()
{
    readsEveryTypeExactly_data();
}

void TestAccessReader::manyRowsOverManyPages()
{
    QFETCH(Version, version);
    Table t{QStringLiteral("商品マスタ"), {{QStringLiteral("名称"), Type::Text}, {QStringLiteral("単価"), Type::Currency}}, {}};
    for (int i = 0; i < 3000; ++i)
        t.rows.append({(i % 2 ? QStringLiteral("item %1") : QStringLiteral("品%1")).arg(i), QStringLiteral("%1.25").arg(i)});
    Table other{QStringLiteral("空"), {{QStringLiteral("x"), Type::Long}}, {}};
    QTemporaryDir dir;
    const QString path = writeFixture(dir, version, {other, t});
    const AccessReadResult r = AccessReader(OVRELTA_MDBREAD).read(path, QStringLiteral("商品マスタ"));
    QVERIFY2(r.ok(), qPrintable(r.detail));
    QCOMPARE(r.table.rows.size(), 3000);
    QCOMPARE(r.table.rows[2998], QVariantList({QStringLiteral("品2998"), QStringLiteral("2998.2500")}));
    QCOMPARE(r.table.rows[2999], QVariantList({QStringLiteral("item 2999"), QStringLiteral("2999.2500")}));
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
        writeFixture(dir, version, {everyType()});
    } else if (fileKind != QLatin1String("missing")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (fileKind == QLatin1String("text"))
            f.write(QByteArray("名称,単価\n").repeated(500));
    }
    const AccessReadResult r = AccessReader(OVRELTA_MDBREAD).read(path, table, columns);
    QCOMPARE(r.failure, failure);
    if (!detail.isEmpty())
        QCOMPARE(r.detail, detail);
    QVERIFY(r.table.rows.isEmpty());
}

void TestAccessReader::brokenReaderIsAFailure_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<AccessReadFailure>("failure");
    QTest::newRow("crash") << QByteArray("kill -SEGV $$") << AccessReadFailure::Stopped;
    QTest::newRow("hang") << QByteArray("exec sleep 30") << AccessReadFailure::Stopped;
    QTest::newRow("garbage") << QByteArray("echo '{\"columns\":[{\"name\":\"a\",\"type\":\"text\"}]}'; echo 'x\"'; echo '{\"end\":1}'")
                             << AccessReadFailure::Failed;
    QTest::newRow("cut short") << QByteArray("echo '{\"columns\":[{\"name\":\"a\",\"type\":\"text\"}]}'; echo '[\"a\"]'")
                               << AccessReadFailure::Failed;
    QTest::newRow("wrong type") << QByteArray("echo '{\"columns\":[{\"name\":\"a\",\"type\":\"currency\"}]}'; echo '[1.5]'; echo '{\"end\":1}'")
                                << AccessReadFailure::Failed;
    QTest::newRow("count differs") << QByteArray("echo '{\"columns\":[{\"name\":\"a\",\"type\":\"long\"}]}'; echo '[1]'; echo '{\"end\":2}'")
                                   << AccessReadFailure::Failed;
    QTest::newRow("complaint with success") << QByteArray("echo '{\"columns\":[{\"name\":\"a\",\"type\":\"long\"}]}'; "
                                                          "echo '{\"end\":0}'; echo 'warning: page 5 from map doesn'\\''t match' >&2")
                                            << AccessReadFailure::Damaged;
    QTest::newRow("damaged") << QByteArray("echo 'damaged file: page 5' >&2; exit 7") << AccessReadFailure::Damaged;
    QTest::newRow("unknown exit code") << QByteArray("echo 'out of memory' >&2; exit 9") << AccessReadFailure::Failed;
    QTest::newRow("no program") << QByteArray() << AccessReadFailure::ReaderMissing;
}

void TestAccessReader::brokenReaderIsAFailure()
{
    QFETCH(QByteArray, body);
    QFETCH(AccessReadFailure, failure);
    QTemporaryDir dir;
    const QString program = body.isEmpty() ? dir.filePath(QStringLiteral("none")) : script(dir, QStringLiteral("reader"), body);
    const AccessReadResult r = AccessReader(program, 500).read(dir.filePath(QStringLiteral("x.mdb")), QStringLiteral("t"));
    QCOMPARE(r.failure, failure);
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
    QRandomGenerator random(version == Version::Jet3 ? 1703 : 1704);
    const AccessReader reader(OVRELTA_MDBREAD, 5000);
    int read = 0;
    int failed = 0;
    for (int copy = 0; copy < 150; ++copy) {
        QByteArray damaged = original;
        const int changes = 1 + random.bounded(8);
        for (int i = 0; i < changes; ++i)
            damaged[random.bounded(pageSize * 6)] = char(random.bounded(256));
        const QString path = dir.filePath(QStringLiteral("damaged%1.mdb").arg(copy));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(damaged) == damaged.size());
        f.close();
        const AccessReadResult r = reader.read(path, QStringLiteral("顧客マスタ"));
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
        nul.rows[2][0] = QStringLiteral("顧客") + QChar(0) + QStringLiteral("2");
        QTest::addRow("%stext holding a NUL", jet)
            << build(v, {nul})
            << QStringLiteral("damaged file: table \"顧客マスタ\", field \"名称\", row 3: holds a NUL character")
            << customers << QStringLiteral("名称") << qint64(3);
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
    QCOMPARE(r.failure, AccessReadFailure::Damaged);
    QVERIFY2(r.detail.startsWith(cause), qPrintable(r.detail));
    QVERIFY(!r.detail.contains(QLatin1Char('\n')));
    QCOMPARE(r.place.table, table);
    QCOMPARE(r.place.field, field);
    QCOMPARE(r.place.row, row);
    QVERIFY(r.table.rows.isEmpty());
}

namespace {

// What a changed byte of a file may change in a read that succeeds.
enum class Role : char { Structure, Value, Name, Type, Mask };

// The bytes of a built file by what they hold, and the bytes that tell how
// the file is built: the definitions, the catalog's rows and the rows' headers.
struct FileRoles
{
    QByteArray role; // a Role per byte
    QHash<qsizetype, quint8> valueBits; // per null-mask byte: the bits of fixed columns
    QList<qsizetype> definitions;
    QList<qsizetype> catalog;
    QList<qsizetype> rowHeaders;
};

FileRoles rolesOf(Version version, const QList<Table>& tables, qsizetype size)
{
    const Layout at = layout(version, tables);
    const bool jet3 = version == Version::Jet3;
    const int page = jet3 ? 2048 : 4096;
    const int count = jet3 ? 1 : 2;
    FileRoles r;
    r.role = QByteArray(size, char(Role::Structure));
    const auto mark = [&](qsizetype from, qsizetype length, Role role) {
        for (qsizetype i = from; i < from + length; ++i)
            r.role[i] = char(role);
    };
    const auto range = [](QList<qsizetype>& list, qsizetype from, qsizetype length) {
        for (qsizetype i = from; i < from + length; ++i)
            list.append(i);
    };
    for (const int p : at.longValuePages)
        mark(qsizetype(p) * page, page, Role::Value);
    const auto definition = [&](const TableAt& t, QList<qsizetype>& list) {
        const qsizetype start = qsizetype(t.definitionPage) * page;
        range(list, start, t.names.at + t.names.size - start);
    };
    definition(at.catalog, r.definitions);
    for (qsizetype ti = 0; ti < at.tables.size(); ++ti) {
        const TableAt& t = at.tables[ti];
        definition(t, r.definitions);
        mark(t.names.at, t.names.size, Role::Name);
        for (const ColumnAt& c : t.columns)
            mark(c.type, 1, Role::Type);
        quint8 fixedBits = 0;
        int variable = 0;
        for (qsizetype c = 0; c < tables[ti].columns.size(); ++c) {
            const Type type = tables[ti].columns[c].type;
            if (type == Type::Text || type == Type::Memo)
                ++variable;
            else if (type != Type::YesNo)
                fixedBits |= quint8(1 << c);
        }
        for (const RowAt& row : t.rows) {
            for (const ValueAt& v : row.values)
                if (v.at >= 0)
                    mark(v.at, v.size, Role::Value);
            for (const qsizetype b : row.boundaries)
                mark(b, count, Role::Value);
            mark(row.mask, 1, Role::Mask);
            r.valueBits.insert(row.mask, fixedBits);
            range(r.rowHeaders, row.slot, 2);
            range(r.rowHeaders, row.columnCount, count);
            range(r.rowHeaders, row.varCount - variable * count - count, (variable + 2) * count);
            range(r.rowHeaders, row.mask, 1);
        }
    }
    for (const RowAt& row : at.catalog.rows) {
        range(r.catalog, row.slot, 2);
        range(r.catalog, row.columnCount, row.mask + 1 - row.columnCount);
    }
    return r;
}

// What changing `from` to `to` at `at` may change: a fixed value's Null is
// its bit in the null mask alone.
Role roleOf(const FileRoles& roles, qsizetype at, char from, char to)
{
    const Role role = Role(roles.role.at(at));
    if (role != Role::Mask)
        return role;
    return (quint8(from ^ to) & roles.valueBits.value(at)) != 0 ? Role::Value : Role::Structure;
}

} // namespace

// Copies with bytes changed in the definitions, the catalog, the rows'
// headers or anywhere, some cut short: every read fails with a cause, or
// returns exactly what the intact file holds, unless only a value's own
// bytes (or a column's name or type) were changed. Under a sanitizer build
// the reader's reports go to files in the test's folder, and any such file
// fails the test.
void TestAccessReader::mutatedCopiesFailOrReadAsIntact()
{
    QTemporaryDir dir;
    const QByteArray log = "log_path=" + dir.filePath(QStringLiteral("sanitizer")).toLocal8Bit();
    const ScopedEnvironment asan("ASAN_OPTIONS", log);
    const ScopedEnvironment ubsan("UBSAN_OPTIONS", log);
    const QList<Table> tables{twelveCustomers()};
    const Version versions[] = {Version::Jet3, Version::Jet4};
    QByteArray originals[2];
    FileRoles roles[2];
    AccessTable intact[2];
    QList<int> used[2];
    const AccessReader reader(OVRELTA_MDBREAD, 10000);
    const QString path = dir.filePath(QStringLiteral("mutated.mdb"));
    const auto readFile = [&](const QByteArray& bytes) {
        if (!write(path, bytes))
            qFatal("cannot write the mutated file");
        return reader.read(path, QStringLiteral("顧客マスタ"));
    };
    for (int v = 0; v < 2; ++v) {
        originals[v] = build(versions[v], tables);
        roles[v] = rolesOf(versions[v], tables, originals[v].size());
        const AccessReadResult r = readFile(originals[v]);
        QVERIFY2(r.ok(), qPrintable(r.detail));
        intact[v] = r.table;
        // Most of a file is free space: some changes hit bytes the file uses.
        for (int i = 0; i < originals[v].size(); ++i)
            if (originals[v][i] != 0)
                used[v].append(i);
    }
    QRandomGenerator random(2511);
    int failed = 0;
    int exact = 0; // reads whose every value had to be the intact one
    for (int copy = 0; copy < 600; ++copy) {
        const int v = copy % 2;
        const FileRoles& role = roles[v];
        QByteArray mutated = originals[v];
        bool valuesMayDiffer = false;
        bool namesMayDiffer = false;
        bool typesMayDiffer = false;
        QStringList changes;
        // Mostly one or two changes, which a read may survive; now and then many.
        for (int i = 0, n = 1 + random.bounded(copy % 3 == 0 ? 8 : 2); i < n; ++i) {
            qsizetype at = 0;
            switch (random.bounded(5)) {
            case 0: at = role.definitions[random.bounded(role.definitions.size())]; break;
            case 1: at = role.catalog[random.bounded(role.catalog.size())]; break;
            case 2: at = role.rowHeaders[random.bounded(role.rowHeaders.size())]; break;
            case 3: at = used[v][random.bounded(used[v].size())]; break;
            default: at = random.bounded(mutated.size());
            }
            const char to = char(mutated[at] ^ char(1 + random.bounded(255)));
            switch (roleOf(role, at, originals[v][at], to)) {
            case Role::Value: valuesMayDiffer = true; break;
            case Role::Name: namesMayDiffer = true; break;
            case Role::Type: typesMayDiffer = valuesMayDiffer = true; break;
            case Role::Structure:
            case Role::Mask: break;
            }
            changes << QStringLiteral("%1:%2>%3").arg(at).arg(uchar(mutated[at]), 2, 16).arg(uchar(to), 2, 16);
            mutated[at] = to;
        }
        if (random.bounded(8) == 0) {
            mutated.truncate(random.bounded(mutated.size()));
            changes << QStringLiteral("cut at %1").arg(mutated.size());
        }
        const AccessReadResult r = readFile(mutated);
        const QString label =
            QStringLiteral("Jet %1 copy %2 (%3): %4").arg(v ? 4 : 3).arg(copy).arg(changes.join(u' '), r.detail);
        if (!r.ok()) {
            ++failed;
            QVERIFY2(r.failure != AccessReadFailure::Stopped, qPrintable(label));
            QVERIFY(!r.detail.isEmpty());
            QVERIFY(r.table.rows.isEmpty());
            continue;
        }
        QCOMPARE(r.table.columns.size(), intact[v].columns.size());
        QCOMPARE(r.table.rows.size(), intact[v].rows.size());
        for (qsizetype c = 0; c < r.table.columns.size(); ++c) {
            if (!namesMayDiffer)
                QVERIFY2(r.table.columns[c].name == intact[v].columns[c].name, qPrintable(label));
            if (!typesMayDiffer)
                QVERIFY2(r.table.columns[c].type == intact[v].columns[c].type, qPrintable(label));
        }
        if (!valuesMayDiffer) {
            ++exact;
            QVERIFY2(r.table.rows == intact[v].rows, qPrintable(label));
        }
    }
    QVERIFY(exact > 0);
    QVERIFY(failed > 0);
    const QStringList reports = QDir(dir.path()).entryList({QStringLiteral("sanitizer*")}, QDir::Files);
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char(' '))));
}

QTEST_GUILESS_MAIN(TestAccessReader)
#include "tst_accessreader.moc"
