/*
 * Tests the start-up field upgrade that CreateNewTable runs over the data file and the work file
 * of a fresh TestDatabases pair. Each case reshapes the pair with prepare(), calls the upgrade and
 * reads back declared types, rows, indexes and triggers through SQL. The cases check several
 * things: which stamps lead to a pass, the type each added field gets, and that an unreadable
 * listed type holds the stamp back. They also cover reading keys (かなキー) with their indexes and
 * triggers coming back on an older file, and the step name a failure puts in DbResult::what.
 * Several cases run the upgrade a second time and expect that run to succeed too.
 */
#include "tests/support/TestData.h"
#include "workspace/CreateNewTable.h"

#include <QTest>

// Each case prepares the stamp, the listed fields and the existing fields of a
// fresh pair of shipped files, runs the upgrade and checks what it left.
class TestFieldUpgrade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cases_data();
    void cases();
    // Each test function builds its own TestDatabases, so no case sees another case's changes.
    void stampedFileIsNotTouched();
    void unreadableTypeLeavesStampUnwritten();
    void readingKeysAndIndexesReachAnOlderFile_data();
    void readingKeysAndIndexesReachAnOlderFile();
    void aFileOfUnwrittenKeysIsKeyedWithItsIndexesRemade();
    void aFailureNamesItsStep_data();
    void aFailureNamesItsStep();
};

namespace {

// prepare() applies the members in a fixed order: settings row, stamp, dropped fields, listed
// fields, then the field list. This lets one case combine them. The aggregate initialisers in
// cases_data give the members by position in declaration order.
struct Setup
{
    QString version;           // "" = Null; "-" = no Version/LastUpdate fields at all
    bool emptySettings = false; // no row in 自社情報
    QStringList dropFields;    // "table.field" removed from the data file before the pass
    QStringList listFields;    // "table.field.type.size" added to テーブル更新情報
    bool noList = false;       // テーブル更新情報 dropped from the work file
};

// Data-file changes go to db.data and field-list changes go to db.work. A failing QVERIFY returns
// from this helper only, while the test is still marked as failed.
void prepare(const TestDatabases& db, const Setup& s)
{
    // With the only row gone, the Version update below changes no row. The pass must then add a
    // stamp row itself, and the empty-settings case expects exactly one row afterwards.
    if (s.emptySettings)
        QVERIFY(db.data.exec(QStringLiteral("delete from 自社情報")).ok);
    // '-' removes both stamp fields, giving a file with no stamp at all. The matching case expects
    // the pass to add both back as TEXT(50).
    if (s.version == QLatin1String("-")) {
        QVERIFY(db.data.exec(QStringLiteral("alter table 自社情報 drop column Version")).ok);
        QVERIFY(db.data.exec(QStringLiteral("alter table 自社情報 drop column LastUpdate")).ok);
    } else {
        // Both QString() and an empty string are written as a real Null, not as ''.
        QVERIFY(db.data.exec(QStringLiteral("update 自社情報 set Version = ?"),
                             {s.version.isEmpty() ? QVariant() : QVariant(s.version)})
                    .ok);
    }
    // Each "table.field" is split on '.'. Triggers on the table and indexes that use the field are
    // dropped first, because SQLite refuses to drop a column that other schema objects still refer
    // to.
    for (const QString& f : s.dropFields) {
        const QStringList p = f.split(QLatin1Char('.'));
        // An older file has none of the triggers on its masters.
        for (const QString& trigger : columnValues(db.data, QStringLiteral("select name from main.sqlite_master "
                                                                           "where type = 'trigger' and tbl_name = ?"),
                                                   {p[0]}))
            QVERIFY(db.data.exec(QStringLiteral("drop trigger main.") + quoteIdentifier(trigger)).ok);
        // Nor the indexes on fields it lacks.
        for (const QString& index :
             columnValues(db.data, QStringLiteral("select distinct m.name from main.sqlite_master m, pragma_index_info(m.name) i "
                                                  "where m.type = 'index' and m.tbl_name = ? and i.name = ?"),
                          {p[0], p[1]}))
            QVERIFY(db.data.exec(QStringLiteral("drop index main.") + quoteIdentifier(index)).ok);
        // Table and field are pasted in unquoted through arg(), so the entries must be plain
        // identifiers.
        QVERIFY(db.data.exec(QStringLiteral("alter table %1 drop column %2").arg(p[0], p[1])).ok);
    }
    // Each entry is "table.field.type.size", with type and size inserted as integers and 存在 as 0.
    // For example, 顧客マスタ.表示順.4.4 lists type 4 and size 4, and that case expects the declared type
    // INTEGER.
    for (const QString& f : s.listFields) {
        const QStringList p = f.split(QLatin1Char('.'));
        QVERIFY(db.work.exec(QStringLiteral("insert into テーブル更新情報 (テーブル名, フィールド名, 型, 長さ, 存在) "
                                            "values (?, ?, ?, ?, 0)"),
                             {p[0], p[1], p[2].toInt(), p[3].toInt()})
                    .ok);
    }
    // With テーブル更新情報 gone, the pass has no list to read. The no-list case still expects the stamp
    // to be written.
    if (s.noList)
        QVERIFY(db.work.exec(QStringLiteral("drop table テーブル更新情報")).ok);
}

QString declaredType(const Database& db, const QString& table, const QString& field)
{
    return scalarOf(db, QStringLiteral("select type from pragma_table_info(?) where name = ?"), {table, field})
        .toString();
}

} // namespace

