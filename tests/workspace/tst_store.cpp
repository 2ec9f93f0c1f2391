/*
 * Tests QuotationStore's storing, recall and deletion of quotations: the header and lines go to
 * 見積書ヘッダ and 見積書 in the data database, and the lines come from and go back to the sheet w明細 in the
 * work database. Each test builds TestDatabases, lays out a sheet with putSheet, calls Entry見積書
 * with the test's CompanySettings, and reads the tables back with rows(), keeping SQL Null apart
 * from empty text. Triggers force failures at chosen points, and snapshot() of every written table
 * shows that a failed call changed nothing. The last test runs a separate storing program and
 * kills it mid-store, to show the file always holds one whole version.
 */
#include "core/CompanySettings.h"
#include "tests/support/TestData.h"
#include "workspace/QuotationCounter.h"
#include "workspace/QuotationStore.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

namespace {

// An invalid QVariant serves as Null throughout, matching what rows() makes of an SQL Null.
const QVariant kNull;

// One sheet row's values as w明細 holds them.
struct Line
{
    // The fields are in the order of the w明細 columns in putSheet's update and in kLineSelect.
    QVariant 名称, 品種, 規格, 数量, 単位, 単価, 金額, 備考, 非課税, ふりがな, 小計;
};

// Converts whole units to Money's stored form; product() also uses yen(3) as a quantity of 3.
QVariant yen(qint64 units)
{
    return Money::fromUnits(units).toDb();
}

// 金額 is quantity times price: the price is held scaled by Money::kScale, so 3 * price / kScale
// gives whole units for yen(). For example, a price of yen(120) gives yen(360), the subtotal that
// follows that line in the lines test; a Null price leaves 金額 Null.
Line product(const QString& name, const QVariant& unit = kNull, const QVariant& price = kNull,
             const QVariant& remark = kNull)
{
    return {name, QStringLiteral("鋼材"), QStringLiteral("M8×20"), yen(3), unit, price,
            price.isNull() ? kNull : yen(3 * price.toLongLong() / Money::kScale), remark, 0,
            QStringLiteral("ぼると"), 0};
}

// The name has a leading space that the store drops (it comes back as 小 計), and 小計 = 1 marks the
// row as a subtotal.
Line subtotal(qint64 amount)
{
    return {QStringLiteral(" 小 計"), kNull, kNull, kNull, kNull, kNull, yen(amount), kNull, 0, kNull, 1};
}

// 非課税 and 小計 are 0 rather than Null, as in a cleared row.
const Line kBlank{kNull, kNull, kNull, kNull, kNull, kNull, kNull, kNull, 0, kNull, 0};

// The sheet as the clearing leaves it (100 blank rows numbered 1 to 100),
// with `lines` on its first rows.
void putSheet(const Database& db, const QVector<Line>& lines)
{
    // The 100 numbered rows are rebuilt each time, so the sheet has the cleared shape whatever it
    // held before.
    QVERIFY(db.exec(QStringLiteral("delete from w明細")).ok);
    QVERIFY(db.exec(QStringLiteral("insert into w明細 (行番号) with recursive n(i) as "
                                   "(select 1 union all select i + 1 from n where i < 100) select i from n"))
                .ok);
    // Line i goes on the row with 行番号 i + 1; the values are bound, not pasted into the SQL.
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        QVERIFY(db.exec(QStringLiteral("update w明細 set 名称 = ?, 品種 = ?, 規格 = ?, 数量 = ?, 単位 = ?, "
                                       "単価 = ?, 金額 = ?, 備考 = ?, 非課税 = ?, ふりがな = ?, 小計 = ? "
                                       "where 行番号 = ?"),
                        {l.名称, l.品種, l.規格, l.数量, l.単位, l.単価, l.金額, l.備考, l.非課税,
                         l.ふりがな, l.小計, i + 1})
                    .ok);
    }
}

