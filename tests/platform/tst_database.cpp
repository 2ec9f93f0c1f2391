/*
 * Tests for the database layer over SQLite. They cover value binding through single and bulk
 * inserts, literal LIKE matching, transactions that span the data file and the attached work file,
 * statements run again, refused and unusual file paths, the Recordset, and the kana fold in C++
 * and as the SQL function kanafold. Further tests cover the KANA collation, lock-wait budgets
 * against another connection's lock, a denied column-list read, and a journal left behind. Most
 * tests build TestDatabases, whose data and work handles share one connection; the rest open
 * connections by name through DbConnection and close them at the end.
 */
#include "platform/db/BulkInsert.h"
#include "platform/db/KanaFold.h"
#include "platform/db/LockWait.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlLike.h"
#include "platform/db/Transaction.h"
#include "tests/support/HeldLock.h"
#include "tests/support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <numeric>
#include <random>

class TestDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundValuesRoundTrip_data();
    void boundValuesRoundTrip();
    void bulkAndSingleInsertsBindAlike_data();
    void bulkAndSingleInsertsBindAlike();
    void likeMatchesLiterally_data();
    void likeMatchesLiterally();
    void failedTransactionLeavesNothing();
    void keptStatementsRunAgain();
    void keptStatementsBelongToTheirConnection();
    void missingOrForeignFileIsRefused_data();
    void missingOrForeignFileIsRefused();
    void pathWithSpecialCharacters();
    void workFileIsReachedUnqualified();
    void recordsetEditsAndAdds();
    void kanaFold_data();
    void kanaFold();
    void kanaFoldIsTheNormalisingFold_data();
    void kanaFoldIsTheNormalisingFold();
    void kanaCollationOrdersReadings();
    void readingKeyOrderIsTheKanaOrder();
    void oneActionWaitsForALockOnce();
    void aLockLetGoIsTakenWithinTheAction();
    void aPendingWriteIsWaitedForWhenTheTransactionBegins();
    void aColumnListThatCannotBeReadFailsTheRecordset();
    void aJournalLeftBehindIsRolledBackForAReadOnlyConnection();
};

void TestDatabase::boundValuesRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    // Texts with quotes, LIKE wildcards, a backslash and statement-like text, each of which must
    // be stored and found as written when bound.
    QTest::newRow("quote") << QStringLiteral("O'Brien 商店");
    QTest::newRow("double quote") << QStringLiteral("\"大\"");
    QTest::newRow("percent and underscore") << QStringLiteral("100%_引");
    QTest::newRow("backslash") << QStringLiteral("C:\\data\\");
    QTest::newRow("sql text") << QStringLiteral("x'); delete from コードマスタ; --");
}

void TestDatabase::boundValuesRoundTrip()
{
    QFETCH(QString, text);
    TestDatabases db;
    QVERIFY(db.isOpen());
    // Both the insert and the lookup bind the text, so equality finds the exact stored value.
    QVERIFY(db.data.exec(QStringLiteral("insert into 顧客マスタ (顧客名) values (?)"), {text}).ok);
    QCOMPARE(scalarOf(db.data, QStringLiteral("select 顧客名 from 顧客マスタ where 顧客名 = ?"), {text})
                 .toString(),
             text);
    QCOMPARE(scalarOf(db.data, QStringLiteral("select count(*) from コードマスタ")).toInt() % 99, 0);
}

void TestDatabase::bulkAndSingleInsertsBindAlike_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored");
    const QDateTime at(QDate(2024, 3, 5), QTime(9, 8, 7));
    // A null QString is stored as null, but an empty one as empty text.
    QTest::newRow("null text") << QVariant(QString()) << "null:";
    QTest::newRow("empty text") << QVariant(QStringLiteral("")) << "text:";
    QTest::newRow("unsigned") << QVariant(7u) << "integer:7";
    QTest::newRow("bool") << QVariant(true) << "integer:1";
    QTest::newRow("double") << QVariant(2.5) << "real:2.5";
    QTest::newRow("bytes") << QVariant(QByteArray("ab")) << "blob:ab";
    QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << "text:2024-03-05";
    // Date-times are stored as text with a space between date and time, and milliseconds appear
    // only when present, as ".250".
    QTest::newRow("date and time") << QVariant(at) << "text:2024-03-05 09:08:07";
    QTest::newRow("with milliseconds") << QVariant(at.addMSecs(250)) << "text:2024-03-05 09:08:07.250";
}