// Registers Setup so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Setup)

void TestFieldUpgrade::cases_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("expectTypes"); // "table.field=TYPE" after the pass
    // Rows expected in 自社情報 after the pass. Every case expects 1, including the one whose table
    // starts empty.
    QTest::addColumn<int>("settingsRows");

    // Setup members in order: version, emptySettings, dropFields, listFields and, where given,
    // noList.
    QTest::newRow("no Version field: stamp fields added as text")
        << Setup{QStringLiteral("-"), false, {}, {}}
        << QStringList{QStringLiteral("自社情報.Version=TEXT(50)"), QStringLiteral("自社情報.LastUpdate=TEXT(50)")} << 1;
    // Fields dropped under an older stamp must come back with the types the shipped file declares,
    // for example 商品マスタ.非課税 as BOOLEAN.
    QTest::newRow("older version: dropped fields of two tables come back")
        << Setup{QStringLiteral("1.11"), false,
                 {QStringLiteral("見積書ヘッダ.印鑑4"), QStringLiteral("商品マスタ.非課税"), QStringLiteral("見積書.小計")}, {}}
        << QStringList{QStringLiteral("見積書ヘッダ.印鑑4=TEXT(255)"), QStringLiteral("商品マスタ.非課税=BOOLEAN"),
                       QStringLiteral("見積書.小計=BOOLEAN")}
        << 1;
    // A Null stamp still leads to a pass, which adds the listed whole-number field.
    QTest::newRow("Null version with a whole-number field listed")
        << Setup{QString(), false, {}, {QStringLiteral("顧客マスタ.表示順.4.4")}}
        << QStringList{QStringLiteral("顧客マスタ.表示順=INTEGER")} << 1;
    // The settings row is deleted, so even a 1.12 stamp leaves nothing stamped; the pass must
    // write the listed field and a new row.
    QTest::newRow("empty settings table: a stamp row is added")
        << Setup{QStringLiteral("1.12"), true, {}, {QStringLiteral("ClHint.更新日.8.8")}}
        << QStringList{QStringLiteral("ClHint.更新日=DATETIME")} << 1;
    // 自社情報 already has Version, so the listed "version" must match it regardless of case. The
    // existing TEXT(50) field is kept, not joined by a second one.
    QTest::newRow("field names compare without case")
        << Setup{QStringLiteral("1.0"), false, {}, {QStringLiteral("自社情報.version.10.50")}}
        << QStringList{QStringLiteral("自社情報.Version=TEXT(50)")} << 1;
    // 無い表 is not in the data file; the pass must skip it without failing and still restore 見積書.備考.
    QTest::newRow("a listed table the data file lacks gets no field; the others do")
        << Setup{QStringLiteral("1.11"), false, {QStringLiteral("見積書.備考")}, {QStringLiteral("無い表.項目.10.50")}}
        << QStringList{QStringLiteral("見積書.備考=TEXT(255)")} << 1;
    // No field list: no types are checked, only the row count and the stamp.
    QTest::newRow("no field list")
        << Setup{QStringLiteral("1.11"), false, {}, {}, true} << QStringList{} << 1;
}