// The apostrophe in the customer name and the double quotes in 件名 must survive storing and recall
// unchanged.
QuotationHeader header(qint32 number, const QString& customer = QStringLiteral("株式会社 O'Brien 商店"))
{
    QuotationHeader h;
    h.伝票番号 = number;
    h.日付 = QDate(2024, 3, 31);
    h.顧客名 = customer;
    // 顧客情報 keeps a CRLF line break inside the text.
    h.顧客情報 = QStringLiteral("〒100-0001\r\n東京都千代田区 1-1");
    h.敬称 = QStringLiteral("御中");
    h.メモ = QStringLiteral("搬入は午前中");
    h.件名 = QStringLiteral("倉庫棚 \"A\" 改修");
    h.有効期限 = QStringLiteral("1ヶ月");
    h.支払条件 = QStringLiteral("月末締め翌月末");
    h.受渡場所 = QStringLiteral("貴社倉庫");
    h.納期 = QStringLiteral("受注後2週間");
    h.消費税 = Money::fromRaw(1234567);
    h.税抜計 = Money::fromUnits(1234);
    h.合計 = Money::fromUnits(1357);
    // A negative adjustment, so 見積金額 is 合計 minus 10.
    h.調整額 = Money::fromUnits(-10);
    h.見積金額 = Money::fromUnits(1347);
    // The third seal is empty text, not Null.
    h.印鑑 = {QStringLiteral("社長"), QStringLiteral("部長"), QStringLiteral(""), QStringLiteral("担当")};
    return h;
}

// Rows with Null as an invalid QVariant, so that they compare with kNull.
QVector<QVariantList> rows(const Database& db, const QString& select, const QVariantList& values = {})
{
    QVector<QVariantList> out;
    // The callback returns true to go on to the next row; the name passed with it labels a failed
    // read.
    require(db.eachRow(select, values,
                       [&out](const DbRow& q) {
                           QVariantList row;
                           for (int i = 0; i < q.columnCount(); ++i)
                               row << (q.value(i).isNull() ? QVariant() : q.value(i));
                           out << row;
                           return true;
                       }),
            "read rows");
    return out;
}

// A line as 見積書 holds it: the sheet values with the name as stored, which may be trimmed or Null.
QVariantList storedLine(const Line& l, const QVariant& name)
{
    return {name, l.品種, l.規格, l.数量, l.単位, l.単価, l.金額, l.備考, l.非課税, l.ふりがな, l.小計};
}

// The same eleven columns as Line, in the same order, so a row read with it compares directly with
// storedLine.
const QString kLineSelect = QStringLiteral(
    "select 名称, 品種, 規格, 数量, 単位, 単価, 金額, 備考, 非課税, ふりがな, 小計 from ");

// Every table a store writes, row by row, with each value's type.
QString snapshot(const Database& db)
{
    QString out;
    // The tables are read in rowid order, so the same content always gives the same text.
    for (const char* table : {"見積書ヘッダ", "見積書", "顧客マスタ", "商品マスタ", "コードマスタ", "自社情報", "w明細"}) {
        for (const QVariantList& row : rows(db, QStringLiteral("select * from %1 order by rowid").arg(QString::fromUtf8(table)))) {
            // Each value's type name goes with its text, so a value that changes type but reads
            // the same still shows as a change.
            for (const QVariant& v : row)
                out += QString::fromLatin1(v.typeName()) + u':' + v.toString() + u'|';
            out += u'\n';
        }
    }
    return out;
}

// `where` defaults to 1, which counts every row; `values` are bound to any placeholders in it.
int count(const Database& db, const QString& table, const QString& where = QStringLiteral("1"),
          const QVariantList& values = {})
{
    return scalarOf(db, QStringLiteral("select count(*) from %1 where %2").arg(table, where), values).toInt();
}

} // namespace

// Lets QuotationHeader be fetched as a Qt Test data column.
Q_DECLARE_METATYPE(QuotationHeader)

class TestStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void headerRoundTrip_data();
    void headerRoundTrip();
    void linesRoundTripWithBlankAndSubtotal();
    void storingAgainReplaces();
    void recallShowsAtMostTheSheetRows();
    void recallOfMissingNumberLeavesSheet();
    void failureLeavesEarlierVersion_data();
    void failureLeavesEarlierVersion();
    void deleteRemovesOnlyThatQuotation();
    void automaticRegistration_data();
    void automaticRegistration();
    void existingMastersAreOverwritten();
    void killedStoreLeavesDataWhole();