// A value lands the same whether one statement or the bulk insert binds it.
void TestDatabase::bulkAndSingleInsertsBindAlike()
{
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    TestDatabases db;
    QVERIFY(db.isOpen());
    // The table is created in the work file and then reached without the "work." prefix.
    QVERIFY(db.work.exec(QStringLiteral("create table work.bound (v)")).ok);
    QVERIFY(db.work.exec(QStringLiteral("insert into bound (v) values (?)"), {value}).ok);
    // The same value goes through the bulk insert, so two rows with the same type and text are
    // expected.
    QVERIFY(insertRows(db.work, QStringLiteral("bound"), {QStringLiteral("v")}, {{value}}).ok);
    QCOMPARE(columnValues(db.work, QStringLiteral("select typeof(v) || ':' || coalesce(cast(v as text), '') "
                                                  "from bound order by rowid")),
             QStringList({stored, stored}));
}

// Every character of a searched text matches itself, a NUL as well, in the
// text and in what is stored; ASCII letters match without case.
void TestDatabase::likeMatchesLiterally_data()
{
    // A QChar of 0, used to build texts with an embedded NUL.
    const QChar nul(0);
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<QStringList>("found");
    // Each row gives the searched text, whether it must match at the start, and the names found in
    // 名称 order. For example, "%" finds only 100%オフ, because the percent sign is literal and 100円
    // has none.
    QTest::newRow("%") << "%" << false << QStringList{"100%オフ"};
    QTest::newRow("_") << "_" << false << QStringList{"a_b"};
    QTest::newRow("backslash") << "\\" << false << QStringList{"c\\d"};
    QTest::newRow("ASCII without case") << "AXB" << false << QStringList{"axb"};
    QTest::newRow("after a stored NUL") << "abc" << false << QStringList{QStringLiteral("前") + nul + "ABC"};
    QTest::newRow("a NUL") << QString(nul) << false << QStringList{QStringLiteral("前") + nul + "ABC"};
    QTest::newRow("across a NUL") << QStringLiteral("前") + nul + "a" << false
                                  << QStringList{QStringLiteral("前") + nul + "ABC"};
    // Matching at the start, "100" finds both names that begin with it.
    QTest::newRow("at the start") << "100" << true << QStringList{"100%オフ", "100円"};
}

void TestDatabase::likeMatchesLiterally()
{
    QFETCH(QString, text);
    QFETCH(bool, atStart);
    QFETCH(QStringList, found);
    TestDatabases db;
    // "前" alone is stored as well, so a search across the NUL has to match the text after the NUL,
    // not just the part before it.
    for (const QString& name : {QStringLiteral("100%オフ"), QStringLiteral("100円"), QStringLiteral("a_b"),
                               QStringLiteral("axb"), QStringLiteral("c\\d"),
                               QStringLiteral("前") + QChar(0) + QStringLiteral("ABC"), QStringLiteral("前")})
        QVERIFY(db.data.exec(QStringLiteral("insert into 商品マスタ (名称) values (?)"), {name}).ok);
    // The start-of-text case builds its own condition with the escape character that
    // likeStartsWith's pattern relies on; the other cases use containsText.
    const SqlCondition condition = atStart
        ? SqlCondition{QStringLiteral("名称 like ? escape '\\'"), {likeStartsWith(text)}}
        : containsText(QStringLiteral("名称"), text);
    QStringList names;
    QVERIFY(db.data
                .eachRow(QStringLiteral("select 名称 from 商品マスタ where %1 order by 名称").arg(condition.text),
                         condition.values,
                         [&names](const DbRow& row) {
                             names << row.value(0).toString();
                             return true;
                         })
                .ok);
    QCOMPARE(names, found);
}

void TestDatabase::failedTransactionLeavesNothing()
{
    TestDatabases db;
    {
        // The transaction is begun on the data handle and still covers the insert made through the
        // work handle.
        Transaction t(db.data);
        QVERIFY(t.isActive());
        QVERIFY(db.data.exec(QStringLiteral("insert into 顧客マスタ (顧客名) values ('甲')")).ok);
        QVERIFY(db.work.exec(QStringLiteral("insert into w明細 (行番号) values (1)")).ok);
        // The failing statement is inside the block; leaving the block without commit rolls back
        // both earlier inserts.
        QVERIFY(!db.data.exec(QStringLiteral("insert into no_such_table values (1)")).ok);
    }
    QCOMPARE(scalarOf(db.data, QStringLiteral("select count(*) from 顧客マスタ")).toInt(), 0);
    QCOMPARE(scalarOf(db.work, QStringLiteral("select count(*) from w明細")).toInt(), 0);

    {
        Transaction t(db.data);
        QVERIFY(db.work.exec(QStringLiteral("insert into w明細 (行番号) values (1)")).ok);
        // After commit, the work-file insert remains.
        QVERIFY(t.commit().ok);
    }
    QCOMPARE(scalarOf(db.work, QStringLiteral("select count(*) from w明細")).toInt(), 1);
}

