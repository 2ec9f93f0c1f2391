/*
 * Checks the databases the program ships, as TestDatabases provides them: the code table's
 * contents, that the upgrade list in the work database covers each field of the data database, the
 * stamped settings row, and that ShippedDatabases::createMissing creates only absent files.
 */
#include "schema/ShippedDatabases.h"
#include "tests/support/TestData.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestShipped : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codeTableHas99RowsPerKind();
    void upgradeListMatchesEveryDataField();
    void settingsRowIsStampedAndHintsEmpty();
    void existingFileIsNeverTouched();
};

void TestShipped::codeTableHas99RowsPerKind()
{
    // One result row per kind: count(sname) skips Nulls, so 0 means every name is empty, and codes
    // are texts, so min and max compare as strings and give '01' and '99'.
    TestDatabases db;
    QVector<QVariantList> counts;
    QVERIFY(db.data
                .eachRow(QStringLiteral("select kcode, count(*), min(code), max(code), count(sname) from コードマスタ "
                                        "group by kcode order by kcode"),
                         {},
                         [&counts](const DbRow& q) {
                             counts.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
                             return true;
                         })
                .ok);
    QStringList kinds;
    for (const QVariantList& q : std::as_const(counts)) {
        kinds << q.at(0).toString();
        QCOMPARE(q.at(1).toInt(), 99);
        QCOMPARE(q.at(2).toString(), QStringLiteral("01"));
        QCOMPARE(q.at(3).toString(), QStringLiteral("99"));
        QCOMPARE(q.at(4).toInt(), 0);
    }
    // Each of these eleven kinds must exist; a kind beyond them would not fail this loop.
    for (const char* kind : {"品種", "規格", "単位", "顧客区分", "商品区分", "納期", "受渡場所", "有効期限",
                             "支払条件", "敬称", "備考"})
        QVERIFY2(kinds.contains(QString::fromUtf8(kind)), kind);
}

void TestShipped::upgradeListMatchesEveryDataField()
{
    TestDatabases db;
    int fields = 0;
    // Every field of every data table must appear exactly once in テーブル更新情報 of the work database.
    for (const QString& table :
         columnValues(db.data, QStringLiteral("select name from main.sqlite_master where type = 'table' order by name"))) {
        for (const QString& field : readValue(db.data.columns(table))) {
            ++fields;
            QCOMPARE(scalarOf(db.work, QStringLiteral("select count(*) from テーブル更新情報 "
                                                   "where テーブル名 = ? and フィールド名 = ?"),
                                    {table, field})
                         .toInt(),
                     1);
        }
    }
    // This guards the loops against passing with no tables, and the total count then shows the
    // upgrade list holds no rows beyond these fields.
    QVERIFY(fields > 50);
    QCOMPARE(scalarOf(db.work, QStringLiteral("select count(*) from テーブル更新情報")).toInt(), fields);
    QCOMPARE(scalarOf(db.work, QStringLiteral("select 型 || '/' || 長さ from テーブル更新情報 "
                                           "where テーブル名 = '自社情報' and フィールド名 = 'Version'"))
                 .toString(),
             QStringLiteral("10/50"));
}

void TestShipped::settingsRowIsStampedAndHintsEmpty()
{
    TestDatabases db;
    QCOMPARE(scalarOf(db.data, QStringLiteral("select count(*) from 自社情報")).toInt(), 1);
    QCOMPARE(scalarOf(db.data, QStringLiteral("select Version || ' ' || LastUpdate from 自社情報")).toString(),
             QStringLiteral("1.12 2005/11/04"));
    // The shipped settings row has 税計算 Null.
    QVERIFY(scalarOf(db.data, QStringLiteral("select 税計算 from 自社情報")).isNull());
    QCOMPARE(scalarOf(db.data, QStringLiteral("select count(*) from ClHint")).toInt(), 0);
}

void TestShipped::existingFileIsNeverTouched()
{
    QTemporaryDir dir;
    // The data file exists before the call; createMissing must report only the work file as
    // created and leave these bytes as they were written.
    const QString data = dir.filePath(QStringLiteral("OvreltaData2K.mdb"));
    {
        QFile f(data);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("a user's data, whatever it holds");
    }
    QStringList created;
    QVERIFY(ShippedDatabases::createMissing(dir.path(), &created).ok);
    QCOMPARE(created, QStringList{dir.filePath(QStringLiteral("OvreltaWork2K.mdb"))});
    QFile f(data);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("a user's data, whatever it holds"));

    created.clear();
    // With both files present, a second call creates nothing.
    QVERIFY(ShippedDatabases::createMissing(dir.path(), &created).ok);
    QVERIFY(created.isEmpty());
}

QTEST_GUILESS_MAIN(TestShipped)
#include "tst_shipped.moc"