private:
    // Reset in init(), so a switch one test turns on never reaches another.
    CompanySettings m_settings;
};

// Every automatic registration is off unless a test switches it on.
void TestStore::init()
{
    // Qt Test calls init() before each test function, and again before each of its data rows.
    m_settings = {};
}

void TestStore::headerRoundTrip_data()
{
    QTest::addColumn<QuotationHeader>("typed");
    QTest::addColumn<QVariantList>("stored"); // メモ, 件名, 有効期限, 顧客情報, 敬称, 印鑑1, 消費税, 調整額, 見積金額
    QTest::addColumn<QuotationHeader>("recalled");

    // A fully filled header is stored as typed and recalled unchanged.
    const QuotationHeader full = header(41);
    QTest::newRow("every field filled")
        << full
        << QVariantList{full.メモ, full.件名, full.有効期限, full.顧客情報, full.敬称, full.印鑑[0],
                        full.消費税->toDb(), full.調整額->toDb(), full.見積金額->toDb()}
        << full;

    QuotationHeader blank = header(7);
    blank.顧客情報 = blank.敬称 = blank.メモ = blank.件名 = QString();
    blank.有効期限 = blank.支払条件 = blank.受渡場所 = blank.納期 = QStringLiteral("");
    blank.印鑑 = {};
    blank.消費税 = blank.税抜計 = blank.合計 = blank.調整額 = blank.見積金額 = std::nullopt;
    QuotationHeader back = blank;
    back.消費税 = back.税抜計 = back.合計 = back.調整額 = Money();
    const QVariant empty = QStringLiteral("");
    // As the stored list shows: メモ and 件名 stay Null, 顧客情報 and 敬称 are stored as empty text though
    // typed as Null, an empty seal list gives an empty 印鑑1, and missing amounts become 0 except
    // 見積金額, which stays Null and is recalled unset.
    QTest::newRow("blanks: Null texts, empty texts, zero amounts, Null quotation amount")
        << blank << QVariantList{kNull, kNull, kNull, empty, empty, empty, yen(0), yen(0), kNull} << back;
}

void TestStore::headerRoundTrip()
{
    QFETCH(QuotationHeader, typed);
    QFETCH(QVariantList, stored);
    QFETCH(QuotationHeader, recalled);
    TestDatabases db;
    // One line on the sheet gives the store something to store; this test checks only the header.
    putSheet(db.work, {product(QStringLiteral("ボルト"))});
    const QuotationStore store(db.data);
    QVERIFY(store.Entry見積書(typed, m_settings).ok);

    const QVector<QVariantList> row = rows(db.data,
        QStringLiteral("select メモ, 件名, 有効期限, 顧客情報, 敬称, 印鑑1, 消費税, 調整額, 見積金額, 日付 "
                       "from 見積書ヘッダ where 伝票番号 = ?"), {typed.伝票番号});
    QCOMPARE(row.size(), 1);
    for (int i = 0; i < stored.size(); ++i) {
        // Null-ness and text are compared apart, since toString() gives the same empty text for
        // Null and for ''.
        QCOMPARE(row[0][i].isNull(), stored[i].isNull());
        QCOMPARE(row[0][i].toString(), stored[i].toString());
    }
    // The date is stored as ISO text.
    QCOMPARE(row[0][9].toString(), QStringLiteral("2024-03-31"));

    putSheet(db.work, {});
    const auto r = store.Read見積書(typed.伝票番号);
    QVERIFY(r.result.ok);
    QVERIFY(r.value);
    QCOMPARE(*r.value, recalled);
}