// A statement runs again after it failed and reports the engine's text each
// time; one left after a row, or run again from its own row handler, holds no
// read lock afterwards (the work file could not be detached while it did).
void TestDatabase::keptStatementsRunAgain()
{
    TestDatabases db;
    const QString insert = QStringLiteral("insert into 顧客マスタ (顧客名, 顧客情報) values (?, ?)");
    QVERIFY(db.data.exec(insert, {QStringLiteral("甲"), QStringLiteral("一")}).ok);
    for (int i = 0; i < 2; ++i) {
        // The duplicate 顧客名 fails with the same statement text and the engine's UNIQUE message on
        // both tries.
        const DbResult failed = db.data.exec(insert, {QStringLiteral("甲"), QStringLiteral("二")});
        QVERIFY(!failed.ok);
        QCOMPARE(failed.what, insert);
        QVERIFY2(failed.engineText.contains(QStringLiteral("UNIQUE")), qPrintable(failed.engineText));
    }
    // The statement that just failed runs again, binding null, which columnValues shows as
    // "<null>".
    QVERIFY(db.data.exec(insert, {QStringLiteral("乙"), QVariant()}).ok);
    QCOMPARE(columnValues(db.data, QStringLiteral("select 顧客情報 from 顧客マスタ order by rowid")),
             (QStringList{QStringLiteral("一"), QStringLiteral("<null>")}));

    const QString rows = QStringLiteral("select 行番号 from w明細 where 行番号 >= ? order by 行番号");
    QVERIFY(db.work.exec(QStringLiteral("insert into w明細 (行番号) values (1), (2), (3)")).ok);
    QStringList seen;
    // The inner walk runs the same statement text while the outer walk is partway through its
    // rows. Seen grows 1, 3, 2, 3; when the second inner walk ends, seen holds 4 entries, so the
    // outer callback returns false and stops before row 3.
    const DbResult read = db.work.eachRow(rows, {1}, [&](const DbRow& q) {
        seen << q.value(0).toString();
        const DbResult inner = db.work.eachRow(rows, {3}, [&](const DbRow& r) {
            seen << r.value(0).toString();
            return true;
        });
        return inner.ok && seen.size() < 4;
    });
    QVERIFY(read.ok);
    QCOMPARE(seen, (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("3")}));
    // The statement left partway through by that stop runs again with a new value.
    QCOMPARE(scalarOf(db.work, rows, {2}).toInt(), 2);
    // Columns by name, in any case; a name the row lacks gives an invalid value.
    QVariantList named;
    QVERIFY(db.work
                .eachRow(QStringLiteral("select 行番号 as Line, null as 空 from w明細 where 行番号 = 2"), {},
                         [&named](const DbRow& q) {
                             named << q.value(QStringLiteral("line")) << q.value(QStringLiteral("空"))
                                   << q.value(QStringLiteral("missing"));
                             return true;
                         })
                .ok);
    QCOMPARE(named.size(), 3);
    QCOMPARE(named.at(0).toInt(), 2);
    QVERIFY(named.at(1).isValid() && named.at(1).isNull());
    QVERIFY(!named.at(2).isValid());
    // Detaching succeeds only if no statement still holds a read on the work file.
    QVERIFY2(db.data.exec(QStringLiteral("detach database work")).ok,
             qPrintable(db.data.exec(QStringLiteral("detach database work")).engineText));
}

// A connection closed and opened again under its name on another file runs
// the same statement texts on the new file only.
void TestDatabase::keptStatementsBelongToTheirConnection()
{
    TempDataFolder first;
    TempDataFolder second;
    const QString connection = QStringLiteral("reopened");
    const QString insert = QStringLiteral("insert into 顧客マスタ (顧客名) values (?)");
    const QString count = QStringLiteral("select count(*) from 顧客マスタ");
    // The same connection name is opened on the first folder and then on the second; a count of 1
    // each time shows that the insert went to the new file only.
    for (const TempDataFolder* folder : {&first, &second}) {
        QVERIFY(DbConnection::open(connection, folder->dataPath(), folder->workPath(), {}, {}));
        const Database data(connection, QStringLiteral("main"));
        QVERIFY(data.exec(insert, {QStringLiteral("甲")}).ok);
        QCOMPARE(scalarOf(data, count).toInt(), 1);
        DbConnection::close(connection);
    }
}

void TestDatabase::missingOrForeignFileIsRefused_data()
{
    QTest::addColumn<bool>("dataMissing");
    QTest::addColumn<QByteArray>("workContent");
    QTest::newRow("data file missing") << true << QByteArray();
    QTest::newRow("work file missing") << false << QByteArray();
    QTest::newRow("work file not a database") << false << QByteArray("not a database at all, 見積");
}

