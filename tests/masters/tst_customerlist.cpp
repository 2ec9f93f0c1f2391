/*
 * Tests CustomerList's functions on the customer master 顧客マスタ and its work list w顧客マスタ, without a
 * window. These cover loading under category and kana filters, the count text, storing edited
 * rows, deleting marked rows and storing a single card with a reload. The fixture has readings in
 * three kana forms and names holding %, _ and a quote. refuse() adds triggers that abort every
 * write touching one customer name. With it the tests check that a failed write leaves both the
 * master and the list as they were. One test also runs WorkTableModel under
 * QAbstractItemModelTester over the list left after a deletion.
 */
#include "masters/CustomerList.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {

// Readings in hiragana, katakana and half-width kana, names holding the
// characters of LIKE patterns and a quote.
void addCustomers(const Database& db)
{
    exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, 顧客情報, ふりがな, 敬称, 顧客区分) values "
                            "('山田商店', '東京', 'やまだしょうてん', '様', '卸'),"
                            "('ヤマダ電機', '大阪', 'ヤマダデンキ', '御中', '小売'),"
                            "('ｶﾞｽ会社', '名古屋', 'ｶﾞｽｶﾞｲｼｬ', '御中', '卸小売'),"
                            "('100%_商事', '京都', 'ひゃく%_', null, 'A%'),"
                            "('O''Brien', '札幌', 'おぶらいえん', null, 'A_B'),"
                            "('読みなし', null, null, null, null)"));
}

QStringList list(const Database& db)
{
    return columnValues(db, QStringLiteral("select 顧客名 from w顧客マスタ order by rowseq"));
}

// Each customer as name|reading, sorted.
QStringList master(const Database& db)
{
    // A Null reading becomes an empty string, so 読みなし reads as "読みなし|".
    QStringList rows = columnValues(db, QStringLiteral("select 顧客名 || '|' || ifnull(ふりがな, '') from 顧客マスタ"));
    rows.sort();
    return rows;
}

QStringList sorted(QStringList rows)
{
    rows.sort();
    return rows;
}

// Makes every write to 顧客マスタ of the given name fail.
void refuse(const Database& db, const QString& name)
{
    // Inserts are checked on the new row's name, updates and deletes on the old one. Adding a row
    // with the name and changing or removing the named row are all refused.
    const std::pair<const char*, const char*> events[] = {{"insert", "new"}, {"update", "old"}, {"delete", "old"}};
    for (const auto& [event, row] : events) {
        exec(db, QStringLiteral("create temp trigger refuse_%1 before %1 on main.顧客マスタ when %2.顧客名 = '%3' "
                                "begin select raise(abort, 'refused'); end")
                     .arg(QLatin1String(event), QLatin1String(row), name));
    }
}

} // namespace

// The customer master and its work list, without a window.
class TestCustomerList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void load_data();
    void load();
    void failedLoadKeepsTheList();
    void storeWritesNamedRows();
    void deleteMarked();
    void failedWriteChangesNothing_data();
    void failedWriteChangesNothing();
    void cardStoreReloads();
};

void TestCustomerList::load_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("kana");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("count");

    const QStringList all = {"100%_商事", "ｶﾞｽ会社", "O'Brien", "山田商店", "ヤマダ電機", "読みなし"};
    QTest::newRow("no filter, in reading order, Null reading first")
        << "" << "" << QStringList{"読みなし", "O'Brien", "ｶﾞｽ会社", "100%_商事", "山田商店", "ヤマダ電機"} << "6";
    // A filtered count is matched / total. 小売 matches both 小売 and 卸小売, so the count is "2 / 6".
    QTest::newRow("category anywhere in the field") << "小売" << "" << QStringList{"ｶﾞｽ会社", "ヤマダ電機"} << "2 / 6";
    // だ finds hiragana やまだ and katakana ヤマダ alike.
    QTest::newRow("kana in any form, anywhere") << "" << "だ" << QStringList{"山田商店", "ヤマダ電機"} << "2 / 6";
    // がい matches the half-width reading, whose voiced mark is a separate character.
    QTest::newRow("voiced half-width reading") << "" << "がい" << QStringList{"ｶﾞｽ会社"} << "1 / 6";
    QTest::newRow("both filters") << "卸" << "やま" << QStringList{"山田商店"} << "1 / 6";
    QTest::newRow("% is literal") << "A%" << "" << QStringList{"100%_商事"} << "1 / 6";
    QTest::newRow("_ is literal") << "" << "_" << QStringList{"100%_商事"} << "1 / 6";
    // A quote matches nothing and the load still succeeds. The matched part of the count is empty,
    // giving " / 6".
    QTest::newRow("a quote") << "'" << "" << QStringList{} << " / 6";
    QTest::newRow("nothing matches") << "" << "ぬ" << QStringList{} << " / 6";
    QTest::newRow("a NUL in the category matches no customer") << QString(QChar(0)) << "" << QStringList{} << " / 6";
    QTest::newRow("a NUL in the kana matches no customer") << "" << QString(QChar(0)) << QStringList{} << " / 6";
}