void TestStore::linesRoundTripWithBlankAndSubtotal()
{
    TestDatabases db;
    Line remarkOnly = kBlank;
    remarkOnly.備考 = QStringLiteral("以上");
    const QVector<Line> sheet{product(QStringLiteral("ボルト"), QStringLiteral("本"), yen(120)),
                                       subtotal(360), kBlank,
                                       product(QStringLiteral("  ナット　 "), kNull, kNull, QStringLiteral("予備")),
                                       kBlank, remarkOnly};
    putSheet(db.work, sheet);
    const QuotationStore store(db.data);
    QVERIFY(store.Entry見積書(header(0), m_settings).ok);

    // Every line up to the last one with content is stored, blank rows between them included,
    // numbered from 0 with 伝票区分 1 and the header's customer and date; the 94 trailing blanks are
    // not stored.
    QCOMPARE(rows(db.data, QStringLiteral("select 行番号, 伝票区分, 顧客名, 日付 from 見積書 order by rowid")),
             (QVector<QVariantList>{{0, 1, header(0).顧客名, QStringLiteral("2024-03-31")},
                                    {1, 1, header(0).顧客名, QStringLiteral("2024-03-31")},
                                    {2, 1, header(0).顧客名, QStringLiteral("2024-03-31")},
                                    {3, 1, header(0).顧客名, QStringLiteral("2024-03-31")},
                                    {4, 1, header(0).顧客名, QStringLiteral("2024-03-31")},
                                    {5, 1, header(0).顧客名, QStringLiteral("2024-03-31")}}));
    const QVector<QVariantList> expected{storedLine(sheet[0], QStringLiteral("ボルト")),
                                         storedLine(sheet[1], QStringLiteral("小 計")),
                                         storedLine(kBlank, kNull),
                                         storedLine(sheet[3], QStringLiteral("ナット　")),
                                         storedLine(kBlank, kNull),
                                         storedLine(remarkOnly, kNull)};
    QCOMPARE(rows(db.data, kLineSelect + QStringLiteral("見積書 order by 行番号")), expected);

    // A sheet with other lines on it: recalling replaces them all.
    putSheet(db.work, QVector<Line>(10, subtotal(1)));
    // Ten subtotal rows are already on the sheet when the quotation is recalled.
    QVERIFY(store.Read見積書(0).value);
    QVector<QVariantList> onSheet = rows(db.work, kLineSelect + QStringLiteral("w明細 order by 行番号"));
    QCOMPARE(onSheet.size(), 100);
    // Recall leaves exactly 100 rows: the six stored lines, then blank rows to the end.
    QCOMPARE(onSheet.mid(0, 6), expected);
    for (int i = 6; i < 100; ++i)
        QCOMPARE(onSheet[i], storedLine(kBlank, kNull));
    QVector<QVariantList> numbers;
    for (int i = 1; i <= 100; ++i)
        numbers << QVariantList{i};
    // The rows come back numbered 1 to 100 in rowid order.
    QCOMPARE(rows(db.work, QStringLiteral("select 行番号 from w明細 order by rowid")), numbers);
}

void TestStore::storingAgainReplaces()
{
    TestDatabases db;
    const QuotationStore store(db.data);
    QVector<Line> five;
    for (int i = 1; i <= 5; ++i)
        five << product(QStringLiteral("品%1").arg(i));
    putSheet(db.work, five);
    QVERIFY(store.Entry見積書(header(7), m_settings).ok);
    QVERIFY(store.Entry見積書(header(8), m_settings).ok);

    // Three of the five lines: storing 7 again must drop its old lines, number the new ones from
    // 0, and give lines and header the new customer, leaving quotation 8 as it was.
    putSheet(db.work, five.mid(2, 3));
    QVERIFY(store.Entry見積書(header(7, QStringLiteral("新しい顧客")), m_settings).ok);

    QCOMPARE(rows(db.data, QStringLiteral("select 名称, 行番号, 顧客名 from 見積書 where 伝票番号 = 7 order by 行番号")),
             (QVector<QVariantList>{{QStringLiteral("品3"), 0, QStringLiteral("新しい顧客")},
                                    {QStringLiteral("品4"), 1, QStringLiteral("新しい顧客")},
                                    {QStringLiteral("品5"), 2, QStringLiteral("新しい顧客")}}));
    QCOMPARE(rows(db.data, QStringLiteral("select 顧客名 from 見積書ヘッダ where 伝票番号 = 7")),
             (QVector<QVariantList>{{QStringLiteral("新しい顧客")}}));
    QCOMPARE(count(db.data, QStringLiteral("見積書"), QStringLiteral("伝票番号 = 8")), 5);
    QCOMPARE(count(db.data, QStringLiteral("見積書ヘッダ")), 2);
}