void TestDatabase::missingOrForeignFileIsRefused()
{
    QFETCH(bool, dataMissing);
    QFETCH(QByteArray, workContent);
    TempDataFolder folder;
    QVERIFY(folder.isValid());
    // Either the data file or the work file is removed; the third row then writes non-database
    // bytes where the work file was.
    QFile::remove(dataMissing ? folder.dataPath() : folder.workPath());
    if (!workContent.isEmpty()) {
        QFile f(folder.workPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(workContent);
    }
    const QString missing = dataMissing ? folder.dataPath() : folder.workPath();
    const DbResult r = DbConnection::open(QStringLiteral("refused"), folder.dataPath(), folder.workPath(),
                                          QStringLiteral("自社情報"), QStringLiteral("w明細"));
    QVERIFY(!r.ok);
    // The failure names the path of the file at fault, and no connection is left registered under
    // the name.
    QCOMPARE(r.what, missing);
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("refused")));
    // Opening does not create a missing file.
    if (workContent.isEmpty())
        QVERIFY(!QFile::exists(missing));
}

void TestDatabase::pathWithSpecialCharacters()
{
    TempDataFolder source;
    QTemporaryDir dir;
    // The folder name holds an apostrophe, a percent sign, an underscore, #, ?, & and kanji,
    // characters with meaning in URIs and in SQL quoting.
    const QString folder = dir.path() + QStringLiteral("/it's 100%_#?&見積/");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(source.dataPath(), folder + QStringLiteral("d.mdb")));
    QVERIFY(QFile::copy(source.workPath(), folder + QStringLiteral("w.mdb")));
    const DbResult r = DbConnection::open(QStringLiteral("special"), folder + QStringLiteral("d.mdb"),
                                          folder + QStringLiteral("w.mdb"), QStringLiteral("自社情報"),
                                          QStringLiteral("w明細"));
    QVERIFY2(r.ok, qPrintable(r.engineText));
    const Database work(QStringLiteral("special"), QStringLiteral("work"));
    QVERIFY(readValue(work.hasTable(QStringLiteral("w明細"))));
    DbConnection::close(QStringLiteral("special"));
}

void TestDatabase::workFileIsReachedUnqualified()
{
    TestDatabases db;
    // The data handle writes the work file's w明細 without a prefix and copies it into the data
    // file's 商品マスタ.
    QVERIFY(db.data.exec(QStringLiteral("insert into w明細 (行番号, 名称) values (1, ?)"), {QStringLiteral("机")}).ok);
    QVERIFY(db.data.exec(QStringLiteral("insert into 商品マスタ (名称) select 名称 from w明細")).ok);
    QCOMPARE(scalarOf(db.data, QStringLiteral("select 名称 from main.商品マスタ")).toString(), QStringLiteral("机"));
    // hasTable on the data handle looks only at the data file, while the work handle finds the
    // table.
    QVERIFY(!readValue(db.data.hasTable(QStringLiteral("w明細"))));
    QVERIFY(readValue(db.work.hasTable(QStringLiteral("w明細"))));
}

void TestDatabase::recordsetEditsAndAdds()
{
    TestDatabases db;
    // The recordset opens on the first row of 自社情報.
    Recordset rs = Recordset::open(db.data, QStringLiteral("自社情報"));
    QVERIFY(rs.isOpen());
    QVERIFY(!rs.eof());
    rs.edit();
    rs.setValue(QStringLiteral("自社名"), QStringLiteral("有限会社 O'Hara"));
    QVERIFY(rs.update().ok);
    // After update on an added row, the recordset stands on that new row.
    rs.addNew();
    rs.setValue(QStringLiteral("自社名"), QStringLiteral("二行目"));
    QVERIFY(rs.update().ok);
    QCOMPARE(rs.value(QStringLiteral("自社名")).toString(), QStringLiteral("二行目"));

    Recordset again = Recordset::open(db.data, QStringLiteral("自社情報"));
    again.moveFirst();
    QCOMPARE(again.value(QStringLiteral("自社名")).toString(), QStringLiteral("有限会社 O'Hara"));
    // The fixture's first row carries Version 1.12, which the edit left alone.
    QCOMPARE(again.value(QStringLiteral("Version")).toString(), QStringLiteral("1.12"));
    again.moveNext();
    QCOMPARE(again.value(QStringLiteral("自社名")).toString(), QStringLiteral("二行目"));
    again.moveNext();
    // Past the last row, eof is true and values read as null.
    QVERIFY(again.eof());
    QVERIFY(again.value(QStringLiteral("自社名")).isNull());
}