void TestCustomerList::load()
{
    QFETCH(QString, category);
    QFETCH(QString, kana);
    QFETCH(QStringList, names);
    QFETCH(QString, count);

    TestDatabases db;
    addCustomers(db.data);
    // A marked row already in the list must be gone after the load, leaving no row marked.
    exec(db.work, QStringLiteral("insert into w顧客マスタ (チェック, 顧客名) values (1, '前の行')"));
    const DbRead<RecordCount> loaded = CustomerList::load(db.work, {category, kana});
    QVERIFY(loaded.result.ok);
    QCOMPARE(list(db.work), names);
    QCOMPARE(columnValues(db.work, QStringLiteral("select count(*) from w顧客マスタ where チェック <> 0")),
             QStringList{"0"});
    QCOMPARE(loaded.value.text(), count);
    // count() read on its own gives the same text as the load.
    QCOMPARE(readValue(CustomerList::count(db.work)).text(), count);
}

void TestCustomerList::failedLoadKeepsTheList()
{
    TestDatabases db;
    addCustomers(db.data);
    exec(db.work, QStringLiteral("insert into w顧客マスタ (顧客名) values ('前の行')"));
    // Every insert into the work list now fails. The load must report the engine text and keep the
    // old row.
    exec(db.work, QStringLiteral("create temp trigger refuse before insert on w顧客マスタ "
                                 "begin select raise(abort, 'refused'); end"));
    const DbResult r = CustomerList::load(db.work, {}).result;
    QVERIFY(!r.ok);
    QVERIFY(r.engineText.contains("refused"));
    QCOMPARE(list(db.work), QStringList{"前の行"});
}

// Edited and new rows are written, a later row of the same name wins, rows
// without a name store nothing and the master's other rows stay.
void TestCustomerList::storeWritesNamedRows()
{
    TestDatabases db;
    addCustomers(db.data);
    // The O'Brien row changes an existing customer. 新顧客 appears twice and its later reading しん2
    // wins. Rows with a Null or empty name are skipped.
    exec(db.work, QStringLiteral("insert into w顧客マスタ (顧客名, ふりがな, 顧客情報) values "
                                 "('O''Brien', 'おぶ', '新'), ('新顧客', 'しん', null), (null, 'なし', null),"
                                 "('', 'から', null), ('新顧客', 'しん2', null)"));
    QVERIFY(CustomerList::store(db.work).ok);
    QCOMPARE(master(db.data), (sorted({"100%_商事|ひゃく%_", "O'Brien|おぶ", "ｶﾞｽ会社|ｶﾞｽｶﾞｲｼｬ", "山田商店|やまだしょうてん",
                                           "新顧客|しん2", "読みなし|", "ヤマダ電機|ヤマダデンキ"})));
    QCOMPARE(columnValues(db.data, QStringLiteral("select 顧客情報 from 顧客マスタ where 顧客名 = ?"), {"O'Brien"}),
             QStringList{"新"});
}