void TestStore::recallShowsAtMostTheSheetRows()
{
    TestDatabases db;
    // A header with only a number and a customer, so 日付 and 消費税 are recalled empty.
    QVERIFY(db.data.exec(QStringLiteral("insert into 見積書ヘッダ (伝票番号, 顧客名) values (5, 'A')")).ok);
    // Stored in reverse, numbered 0..100 with a gap kept in line order.
    for (int i = 100; i >= 0; --i)
        QVERIFY(db.data.exec(QStringLiteral("insert into 見積書 (伝票番号, 伝票区分, 行番号, 名称) values (5, 1, ?, ?)"),
                             {i * 2, QStringLiteral("L%1").arg(i)}).ok);
    putSheet(db.work, {});
    const auto r = QuotationStore(db.data).Read見積書(5);
    QVERIFY(r.result.ok);
    QCOMPARE(r.value->日付, QDate());
    QVERIFY(!r.value->消費税);
    QCOMPARE(count(db.work, QStringLiteral("w明細")), 100);
    // Lines fill the sheet in 行番号 order, one per row whatever the gaps: L0 goes on row 1 and L99
    // on row 100, and L100 is left out for want of a row.
    QCOMPARE(scalarOf(db.work, QStringLiteral("select 名称 from w明細 where 行番号 = 1")).toString(), QStringLiteral("L0"));
    QCOMPARE(scalarOf(db.work, QStringLiteral("select 名称 from w明細 where 行番号 = 100")).toString(), QStringLiteral("L99"));
}

void TestStore::recallOfMissingNumberLeavesSheet()
{
    TestDatabases db;
    putSheet(db.work, {product(QStringLiteral("ボルト"))});
    const QString before = snapshot(db.data);
    const auto r = QuotationStore(db.data).Read見積書(99);
    QVERIFY(r.result.ok);
    // A missing number is not an error: the result is ok, there is no value, and the snapshot
    // shows every table as it was.
    QVERIFY(!r.value);
    QCOMPARE(snapshot(db.data), before);
}

void TestStore::failureLeavesEarlierVersion_data()
{
    QTest::addColumn<QString>("trigger");
    // The four rows abort a store at the third line, at the header, at the pick-list update for
    // 受注後3日, and at the counter in 自社情報.
    QTest::newRow("third line") << QStringLiteral(
        "create trigger fail before insert on 見積書 when new.行番号 = 2 begin select raise(abort, 'forced'); end");
    QTest::newRow("header") << QStringLiteral(
        "create trigger fail before insert on 見積書ヘッダ begin select raise(abort, 'forced'); end");
    QTest::newRow("pick-list value") << QStringLiteral(
        "create trigger fail before update on コードマスタ when new.sname = '受注後3日' "
        "begin select raise(abort, 'forced'); end");
    QTest::newRow("counter") << QStringLiteral(
        "create trigger fail before update on 自社情報 begin select raise(abort, 'forced'); end");
}