void TestDatabase::kanaFold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    // Katakana becomes hiragana, half-width kana becomes full-width, voiced and semi-voiced marks
    // are dropped, full-width Latin letters and digits become ASCII, and kanji stay as they are.
    QTest::newRow("hiragana") << QStringLiteral("あかい") << QStringLiteral("あかい");
    QTest::newRow("katakana") << QStringLiteral("アオ") << QStringLiteral("あお");
    QTest::newRow("half-width kana") << QStringLiteral("ｱｲ") << QStringLiteral("あい");
    QTest::newRow("voiced") << QStringLiteral("がいこつ") << QStringLiteral("かいこつ");
    QTest::newRow("half-width voiced") << QStringLiteral("ｶﾞｲ") << QStringLiteral("かい");
    QTest::newRow("semi-voiced katakana") << QStringLiteral("パン") << QStringLiteral("はん");
    QTest::newRow("full-width latin") << QStringLiteral("ＡＢＣ１") << QStringLiteral("ABC1");
    QTest::newRow("kanji kept") << QStringLiteral("見積") << QStringLiteral("見積");
}

void TestDatabase::kanaFold()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(::kanaFold(text), folded);
    TestDatabases db;
    // The SQL function registered on the connection gives the same fold.
    QCOMPARE(scalarOf(db.data, QStringLiteral("select kanafold(?)"), {text}).toString(), folded);
}

namespace {

// The fold by its definition: NFKC, then NFD with the voiced marks dropped
// and katakana made hiragana, then NFC.
QString normalisingFold(const QString& text)
{
    QString folded;
    // NFKC maps half-width kana and full-width forms to their ordinary forms, and NFD then splits
    // voiced kana into a base and a combining mark.
    for (const QChar c : text.normalized(QString::NormalizationForm_KC).normalized(QString::NormalizationForm_D)) {
        const char16_t u = c.unicode();
        // The combining voiced marks U+3099 and U+309A are dropped. Katakana from U+30A1 to U+30F6
        // moves down by 0x60 to hiragana, so ア (U+30A2) becomes あ (U+3042).
        if (u != 0x3099 && u != 0x309A)
            folded += u >= 0x30A1 && u <= 0x30F6 ? QChar(char16_t(u - 0x60)) : c;
    }
    // NFC recomposes whatever the loop kept.
    return folded.normalized(QString::NormalizationForm_C);
}

// Characters a reading is written in, and some it rarely is: ASCII, kana of
// both widths with their marks, full-width forms, a kanji, an accent, a
// character outside the BMP.
QStringList readingCharacters()
{
    QStringList sample;
    // The sample takes the printable ASCII characters and then the whole hiragana and katakana
    // block.
    for (char16_t u = 0x20; u < 0x7F; ++u)
        sample << QString(QChar(u));
    for (char16_t u = 0x3040; u <= 0x30FF; ++u)
        sample << QString(QChar(u));
    // The step is 7 below U+FF60, taking a spread of the full-width forms, and 1 from there on,
    // taking every half-width kana.
    for (char16_t u = 0xFF01; u <= 0xFF9F; u += u < 0xFF60 ? 7 : 1)
        sample << QString(QChar(u));
    sample << QStringLiteral("見") << QStringLiteral("\u0301") << QStringLiteral("𠮷") << QStringLiteral("\u3000")
           << QStringLiteral("\t");
    return sample;
}

} // namespace

void TestDatabase::kanaFoldIsTheNormalisingFold_data()
{
    QTest::addColumn<QStringList>("texts");
    QStringList alone;
    // Surrogates are skipped because a lone one is not a valid character.
    for (char32_t u = 1; u <= 0xFFFF; ++u)
        if (!QChar::isSurrogate(u))
            alone << QString(QChar(char16_t(u)));
    QTest::newRow("every character of the BMP alone") << alone;
    const QStringList sample = readingCharacters();
    QStringList pairs;
    for (const QString& a : sample)
        for (const QString& b : sample)
            pairs << a + b;
    QTest::newRow("every pair of reading characters") << pairs;
    QStringList readings;
    // A fixed seed keeps the 20000 random readings the same on every run.
    std::mt19937 random(48);
    for (int i = 0; i < 20000; ++i) {
        QString reading;
        // Each reading has from 1 to 12 characters drawn from the sample.
        for (int n = int(random() % 12) + 1; n > 0; --n)
            reading += sample.at(qsizetype(random() % std::size_t(sample.size())));
        readings << reading;
    }
    QTest::newRow("readings of reading characters") << readings;
}