void TestFieldUpgrade::cases()
{
    QFETCH(Setup, setup);
    QFETCH(QStringList, expectTypes);
    QFETCH(int, settingsRows);

    TestDatabases db;
    prepare(db, setup);
    // On failure, the message joins the failing step name and the engine's text.
    const DbResult r = CreateNewTable(db.data, db.work);
    QVERIFY2(r.ok, qPrintable(r.what + QLatin1Char(' ') + r.engineText));

    // Each expectation splits first at '=' and then at '.'. "自社情報.Version=TEXT(50)" means field
    // Version of 自社情報 must declare TEXT(50).
    for (const QString& e : expectTypes) {
        const QStringList tf = e.section(QLatin1Char('='), 0, 0).split(QLatin1Char('.'));
        QCOMPARE(declaredType(db.data, tf[0], tf[1]), e.section(QLatin1Char('='), 1));
    }
    QCOMPARE(scalarOf(db.data, QStringLiteral("select count(*) from 自社情報")).toInt(), settingsRows);
    // Whatever the starting stamp, a successful pass leaves the first row of 自社情報 with the current
    // Version and LastUpdate.
    QCOMPARE(scalarOf(db.data, QStringLiteral("select Version || ' ' || LastUpdate from 自社情報 order by rowid limit 1"))
                 .toString(),
             QStringLiteral("1.12 2005/11/04"));
    // 更新テーブル名 must hold one row per distinct table named in テーブル更新情報. The check is skipped when
    // that list was dropped.
    if (!setup.noList)
        QCOMPARE(scalarOf(db.work, QStringLiteral("select count(*) from 更新テーブル名")).toInt(),
                 scalarOf(db.work, QStringLiteral("select count(distinct テーブル名) from テーブル更新情報")).toInt());
    // A second start finds the file up to date.
    QVERIFY(CreateNewTable(db.data, db.work).ok);
}

// A current stamp skips the pass. The dropped ふりがな stays missing, and the row already in 更新テーブル名
// is neither cleared nor added to.
void TestFieldUpgrade::stampedFileIsNotTouched()
{
    TestDatabases db;
    prepare(db, Setup{QStringLiteral("1.12"), false, {QStringLiteral("商品マスタ.ふりがな")}, {}});
    QVERIFY(db.work.exec(QStringLiteral("insert into 更新テーブル名 (テーブル名) values ('残す')")).ok);
    QVERIFY(CreateNewTable(db.data, db.work).ok);
    QVERIFY(!readValue(db.data.columns(QStringLiteral("商品マスタ"))).contains(QStringLiteral("ふりがな")));
    QCOMPARE(scalarOf(db.work, QStringLiteral("select group_concat(テーブル名) from 更新テーブル名")).toString(),
             QStringLiteral("残す"));
}

void TestFieldUpgrade::unreadableTypeLeavesStampUnwritten()
{
    TestDatabases db;
    // 見積書.謎 carries type 99, and 無い表 is a table the data file lacks. Only the first of these is
    // expected in the error.
    prepare(db, Setup{QStringLiteral("1.11"), false, {QStringLiteral("見積書.備考")},
                      {QStringLiteral("見積書.謎.99.0"), QStringLiteral("無い表.項目.10.50")}});
    const DbResult r = CreateNewTable(db.data, db.work);
    QVERIFY(!r.ok);
    // Named once, with its cause.
    QCOMPARE(r.engineText, QStringLiteral("見積書.謎 (型 99)"));
    // The fields that could be added are kept; the stamp waits for the rest.
    QVERIFY(readValue(db.data.columns(QStringLiteral("見積書"))).contains(QStringLiteral("備考")));
    QCOMPARE(scalarOf(db.data, QStringLiteral("select Version from 自社情報")).toString(), QStringLiteral("1.11"));

    // Once the unreadable entry is removed, the next start finishes and writes the stamp. The
    // earlier failure leaves nothing that blocks a retry.
    QVERIFY(db.work.exec(QStringLiteral("delete from テーブル更新情報 where 型 = 99")).ok);
    QVERIFY(CreateNewTable(db.data, db.work).ok);
    QCOMPARE(scalarOf(db.data, QStringLiteral("select Version from 自社情報")).toString(), QStringLiteral("1.12"));
}

// With the work file of the same version, or one kept from before the keys
// whose field list does not name them.
void TestFieldUpgrade::readingKeysAndIndexesReachAnOlderFile_data()
{
    QTest::addColumn<bool>("olderFieldList");
    QTest::newRow("field list names the keys") << false;
    // The older work file has its かなキー entries deleted from the list before the pass.
    QTest::newRow("older work file") << true;
}