void TestStore::failureLeavesEarlierVersion()
{
    QFETCH(QString, trigger);
    TestDatabases db;
    // All four switches are on, so the store goes on to write the masters and the pick-list.
    m_settings.flg顧客自動登録 = m_settings.flg商品自動登録 = m_settings.flg単位自動登録 =
        m_settings.flg納期自動登録 = true;
    const QuotationStore store(db.data);
    putSheet(db.work, {product(QStringLiteral("ボルト"), QStringLiteral("本")), product(QStringLiteral("ナット"))});
    // The first version is stored before any trigger exists, so only the second store can fail.
    QVERIFY(store.Entry見積書(header(7), m_settings).ok);
    // A counter below the number, so that storing again must raise it.
    QVERIFY(db.data.exec(QStringLiteral("update 自社情報 set 最大見積書番号 = 3")).ok);

    QVector<Line> other;
    for (int i = 1; i <= 4; ++i)
        other << product(QStringLiteral("新品%1").arg(i), QStringLiteral("箱"), yen(i));
    putSheet(db.work, other);
    QuotationHeader changed = header(7, QStringLiteral("別の顧客"));
    changed.納期 = QStringLiteral("受注後3日");
    // The trigger is created before the snapshot, so the snapshot holds exactly what a failed
    // store must leave.
    QVERIFY(db.data.exec(trigger).ok);
    const QString before = snapshot(db.data);

    const DbResult r = store.Entry見積書(changed, m_settings);
    QVERIFY(!r.ok);
    QVERIFY2(r.engineText.contains(QStringLiteral("forced")), qPrintable(r.engineText));
    // Whichever step aborts, every table matches the snapshot: the store changes all or nothing.
    QCOMPARE(snapshot(db.data), before);
}

void TestStore::deleteRemovesOnlyThatQuotation()
{
    TestDatabases db;
    const QuotationStore store(db.data);
    putSheet(db.work, {product(QStringLiteral("ボルト")), product(QStringLiteral("ナット"))});
    QVERIFY(store.Entry見積書(header(11), m_settings).ok);
    QVERIFY(store.Entry見積書(header(12), m_settings).ok);

    QVERIFY(store.Delete見積書(12).ok);
    QCOMPARE(count(db.data, QStringLiteral("見積書ヘッダ"), QStringLiteral("伝票番号 = 12")), 0);
    QCOMPARE(count(db.data, QStringLiteral("見積書"), QStringLiteral("伝票番号 = 12")), 0);
    QCOMPARE(count(db.data, QStringLiteral("見積書"), QStringLiteral("伝票番号 = 11")), 2);
    // After deleting 12 the next number is still 13, so a delete never lowers the counter.
    QCOMPARE(QuotationCounter(db.data).next().value, 13);

    QVERIFY(db.data.exec(QStringLiteral(
        "create trigger fail before delete on 見積書ヘッダ begin select raise(abort, 'forced'); end")).ok);
    // With header deletes refused the call fails, and quotation 11 still has both lines, so its
    // lines are not deleted on their own.
    QVERIFY(!store.Delete見積書(11).ok);
    QCOMPARE(count(db.data, QStringLiteral("見積書"), QStringLiteral("伝票番号 = 11")), 2);
}

void TestStore::automaticRegistration_data()
{
    QTest::addColumn<QString>("switches"); // letters: c customer, p products, u 単位, r 備考, n 納期, y 有効期限,
                                           // s 支払条件, b 受渡場所
    QTest::addColumn<QStringList>("customers");
    QTest::addColumn<QStringList>("products");
    QTest::addColumn<QStringList>("codes"); // kind:value in code order

    const QString customer = header(1).顧客名;
    const QStringList products{QStringLiteral("ボルト"), QStringLiteral("O'Neil ナット"), QStringLiteral("座金")};
    QTest::newRow("all off") << QString() << QStringList() << QStringList() << QStringList();
    QTest::newRow("customer") << QStringLiteral("c") << QStringList{customer} << QStringList() << QStringList();
    // ' ボルト ' trims to the ボルト already registered, and subtotals and blanks register nothing.
    QTest::newRow("products: trimmed, a quote, no subtotal")
        << QStringLiteral("p") << QStringList() << products << QStringList();
    QTest::newRow("units and remarks of the stored lines")
        << QStringLiteral("ur") << QStringList() << QStringList()
        << QStringList{QStringLiteral("備考:急ぎ"), QStringLiteral("単位:本"), QStringLiteral("単位:個")};
    QTest::newRow("header conditions under their switches")
        << QStringLiteral("ny") << QStringList() << QStringList()
        << QStringList{QStringLiteral("有効期限:1ヶ月"), QStringLiteral("納期:受注後2週間")};
    QTest::newRow("payment terms and place of delivery under their switches")
        << QStringLiteral("sb") << QStringList() << QStringList()
        << QStringList{QStringLiteral("受渡場所:貴社倉庫"), QStringLiteral("支払条件:月末締め翌月末")};
}