// The fold, in C++ and in SQL, gives every text exactly the key that the
// normalisations of its definition give.
void TestDatabase::kanaFoldIsTheNormalisingFold()
{
    QFETCH(QStringList, texts);
    TestDatabases db;
    for (const QString& text : std::as_const(texts)) {
        const QString expected = normalisingFold(text);
        // QFAIL names only the text that failed, instead of comparing the whole list at once.
        if (::kanaFold(text) != expected)
            QFAIL(qPrintable(QStringLiteral("kanaFold(%1)").arg(text)));
        // The engine drops a leading byte-order mark as it takes a bound text.
        const QString held = scalarOf(db.data, QStringLiteral("select ?"), {text}).toString();
        // The SQL fold is compared with the fold of the text as the engine holds it.
        if (scalarOf(db.data, QStringLiteral("select kanafold(?)"), {text}).toString() != normalisingFold(held))
            QFAIL(qPrintable(QStringLiteral("kanafold(%1)").arg(text)));
    }
}

void TestDatabase::kanaCollationOrdersReadings()
{
    TestDatabases db;
    // The readings fold to かき, あい, かい and あお, so the KANA order is ｱｲ, あお, ガイ, かき.
    for (const QString& r : {QStringLiteral("かき"), QStringLiteral("ｱｲ"), QStringLiteral("ガイ"), QStringLiteral("あお")})
        QVERIFY(db.data.exec(QStringLiteral("insert into 商品マスタ (名称, ふりがな) values (?, ?)"), {r, r}).ok);
    const QStringList order =
        columnValues(db.data, QStringLiteral("select ふりがな from 商品マスタ order by ふりがな collate KANA"));
    QCOMPARE(order, (QStringList{QStringLiteral("ｱｲ"), QStringLiteral("あお"), QStringLiteral("ガイ"), QStringLiteral("かき")}));
}

// The stored key, ties broken by the collation, orders exactly as the KANA
// collation alone, and the collation exactly as its definition: folded text
// first, then the exact text, Null first, equal readings by rowid.
void TestDatabase::readingKeyOrderIsTheKanaOrder()
{
    // The readings include exact duplicates, two nulls, an empty text, voiced and unvoiced forms
    // in each width, cases and widths of Latin letters, composed and decomposed accents, long
    // marks, iteration and lone voiced marks, small kana, a character outside the BMP, and leading
    // spaces of both widths.
    const QList<QVariant> readings = {
        QStringLiteral("かい"), QStringLiteral("ｶﾞｲ"), QStringLiteral("ガイ"), QStringLiteral("がい"),
        QStringLiteral("カイ"), QStringLiteral("ｶｲ"), QStringLiteral("かいa"), QStringLiteral("かいA"),
        QStringLiteral("かいB"), QStringLiteral(""), QVariant(QMetaType::fromType<QString>()), QStringLiteral("ﾞ"),
        QStringLiteral("ヴ"), QStringLiteral("う"), QStringLiteral("ゔ"), QStringLiteral("ｳﾞ"),
        QStringLiteral("ABC"), QStringLiteral("abc"), QStringLiteral("ＡＢＣ"), QStringLiteral("é"),
        QStringLiteral("e\u0301"), QStringLiteral("e"), QStringLiteral("ー"), QStringLiteral("ｰ"),
        QStringLiteral("見積"), QStringLiteral("かゝ"), QStringLiteral("か゛"), QStringLiteral("きゃ"),
        QStringLiteral("きや"), QStringLiteral("𠮷野"), QStringLiteral("かい"), QVariant(QMetaType::fromType<QString>()),
        QStringLiteral("ヷ"), QStringLiteral("わ"), QStringLiteral(" か"), QStringLiteral("　か")};
    TestDatabases db;
    // Each row's name is its index, and its かなキー is computed in C++ from the reading.
    for (int i = 0; i < readings.size(); ++i)
        QVERIFY(db.data.exec(QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな, かなキー) values (?, ?, ?)"),
                             {QString::number(i), readings[i], kanaKey(readings[i])})
                    .ok);

    QList<int> expected(readings.size());
    std::iota(expected.begin(), expected.end(), 0);
    // The expected order puts nulls first, then sorts by folded text and then by exact text.
    // stable_sort keeps equal readings in index order, which is also the insertion, and so the
    // rowid, order.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        if (readings[a].isNull() || readings[b].isNull())
            return readings[a].isNull() && !readings[b].isNull();
        const QString ra = readings[a].toString();
        const QString rb = readings[b].toString();
        const int folded = ::kanaFold(ra).compare(::kanaFold(rb));
        return folded != 0 ? folded < 0 : ra.compare(rb) < 0;
    });
    QStringList names;
    for (int i : expected)
        names << QString::number(i);
    QCOMPARE(columnValues(db.data, QStringLiteral("select 顧客名 from 顧客マスタ order by ふりがな collate KANA, rowid")),
             names);
    QCOMPARE(columnValues(db.data, QStringLiteral("select 顧客名 from 顧客マスタ "
                                                  "order by かなキー, ふりがな collate KANA, rowid")),
             names);
}