// A file from before the reading keys, stamped as current: start-up adds the
// key fields and every index a new file has, and writes the keys; a row
// written later by another tool gets its key at the next start.
void TestFieldUpgrade::readingKeysAndIndexesReachAnOlderFile()
{
    QFETCH(bool, olderFieldList);
    // Each index with SQL text, which leaves out SQLite's automatic ones, is rendered as
    // name(columns) and sorted by name. Two files then compare as a single string.
    const QString indexes = QStringLiteral(
        "select group_concat(x, ' ') from (select m.name || '(' || group_concat(i.name) || ')' as x "
        "from main.sqlite_master m, pragma_index_info(m.name) i "
        "where m.type = 'index' and m.sql is not null group by m.name order by m.name)");
    // Counts rows whose かなキー differs from kanafold(ふりがな), where a Null ふりがな expects ''. 'is not'
    // also counts a Null key as wrong, so 0 means every key is written.
    const QString wrongKeys = QStringLiteral(
        "select (select count(*) from 商品マスタ where かなキー is not coalesce(kanafold(ふりがな), '')) "
        "+ (select count(*) from 顧客マスタ where かなキー is not coalesce(kanafold(ふりがな), ''))");
    const QString triggers = QStringLiteral("select group_concat(name, ' ') from "
                                            "(select name from main.sqlite_master where type = 'trigger' order by name)");
    TestDatabases db;
    // The fresh file's indexes and triggers are captured before any change, as the shape the pass
    // must restore.
    const QString newFileIndexes = scalarOf(db.data, indexes).toString();
    const QString newFileTriggers = scalarOf(db.data, triggers).toString();
    QVERIFY(newFileTriggers.contains(QStringLiteral("顧客マスタ_読み変更")));
    QVERIFY(newFileIndexes.contains(QStringLiteral("商品マスタ_品種_かなキー_名称(品種,かなキー,名称)")));
    // Every explicit index on both masters is dropped, so the pass must rebuild all of them, not
    // only those on かなキー.
    for (const QString& name :
         columnValues(db.data, QStringLiteral("select name from main.sqlite_master where type = 'index' "
                                              "and sql is not null and tbl_name in ('商品マスタ', '顧客マスタ')")))
        QVERIFY(db.data.exec(QStringLiteral("drop index main.") + quoteIdentifier(name)).ok);
    // The stamp is current, as in stampedFileIsNotTouched, yet here the dropped key fields are
    // expected back.
    prepare(db, Setup{QStringLiteral("1.12"), false,
                      {QStringLiteral("商品マスタ.かなキー"), QStringLiteral("顧客マスタ.かなキー")}, {}});
    // Half-width, Null, empty and Latin readings. Ordered by 名称 they are expected to key as かい,
    // '', '' and ABC.
    QVERIFY(db.data.exec(QStringLiteral("insert into 商品マスタ (名称, ふりがな) values "
                                        "('a', 'ｶﾞｲ'), ('b', null), ('c', ''), ('d', 'ABC')")).ok);
    QVERIFY(db.data.exec(QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな) values ('甲', 'コウ'), ('乙', null)")).ok);
    // Without the かなキー entries in the list, the pass must still add the key fields.
    if (olderFieldList)
        QVERIFY(db.work.exec(QStringLiteral("delete from テーブル更新情報 where フィールド名 = 'かなキー'")).ok);

    QVERIFY(CreateNewTable(db.data, db.work).ok);
    QCOMPARE(scalarOf(db.data, indexes).toString(), newFileIndexes);
    QCOMPARE(scalarOf(db.data, triggers).toString(), newFileTriggers);
    QCOMPARE(scalarOf(db.data, wrongKeys).toInt(), 0);
    QCOMPARE(scalarOf(db.data, QStringLiteral("select group_concat(かなキー, '|') from "
                                           "(select かなキー from 商品マスタ order by 名称)")).toString(),
             QStringLiteral("かい|||ABC"));

    // Rows inserted after a pass get their keys at the next start: 'ﾎﾞﾙﾄ' is expected to become
    // ほると, and 丙, with no reading, ''.
    QVERIFY(db.data.exec(QStringLiteral("insert into 商品マスタ (名称, ふりがな) values ('e', 'ﾎﾞﾙﾄ')")).ok);
    QVERIFY(db.data.exec(QStringLiteral("insert into 顧客マスタ (顧客名) values ('丙')")).ok);
    QVERIFY(CreateNewTable(db.data, db.work).ok);
    QCOMPARE(scalarOf(db.data, wrongKeys).toInt(), 0);
    QCOMPARE(scalarOf(db.data, QStringLiteral("select かなキー from 商品マスタ where 名称 = 'e'")).toString(),
             QStringLiteral("ほると"));
}

// Most keys Null, as in a file another tool filled: the fill tells its steps,
// and the file ends with every key written and the same indexes as before.
void TestFieldUpgrade::aFileOfUnwrittenKeysIsKeyedWithItsIndexesRemade()
{
    TestDatabases db;
    const QString indexes = QStringLiteral("select group_concat(sql, ';') from (select sql from main.sqlite_master "
                                           "where type = 'index' and sql is not null order by name)");
    const QString before = scalarOf(db.data, indexes).toString();
    // 60000 customers inserted without a かなキー value: i % 3 = 0 gives 'ｶﾞｲ' plus i, 1 gives Null
    // and 2 gives 'かい'.
    QVERIFY(db.data.exec(QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな) "
                                        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 60000) "
                                        "select 'c' || i, case i % 3 when 0 then 'ｶﾞｲ' || i when 1 then null "
                                        "else 'かい' end from n")).ok);
    QStringList steps;
    // The callback collects each step the pass reports. At least two are expected, and the first
    // must begin with 顧客.
    QVERIFY(CreateNewTable(db.data, db.work, [&](const QString& step) { steps << step; }).ok);
    QVERIFY(steps.size() >= 2);
    QVERIFY(steps.first().startsWith(QStringLiteral("顧客")));
    // The index SQL, sorted by name, must equal the pre-fill text, so any index taken down for the
    // fill comes back unchanged.
    QCOMPARE(scalarOf(db.data, indexes).toString(), before);
    QCOMPARE(scalarOf(db.data, QStringLiteral("select count(*) from 顧客マスタ "
                                           "where かなキー is not coalesce(kanafold(ふりがな), '')")).toInt(), 0);
    // c3 is i = 3, the 'ｶﾞｲ' branch, so its key is expected to be かい3.
    QCOMPARE(scalarOf(db.data, QStringLiteral("select かなキー from 顧客マスタ where 顧客名 = 'c3'")).toString(),
             QStringLiteral("かい3"));
}