void TestStore::automaticRegistration()
{
    QFETCH(QString, switches);
    QFETCH(QStringList, customers);
    QFETCH(QStringList, products);
    QFETCH(QStringList, codes);
    m_settings.flg顧客自動登録 = switches.contains(u'c');
    m_settings.flg商品自動登録 = switches.contains(u'p');
    m_settings.flg単位自動登録 = switches.contains(u'u');
    m_settings.flg備考自動登録 = switches.contains(u'r');
    m_settings.flg納期自動登録 = switches.contains(u'n');
    m_settings.flg有効期限自動登録 = switches.contains(u'y');
    m_settings.flg支払条件自動登録 = switches.contains(u's');
    m_settings.flg受渡場所自動登録 = switches.contains(u'b');

    TestDatabases db;
    Line recalledSubtotal = subtotal(0);
    recalledSubtotal.名称 = QStringLiteral("小 計");
    // Lines: ボルト with 本 and 急ぎ, a subtotal, O'Neil ナット with 個, ' ボルト ' again with 本, a blank, a
    // recalled subtotal named 小 計, a blank, and 座金 with no unit.
    putSheet(db.work, {product(QStringLiteral("ボルト"), QStringLiteral("本"), kNull, QStringLiteral("急ぎ")),
                       subtotal(0), product(QStringLiteral("O'Neil ナット"), QStringLiteral("個")),
                       product(QStringLiteral(" ボルト "), QStringLiteral("本")), kBlank, recalledSubtotal, kBlank,
                       product(QStringLiteral("座金"))});
    QVERIFY(QuotationStore(db.data).Entry見積書(header(1), m_settings).ok);

    // Collects the first column of each row as text.
    const auto column = [&](const QString& select) {
        QStringList out;
        for (const QVariantList& row : rows(db.data, select))
            out << row[0].toString();
        return out;
    };
    QCOMPARE(column(QStringLiteral("select 顧客名 from 顧客マスタ order by rowid")), customers);
    // Each product appears once although ボルト is on the sheet twice.
    QCOMPARE(column(QStringLiteral("select 名称 from 商品マスタ order by rowid")), products);
    // Registered rows carry their reading key.
    QCOMPARE(scalarOf(db.data, QStringLiteral(
                 "select (select count(*) from 商品マスタ where かなキー is not coalesce(kanafold(ふりがな), '')) "
                 "+ (select count(*) from 顧客マスタ where かなキー is not coalesce(kanafold(ふりがな), ''))")).toInt(),
             0);
    // Only pick-list rows that carry an sname are listed.
    QCOMPARE(column(QStringLiteral("select kcode || ':' || sname from コードマスタ where sname is not null "
                                   "order by kcode, code")),
             codes);
}

void TestStore::existingMastersAreOverwritten()
{
    m_settings.flg顧客自動登録 = m_settings.flg商品自動登録 = true;
    TestDatabases db;
    const QString customer = header(1).顧客名;
    // A customer row already registered with 旧住所, 様 and 卸.
    QVERIFY(db.data.exec(QStringLiteral("insert into 顧客マスタ (顧客名, 顧客情報, ふりがな, 敬称, 顧客区分) "
                                        "values (?, '旧住所', 'おぶらいえん', '様', '卸')"), {customer}).ok);
    QVERIFY(db.data.exec(QStringLiteral("insert into 商品マスタ (名称, 品種, 単価, 非課税, ふりがな) "
                                        "values ('ボルト', '旧', 500000, 1, 'きゅう')")).ok);
    putSheet(db.work, {product(QStringLiteral("  ボルト"), QStringLiteral("本"), yen(10)),
                       product(QStringLiteral("ボルト "), QStringLiteral("箱"))});
    QVERIFY(QuotationStore(db.data).Entry見積書(header(1), m_settings).ok);

    // 顧客情報 and 敬称 are overwritten from the header, while ふりがな and 顧客区分 keep their old values.
    QCOMPARE(rows(db.data, QStringLiteral("select 顧客名, 顧客情報, ふりがな, 敬称, 顧客区分 from 顧客マスタ")),
             (QVector<QVariantList>{{customer, header(1).顧客情報, QStringLiteral("おぶらいえん"),
                                     QStringLiteral("御中"), QStringLiteral("卸")}}));
    // The later line of the same name wins, its empty price included.
    QCOMPARE(rows(db.data, QStringLiteral("select 名称, 品種, 単位, 単価, 非課税, ふりがな from 商品マスタ")),
             (QVector<QVariantList>{{QStringLiteral("ボルト"), QStringLiteral("鋼材"), QStringLiteral("箱"), kNull,
                                     0, QStringLiteral("ぼると")}}));
    // The key is the folded reading: ぼると gives ほると.
    QCOMPARE(scalarOf(db.data, QStringLiteral("select かなキー from 商品マスタ")).toString(), QStringLiteral("ほると"));
}