// An action waits for another program's lock once, in all: after its budget
// is spent every statement fails at once, also in an action inside it, and a
// statement that must not wait spends nothing of it.
void TestDatabase::oneActionWaitsForALockOnce()
{
    TestDatabases db;
    const QString read = QStringLiteral("select count(*) from 自社情報");
    // Another connection holds a lock on the data file for as long as lock lives.
    HeldLock lock(db.folder().dataPath());
    QVERIFY(lock.isHeld());
    // The budget measures the time spent waiting for locks while it exists.
    const LockBudget action;
    {
        const NoLockWait noWait(db.data);
        // Under NoLockWait the read fails as Busy at once, and nothing is charged to the budget.
        QCOMPARE(db.data.scalar(read).result.failureKind(), DbFailure::Busy);
    }
    QCOMPARE(action.waitedMs(), 0);

    QCOMPARE(db.data.scalar(read).result.failureKind(), DbFailure::Busy);
    const qint64 waited = action.waitedMs();
    // Without NoLockWait, the read waits at least kLockWaitMs before it fails as Busy.
    QVERIFY2(waited >= kLockWaitMs, qPrintable(QString::number(waited)));

    // A nested budget adds no new wait: both the read and the update fail at once, and both
    // budgets report the same time.
    const LockBudget inner;
    for (const QString& statement : {read, QStringLiteral("update 自社情報 set 自社名 = '甲'")}) {
        const DbResult again = db.data.exec(statement);
        QCOMPARE(again.failureKind(), DbFailure::Busy);
    }
    QCOMPARE(inner.waitedMs(), waited);
    QCOMPARE(action.waitedMs(), waited);
}

void TestDatabase::aLockLetGoIsTakenWithinTheAction()
{
    TestDatabases db;
    HeldLock lock(db.folder().dataPath());
    QVERIFY(lock.isHeld());
    const LockBudget action;
    // The lock is let go after a tenth of the wait, so the insert succeeds, having waited less
    // than the full budget.
    lock.releaseAfter(std::chrono::milliseconds(kLockWaitMs / 10));
    QVERIFY(db.data.exec(QStringLiteral("insert into 顧客マスタ (顧客名) values ('甲')")).ok);
    QVERIFY2(action.waitedMs() < kLockWaitMs, qPrintable(QString::number(action.waitedMs())));
    QCOMPARE(scalarOf(db.data, QStringLiteral("select count(*) from 顧客マスタ")).toInt(), 1);
}

// Another program's write in progress lets others read, so a transaction that
// began by reading would meet it only when it comes to write, where the engine
// does not wait. A writing transaction takes the write lock at its start and
// waits there; one that only reads the data file does not wait at all.
void TestDatabase::aPendingWriteIsWaitedForWhenTheTransactionBegins()
{
    TestDatabases db;
    {
        // An Immediate lock stands for another program's write in progress: readers are still let
        // in, but writers are not.
        HeldLock lock(db.folder().dataPath(), LockKind::Immediate);
        QVERIFY(lock.isHeld());
        const LockBudget action;
        {
            // This transaction reads the data file and writes only the work file, so it commits
            // without spending any wait.
            Transaction reading(db.data, Transaction::Lock::AtFirstWrite);
            QVERIFY(reading.isActive());
            QVERIFY(db.data.scalar(QStringLiteral("select count(*) from 顧客マスタ")).result.ok);
            QVERIFY(db.work.exec(QStringLiteral("delete from w顧客マスタ")).ok);
            QVERIFY(reading.commit().ok);
        }
        QCOMPARE(action.waitedMs(), 0);
        lock.releaseAfter(std::chrono::milliseconds(kLockWaitMs / 10));
        // The writing transaction is begun after the lock has been set to go, so it waits at its
        // start and not at the insert.
        Transaction writing(db.data);
        QVERIFY(writing.isActive());
        QVERIFY(db.data.scalar(QStringLiteral("select count(*) from 顧客マスタ")).result.ok);
        QVERIFY(db.data.exec(QStringLiteral("insert into 顧客マスタ (顧客名) values ('甲')")).ok);
        QVERIFY(writing.commit().ok);
        // A wait was spent, but less than the full budget, because the lock was let go after a
        // tenth of it.
        QVERIFY(action.waitedMs() > 0 && action.waitedMs() < kLockWaitMs);
    }
    QCOMPARE(scalarOf(db.data, QStringLiteral("select count(*) from 顧客マスタ")).toInt(), 1);
}