// The name shown is the one deleted, a renamed row's included.
void TestCustomerList::deleteMarked()
{
    TestDatabases db;
    addCustomers(db.data);
    QVERIFY(CustomerList::load(db.work, {}).result.ok);
    exec(db.work, QStringLiteral("update w顧客マスタ set チェック = 1 where 顧客名 in ('O''Brien', '100%_商事')"));
    // This row was loaded as ヤマダ電機 and renamed. Deleting by the shown name removes 山田商店 from the
    // master and keeps ヤマダ電機.
    exec(db.work, QStringLiteral("update w顧客マスタ set チェック = 1, 顧客名 = '山田商店' where 顧客名 = 'ヤマダ電機'"));
    QVERIFY(CustomerList::deleteMarked(db.work).ok);
    QCOMPARE(master(db.data), (sorted({"ｶﾞｽ会社|ｶﾞｽｶﾞｲｼｬ", "読みなし|", "ヤマダ電機|ヤマダデンキ"})));
    // Marked rows leave the list. The unmarked 山田商店 row stays in it even though its customer was
    // deleted from the master.
    QCOMPARE(list(db.work), (QStringList{"読みなし", "ｶﾞｽ会社", "山田商店"}));
    // Rows are found in the list as it stands after the gaps the deletion left.
    WorkTableModel model({QStringLiteral("チェック"), QStringLiteral("顧客名")});
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QVERIFY(model.bind(db.work, QStringLiteral("w顧客マスタ")));
    QVERIFY(model.refresh());
    // Column 1 is 顧客名. The row index counts rows as they stand, so 山田商店 is at 2; a name not in the
    // list gives -1.
    QCOMPARE(readValue(model.rowHolding(1, QStringLiteral("山田商店"))), 2);
    QCOMPARE(readValue(model.rowHolding(1, QStringLiteral("O'Brien"))), -1);
}

void TestCustomerList::failedWriteChangesNothing_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::newRow("store") << false;
    QTest::newRow("delete") << true;
}

void TestCustomerList::failedWriteChangesNothing()
{
    QFETCH(bool, deleting);
    TestDatabases db;
    addCustomers(db.data);
    QVERIFY(CustomerList::load(db.work, {}).result.ok);
    // Every row is marked and changed, so both a store and a delete reach 山田商店 and trip the
    // trigger.
    exec(db.work, QStringLiteral("update w顧客マスタ set チェック = 1, ふりがな = 'かわった'"));
    refuse(db.data, QStringLiteral("山田商店"));
    const QStringList masterBefore = master(db.data);
    const QStringList listBefore = list(db.work);

    const DbResult r = deleting ? CustomerList::deleteMarked(db.work) : CustomerList::store(db.work);
    QVERIFY(!r.ok);
    QVERIFY2(r.engineText.contains("refused"), qPrintable(r.engineText));
    QCOMPARE(master(db.data), masterBefore);
    QCOMPARE(list(db.work), listBefore);
}

// The card's customer is written with its fields in place, then the list is
// reloaded under the filters; a refused write leaves both as they were.
void TestCustomerList::cardStoreReloads()
{
    TestDatabases db;
    addCustomers(db.data);
    // The card fields go in the order name, information, reading, title, category. The reload
    // filter {"卸", ""} keeps categories containing 卸, in reading order: ｶﾞｽ, し, やま.
    QVERIFY(CustomerList::storeCard(db.work, {"新'顧客", "情報", "しん", "様", "卸"}, {"卸", ""}).ok);
    QCOMPARE(columnValues(db.data, QStringLiteral("select 顧客情報 || ふりがな || 敬称 || 顧客区分 from 顧客マスタ "
                                                  "where 顧客名 = ?"), {"新'顧客"}),
             QStringList{"情報しん様卸"});
    QCOMPARE(list(db.work), (QStringList{"ｶﾞｽ会社", "新'顧客", "山田商店"}));

    refuse(db.data, QStringLiteral("山田商店"));
    // The refused card must leave the list from the previous reload unchanged.
    QVERIFY(!CustomerList::storeCard(db.work, {"山田商店", "", "", "", ""}, {}).ok);
    QCOMPARE(list(db.work), (QStringList{"ｶﾞｽ会社", "新'顧客", "山田商店"}));
}

QTEST_MAIN(TestCustomerList)
#include "tst_customerlist.moc"