// What the data file holds that makes one step fail, and the step the
// failure names to the user.
void TestFieldUpgrade::aFailureNamesItsStep_data()
{
    QTest::addColumn<QStringList>("data");
    QTest::addColumn<QStringList>("work");
    // step is the exact text DbResult::what must carry.
    QTest::addColumn<QString>("step");

    // %1 sets the row count. Every row has the same ふりがな, so all filled keys are equal.
    const QString keyless = QStringLiteral(
        "insert into 顧客マスタ (顧客名, ふりがな) with recursive n(i) as (select 1 union all select i + 1 "
        "from n where i < %1) select 'c' || i, 'かい' from n");
    // An unreadable listed type under an older stamp makes the field-adding step fail.
    QTest::newRow("a listed field")
        << QStringList{QStringLiteral("update 自社情報 set Version = '1.11'")}
        << QStringList{QStringLiteral("insert into テーブル更新情報 (テーブル名, フィールド名, 型, 長さ, 存在) "
                                      "values ('見積書', '謎', 99, 0, 0)")}
        << QStringLiteral("データベースの項目追加");
    // The trigger aborts any update of かなキー, so filling even three keys fails.
    QTest::newRow("a few reading keys")
        << QStringList{keyless.arg(3), QStringLiteral("create trigger refuse before update of かなキー on 顧客マスタ "
                                                      "begin select raise(abort, 'refused'); end")}
        << QStringList{} << QStringLiteral("顧客の読みの整理");
    // Every key is the same once filled: the index made again after the fill cannot be unique.
    QTest::newRow("an index made again after the fill")
        << QStringList{keyless.arg(60000), QStringLiteral("create unique index 一意 on 顧客マスタ (かなキー)")}
        << QStringList{} << QStringLiteral("顧客の索引の作成");
    // A table takes the name of one of the program's indexes, so recreating that index fails.
    QTest::newRow("an index of the program's own")
        << QStringList{QStringLiteral("drop index 顧客マスタ_かなキー"), QStringLiteral("create table 顧客マスタ_かなキー (x)")}
        << QStringList{} << QStringLiteral("データベースの索引の作成");
}

void TestFieldUpgrade::aFailureNamesItsStep()
{
    QFETCH(QStringList, data);
    QFETCH(QStringList, work);
    QFETCH(QString, step);
    TestDatabases db;
    // Statements run in order, and QVERIFY2 prints the one that failed.
    for (const QString& statement : data)
        QVERIFY2(db.data.exec(statement).ok, qPrintable(statement));
    for (const QString& statement : work)
        QVERIFY2(db.work.exec(statement).ok, qPrintable(statement));
    const DbResult r = CreateNewTable(db.data, db.work);
    QVERIFY(!r.ok);
    QCOMPARE(r.what, step);
}

// Runs with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestFieldUpgrade)
#include "tst_fieldupgrade.moc"