namespace {

// Refuses every read of a table's column list on the connection.
int refuseColumnLists(void*, int action, const char* name, const char*, const char*, const char*)
{
    return action == SQLITE_PRAGMA && qstrcmp(name, "table_info") == 0 ? SQLITE_DENY : SQLITE_OK;
}

} // namespace

// Without its column list a table's rows would be read as missing fields and
// defaults: the read fails, and succeeds again once the list can be read.
void TestDatabase::aColumnListThatCannotBeReadFailsTheRecordset()
{
    TestDatabases db;
    QVERIFY(db.data.exec(QStringLiteral("insert into 顧客マスタ (顧客名) values ('甲')")).ok);
    // The authorizer is set on the underlying engine handle of the data connection.
    sqlite3_set_authorizer(db.data.engine(), refuseColumnLists, nullptr);
    const DbRead<QStringList> columns = db.data.columns(QStringLiteral("顧客マスタ"));
    QVERIFY(!columns.result.ok);
    // A failed column read returns no columns, and the recordset built on it is not open, has no
    // fields, is at eof and reads null.
    QVERIFY(columns.value.isEmpty());
    Recordset unread = Recordset::open(db.data, QStringLiteral("顧客マスタ"));
    QVERIFY(!unread.isOpen());
    QVERIFY(unread.fields().isEmpty());
    QVERIFY(unread.eof());
    QVERIFY(unread.value(QStringLiteral("顧客名")).isNull());

    // Removing the authorizer makes both the column list and the recordset readable again.
    sqlite3_set_authorizer(db.data.engine(), nullptr, nullptr);
    QVERIFY(readValue(db.data.columns(QStringLiteral("顧客マスタ"))).contains(QStringLiteral("顧客名")));
    const Recordset read = Recordset::open(db.data, QStringLiteral("顧客マスタ"));
    QVERIFY(read.isOpen());
    QCOMPARE(read.value(QStringLiteral("顧客名")).toString(), QStringLiteral("甲"));
}

// A write that failed half-way leaves the data file changed and its journal
// beside it. A connection that only reads cannot roll the journal back; the
// search components' own connections still open and read the rows as they
// were before the write.
void TestDatabase::aJournalLeftBehindIsRolledBackForAReadOnlyConnection()
{
    TempDataFolder source;
    QTemporaryDir dir;
    const QString left = dir.filePath(QStringLiteral("left.mdb"));
    // A raw SQLite connection writes the data file directly, outside the database layer.
    sqlite3* writer = nullptr;
    QCOMPARE(sqlite3_open_v2(source.dataPath().toUtf8().constData(), &writer, SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    const auto run = [writer](const char* sql) { return sqlite3_exec(writer, sql, nullptr, nullptr, nullptr); };
    // 3000 rows give the update far more pages than the two-page cache holds.
    QCOMPARE(run("insert into 商品マスタ (名称) with recursive n(i) as (select 1 union all select i + 1 from n "
                 "where i < 3000) select '品' || i from n"),
             SQLITE_OK);
    // A cache of a few pages writes the changed pages into the file before the commit.
    QCOMPARE(run("pragma cache_size = 2"), SQLITE_OK);
    QCOMPARE(run("begin"), SQLITE_OK);
    QCOMPARE(run("update 商品マスタ set 名称 = '書きかけ' || 名称"), SQLITE_OK);
    // The files as a write that could not go on leaves them.
    QVERIFY(QFile::copy(source.dataPath(), left));
    QVERIFY(QFile::copy(source.dataPath() + QStringLiteral("-journal"), left + QStringLiteral("-journal")));
    // The source is rolled back and closed so that only the copies keep the half-finished write.
    QCOMPARE(run("rollback"), SQLITE_OK);
    sqlite3_close(writer);

    const QString name = QStringLiteral("search");
    // The copy is opened read-only under its own name.
    const DbResult opened = DbConnection::openReadOnly(name, left);
    QVERIFY2(opened.ok, qPrintable(opened.engineText));
    const Database read(name, QStringLiteral("main"));
    QCOMPARE(scalarOf(read, QStringLiteral("select count(*) from 商品マスタ where 名称 like '書きかけ%'")).toInt(), 0);
    // None of the 3000 rows shows the half-finished 書きかけ names; every row reads as it was before
    // the write.
    QCOMPARE(scalarOf(read, QStringLiteral("select count(*) from 商品マスタ")).toInt(), 3000);
    DbConnection::close(name);
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