// A process storing one quotation over and over (version k has 1 + k % 40
// lines named "vk-1" …) is killed at points spread over its stores; the data
// file then passes its integrity check and holds one version wholly, never
// older than the last one reported stored.
void TestStore::killedStoreLeavesDataWhole()
{
    TempDataFolder folder;
    int midway = 0;
    // 24 runs, each killed after a longer wait than the one before.
    for (int kill = 0; kill < 24; ++kill) {
        QProcess child;
        // OVRELTA_STORE_CHILD is the path of the storing program, which works on this folder's
        // data and work files.
        child.start(QStringLiteral(OVRELTA_STORE_CHILD), {folder.dataPath(), folder.workPath()});
        QVERIFY(child.waitForStarted());
        // Waits until the child has written something, so at least one version has been reported
        // stored before the kill.
        QVERIFY2(child.waitForReadyRead(10000), child.readAllStandardError().constData());
        // Waits of 0 to 16.1 ms (23 × 700 µs) spread the kills over the store loop.
        QThread::usleep(kill * 700);
        child.kill();
        QVERIFY(child.waitForFinished());
        // Each output line is a version reported stored; the highest is taken, and empty or
        // partial lines read as 0.
        const QList<QByteArray> reported = child.readAllStandardOutput().split('\n');
        qint64 lastReported = 0;
        for (const QByteArray& k : reported)
            lastReported = std::max(lastReported, k.toLongLong());
        QVERIFY(lastReported > 0);
        // A -journal file left after the kill means it fell between a store's first write and its
        // commit.
        if (QFile::exists(folder.dataPath() + QStringLiteral("-journal")))
            ++midway;

        const QString connection = QStringLiteral("killed");
        QVERIFY(DbConnection::open(connection, folder.dataPath(), folder.workPath(), QStringLiteral("自社情報"),
                                   QStringLiteral("w明細")));
        const auto closing = qScopeGuard([&] { DbConnection::close(connection); });
        const Database data(connection, QStringLiteral("main"));
        // The connection opens the data file as schema main, so the check covers the file the
        // child wrote.
        QCOMPARE(scalarOf(data, QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
        const QString subject =
            scalarOf(data, QStringLiteral("select 件名 from 見積書ヘッダ where 伝票番号 = 1")).toString();
        QVERIFY(subject.startsWith(u'v'));
        // The subject v<k> names the version whose header is stored.
        const qint64 version = subject.mid(1).toLongLong();
        // A stored version may be newer than the last reported, since the child can commit and be
        // killed before it reports.
        QVERIFY2(version >= lastReported, qPrintable(subject));
        QStringList expected;
        // For example, version 45 must hold 1 + 45 % 40 = 6 lines, v45-1 to v45-6, so header and
        // lines belong to one version.
        for (qint64 i = 1; i <= 1 + version % 40; ++i)
            expected << QStringLiteral("v%1-%2").arg(version).arg(i);
        QCOMPARE(columnValues(data, QStringLiteral("select 名称 from 見積書 where 伝票番号 = 1 order by 行番号")),
                 expected);
    }
    // Some kills must have caught a store between its first write and its commit.
    QVERIFY(midway > 0);
}

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
