/*
 * Checks that the product model dat商品参照 and the customer combos cmb顧客名 and cmb履歴顧客名 stay equal,
 * row for row, to an SQL read of 商品マスタ and 顧客マスタ sorted by kana key, collated reading and rowid.
 * The masters are seeded either by fill, whose readings are built to tie once folded, or with
 * seven lettered rows whose readings are then moved in one batch. After each change compare()
 * runs. The change may come from this window, from storing a recalled quotation, from a master
 * window or from the external sqlite3 program. Meanwhile QSignalSpy counts modelReset to tell row
 * moves from a full reread, and QAbstractItemModelTester checks the models throughout.
 */
#include "core/Globals.h"
#include "core/Read自社情報.h"
#include "masters/MasterWindows.h"
#include "platform/db/KanaFold.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/OvreltaFixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The main window's product drop-down and customer names, read on demand from
// the masters' indexes, list exactly what the full ordered read of the masters
// lists, ties of the kana order included, after every kind of change.
class TestListOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listsAreTheFullOrderedRead_data();
    void listsAreTheFullOrderedRead();
    void readingsCrossingInOneBatch_data();
    void readingsCrossingInOneBatch();
    void readingEditedByAnotherToolIsReordered();
};

namespace {

// Readings that tie once folded (width, script, voicing), no reading, an empty one.
QVariant reading(int i)
{
    // Twelve forms cycle with i % 12, so i = 14 picks ガイ and, as 14 % 4 is 2, appends 14 % 3 = 2,
    // giving ガイ2.
    static const QStringList forms = {QStringLiteral("かい"), QStringLiteral("ｶﾞｲ"), QStringLiteral("ガイ"),
                                      QStringLiteral("がい"), QStringLiteral("カイ"), QStringLiteral("ｶｲ"),
                                      QStringLiteral("あ"),   QStringLiteral("ア"),   QStringLiteral("ｱ"),
                                      QStringLiteral(""),     QStringLiteral("ゔ"),   QStringLiteral("う")};
    // Because 13 and 12 share no factor, the null reading falls on each form in turn as i grows
    // (0, 13, 26, ...).
    if (i % 13 == 0)
        return QVariant(QMetaType::fromType<QString>());
    // A digit is appended only when i is not a multiple of 4, so one form recurs bare and with 0,
    // 1 or 2 after it, giving exact ties as well as near ones.
    return forms.at(i % forms.size()) + (i % 4 == 0 ? QString() : QString::number(i % 3));
}

// Inserts one product and one customer for each i in [from, to), both carrying reading(i) and the
// key kanaKey computes from it. Product names are 品 followed by 7919 * i % 10007, which scrambles
// name order against insertion order (i = 2 gives 品5831). Because 10007 is prime, the number never
// repeats for i below 10007, and for the largest i used here, 1399, the product stays within int.
void fill(const Database& db, int from, int to)
{
    // The whole range is committed as one transaction rather than row by row.
    exec(db, QStringLiteral("begin"));
    for (int i = from; i < to; ++i) {
        exec(db, QStringLiteral("insert into 商品マスタ (名称, ふりがな, かなキー) values (?, ?, ?)"),
             {QStringLiteral("品%1").arg(7919 * i % 10007), reading(i), kanaKey(reading(i))});
        // Every seventh customer has no name and is not listed.
        exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな, かなキー) values (?, ?, ?)"),
             {i % 7 == 3 ? QVariant(QMetaType::fromType<QString>()) : QVariant(QStringLiteral("客%1").arg(i)),
              reading(i), kanaKey(reading(i))});
    }
    exec(db, QStringLiteral("commit"));
}

// The full read in the kana order as the collation defines it.
QStringList ordered(const Database& db, const QString& sql)
{
    // Fills %1 with the sort terms: the stored かなキー, or kanafold(ふりがな) where the key is null, then
    // the reading under collation KANA for rows whose keys tie, then rowid so full ties come out
    // in insertion order. A row whose reading changed while its key did not therefore still sorts
    // by its old key.
    return columnValues(db, sql.arg(QStringLiteral("coalesce(かなキー, kanafold(ふりがな)), ふりがな collate KANA, rowid")));
}

// Reads column 0 of every row; a null cell becomes the text <null>, so a null name is never taken
// for an empty one.
QStringList shown(const WorkTableModel* model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << (model->value(row, 0).isNull() ? QStringLiteral("<null>") : model->value(row, 0).toString());
    return names;
}

// The expected product list follows the live setting cfg商品表示順: 品名順 sorts by 名称 and rowid, anything
// else by the kana order of ordered(). Customers with a null 顧客名 are left out, and both customer
// combos must hold the same list.
void compare(const StartedOvrelta& s)
{
    const auto* products = s.find<WorkTableModel>("dat商品参照");
    QCOMPARE(shown(products), liveSettings().cfg商品表示順 == u"品名順"
                                  ? columnValues(dbData, QStringLiteral("select 名称 from 商品マスタ order by 名称, rowid"))
                                  : ordered(dbData, QStringLiteral("select 名称 from 商品マスタ order by %1")));
    const QStringList customers =
        ordered(dbData, QStringLiteral("select 顧客名 from 顧客マスタ where 顧客名 is not null order by %1"));
    QCOMPARE(s.find<EditableCombo>("cmb顧客名")->items(), customers);
    QCOMPARE(s.find<EditableCombo>("cmb履歴顧客名")->items(), customers);
}

// Products 品A to 品G and customers 客A to 客G read あ, か, き, く, こ, さ, し.
const QStringList kLetters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                              QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G")};
// Index-matched with kLetters; the readings are distinct and already in kana order, so before any
// move the lists run A to G.
const QStringList kReadings = {QStringLiteral("あ"), QStringLiteral("か"), QStringLiteral("き"), QStringLiteral("く"),
                               QStringLiteral("こ"), QStringLiteral("さ"), QStringLiteral("し")};

// Each move is a letter and its new reading, "A:か".
QPair<QString, QString> move(const QString& m)
{
    // Splits at the first colon: "A:か" gives {"A", "か"}.
    return {m.section(QLatin1Char(':'), 0, 0), m.section(QLatin1Char(':'), 1)};
}

// Runs the sqlite3 program on the data file as a separate process, waits up to ten seconds, and
// fails unless it exits with 0 and writes nothing to standard error.
void runSqlite(const QString& file, const QString& sql)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {file, sql});
    QVERIFY(sqlite.waitForFinished(10000));
    QCOMPARE(sqlite.exitCode(), 0);
    QCOMPARE(sqlite.readAllStandardError(), QByteArray());
}

} // namespace

void TestListOrder::initTestCase()
{
    // Windows are unloaded and loaded again within one test, so closing the last one must not end
    // the application.
    QApplication::setQuitOnLastWindowClosed(false);
    registerMasterWindows();
}

void TestListOrder::listsAreTheFullOrderedRead_data()
{
    QTest::addColumn<QString>("order");
    QTest::newRow("by reading") << "ふりがな順";
    QTest::newRow("by name") << "品名順";
}

void TestListOrder::listsAreTheFullOrderedRead()
{
    QFETCH(QString, order);
    // Seeds 300 rows of each master under this data row's product order.
    StartedOvrelta s([&](const Database& db) {
        exec(db, QStringLiteral("update 自社情報 set 商品表示順 = ?"), {order});
        fill(db, 0, 300);
    });
    QVERIFY(s.loaded);
    // Both testers live to the end of the function, so every later insert, move or reset is
    // checked for model consistency.
    QAbstractItemModelTester productsTester(s.find<WorkTableModel>("dat商品参照"));
    QAbstractItemModelTester customersTester(s.find<WorkTableModel>("customerNames"));
    compare(s);

    // This window's own few changes: rows added, a reading changed (its key
    // with it, or not), a row deleted, a name changed.
    fill(dbData, 300, 320);
    exec(dbData, QStringLiteral("update 顧客マスタ set ふりがな = 'ん', かなキー = 'ん' where 顧客名 = '客5'"));
    // Only the reading changes and its かなキー stays, so ordered() keeps the row at its old key and
    // the new reading only breaks ties.
    exec(dbData, QStringLiteral("update 商品マスタ set ふりがな = 'ｱ' where rowid = 7"));
    exec(dbData, QStringLiteral("delete from 顧客マスタ where 顧客名 = '客8'"));
    // A null name drops 客9 from the customer lists, since compare() filters null names out.
    exec(dbData, QStringLiteral("update 顧客マスタ set 顧客名 = null where 顧客名 = '客9'"));
    // The spies start after the edits, so they count only resets caused by the clear that follows.
    QSignalSpy productResets(s.find<WorkTableModel>("dat商品参照"), &QAbstractItemModel::modelReset);
    QSignalSpy customerResets(s.find<WorkTableModel>("customerNames"), &QAbstractItemModel::modelReset);
    // A name box showing a row that moves keeps its text.
    auto* typed = s.find<EditableCombo>("cmb履歴顧客名");
    typed->setText(QStringLiteral("客5"));
    s.window->Clear見積書(true);
    compare(s);
    // The clear must apply these few changes without resetting either model.
    QCOMPARE(productResets.size() + customerResets.size(), 0);
    QCOMPARE(typed->text(), QStringLiteral("客5"));

    // Many at once read the lists again; what is typed in a name box stays.
    typed->setText(QStringLiteral("入力中"));
    // 1080 rows at once; here the customer model must reset, and the text typed in cmb履歴顧客名 must
    // survive that.
    fill(dbData, 320, 1400);
    s.window->Clear見積書(true);
    compare(s);
    QVERIFY(!customerResets.isEmpty());
    QCOMPARE(typed->text(), QStringLiteral("入力中"));
    // 入力中 matches no item, so the combo keeps it as text with no selected index.
    QCOMPARE(typed->currentIndex(), -1);
}

void TestListOrder::readingsCrossingInOneBatch_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("moves");

    // Each set pairs letters with their new readings. In the first, A moves from あ to か and C from
    // き to あ; B also reads か and has the later rowid, so the expected order becomes C, A, B, D, E,
    // F, G.
    const QList<QPair<const char*, QStringList>> moves = {
        {"one down past one going up", {"A:か", "C:あ"}},
        {"both down, the first past the second's old place", {"A:こ", "C:さ"}},
        {"one far up past one going down", {"A:か", "E:あ"}},
        {"onto the folded key of another", {"A:ガ", "C:カ", "E:か"}},
        {"three down past each other", {"A:こ", "B:け", "C:し"}},
    };
    // Every move set runs through each of the three ways, giving fifteen rows.
    for (const char* way : {"store of a recalled quotation", "商品 window", "顧客 window"}) {
        for (const auto& [name, changes] : moves)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(way), QString::fromUtf8(name))))
                << QString::fromUtf8(way) << changes;
    }
}

// Several readings change in one store; the lists move the changed rows
// without reading the masters again and end as the full ordered read.
void TestListOrder::readingsCrossingInOneBatch()
{
    QFETCH(QString, way);
    QFETCH(QStringList, moves);
    // Only the store path works through a quotation; customers is set only for the 顧客 window, so
    // the store path and the 商品 window check products.
    const bool byStore = way.startsWith(u"store");
    const bool customers = way.startsWith(u"顧客");
    StartedOvrelta s([&](const Database& db) {
        exec(db, QStringLiteral("update 自社情報 set 商品表示順 = 'ふりがな順'"));
        for (qsizetype i = 0; i < kLetters.size(); ++i) {
            exec(db, QStringLiteral("insert into 商品マスタ (名称, ふりがな, かなキー) values (?, ?, ?)"),
                 {QStringLiteral("品") + kLetters.at(i), kReadings.at(i), kanaKey(kReadings.at(i))});
            exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな, かなキー) values (?, ?, ?)"),
                 {QStringLiteral("客") + kLetters.at(i), kReadings.at(i), kanaKey(kReadings.at(i))});
        }
        // A stored quotation whose lines carry the products' earlier readings.
        exec(db, QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付, 顧客名) values (1, '2024-05-01', '客A')"));
        for (qsizetype line = 0; line < moves.size(); ++line) {
            const auto [letter, to] = move(moves.at(line));
            exec(db, QStringLiteral("insert into 見積書 (伝票番号, 行番号, 伝票区分, 名称, ふりがな) values (1, ?, 1, ?, ?)"),
                 {line, QStringLiteral("品") + letter, to});
        }
    });
    QVERIFY(s.loaded);
    auto* products = s.find<WorkTableModel>("dat商品参照");
    auto* names = s.find<WorkTableModel>("customerNames");
    // Fatal mode stops at the first inconsistent signal, so a wrong row move fails where it
    // happens.
    QAbstractItemModelTester productsTester(products, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester customersTester(names, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The spies start before anything is done, so every reset from the batch onward is counted.
    QSignalSpy resets(products, &QAbstractItemModel::modelReset);
    QSignalSpy nameResets(names, &QAbstractItemModel::modelReset);

    // The key clicks and focus changes below need the window active.
    s.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.window));
    if (byStore) {
        // Typing 1 into txtNo and leaving it recalls quotation 1, which is confirmed by its
        // customer 客A appearing.
        auto* number = s.find<TextField>("txtNo");
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("1"));
        s.find<TextField>("txt件名")->setFocus();
        QCOMPARE(s.find<EditableCombo>("cmb顧客名")->text(), QStringLiteral("客A"));
        // Two yes answers are queued before cmd登録 is clicked; unexpected() after the branch must
        // be 0.
        s.presenter.expect(true);
        s.presenter.expect(true);
        QTest::mouseClick(s.find<QPushButton>("cmd登録"), Qt::LeftButton);
    } else {
        QTest::mouseClick(s.find<QPushButton>(customers ? "cmd顧客" : "cmd商品"), Qt::LeftButton);
        QWidget* master = shownWindow(customers ? QStringLiteral("Frm顧客情報") : QStringLiteral("Frm商品情報"));
        QVERIFY(master);
        for (const QString& m : std::as_const(moves)) {
            const auto [letter, to] = move(m);
            // All moves are written into the master window's work table in dbWork before a single
            // cmd登録, so they reach the master as one batch.
            exec(dbWork, customers ? QStringLiteral("update w顧客マスタ set ふりがな = ? where 顧客名 = ?")
                                   : QStringLiteral("update w商品マスタ set ふりがな = ? where 名称 = ?"),
                 {to, (customers ? QStringLiteral("客") : QStringLiteral("品")) + letter});
        }
        s.presenter.expect(true);
        QTest::mouseClick(control<QPushButton>(master, QStringLiteral("cmd登録")), Qt::LeftButton);
        QTest::mouseClick(s.find<QPushButton>("cmdクリア"), Qt::LeftButton);
    }
    QCOMPARE(s.presenter.unexpected(), 0);
    for (const QString& m : std::as_const(moves)) {
        const auto [letter, to] = move(m);
        // Each master row now holds its new reading, whichever way was taken.
        QCOMPARE(dbData.scalar(customers ? QStringLiteral("select ふりがな from 顧客マスタ where 顧客名 = ?")
                                         : QStringLiteral("select ふりがな from 商品マスタ where 名称 = ?"),
                               {(customers ? QStringLiteral("客") : QStringLiteral("品")) + letter})
                     .toString(),
                 to);
    }
    compare(s);
    // The batch must reach both models as row moves, with no reset.
    QCOMPARE(resets.size() + nameResets.size(), 0);

    // And through every later clear.
    QTest::mouseClick(s.find<QPushButton>("cmdクリア"), Qt::LeftButton);
    compare(s);
}

// The reading changed with the command-line tool, its key left as it was: the
// next clear, and the next start, order the row by its new reading.
void TestListOrder::readingEditedByAnotherToolIsReordered()
{
    QString dataPath;
    StartedOvrelta s([&](const Database& db) {
        exec(db, QStringLiteral("update 自社情報 set 商品表示順 = 'ふりがな順'"));
        fill(db, 0, 40);
        // The stored keys やまた and ほると differ from their readings, so an edit that changes only the
        // reading leaves a stale key behind. The key やまた is why 山田商店 is expected last at start.
        exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな, かなキー) values ('山田商店', 'やまだ', 'やまた')"));
        exec(db, QStringLiteral("insert into 商品マスタ (名称, ふりがな, かなキー) values ('ボルト', 'ぼると', 'ほると')"));
        dataPath = db.sql().databaseName();
    });
    QVERIFY(s.loaded);
    QCOMPARE(s.find<EditableCombo>("cmb顧客名")->items().constLast(), QStringLiteral("山田商店"));

    // Changes readings behind the window's back: the keys stay as they were, and 座金 gets no key at
    // all.
    runSqlite(dataPath, QStringLiteral("update 顧客マスタ set ふりがな = 'あああ' where 顧客名 = '山田商店'; "
                                       "update 商品マスタ set ふりがな = 'ｱｱ' where 名称 = 'ボルト'; "
                                       "insert into 商品マスタ (名称, ふりがな) values ('座金', 'ざがね');"));
    s.window->Clear見積書(true);
    compare(s);
    // The clear has rewritten the stale key from the new reading.
    QCOMPARE(dbData.scalar(QStringLiteral("select かなキー from 顧客マスタ where 顧客名 = '山田商店'")).toString(),
             QStringLiteral("あああ"));
    // With its key now あああ, 山田商店 must sit after exactly the named customers whose key sorts below
    // あああ.
    QCOMPARE(s.find<EditableCombo>("cmb顧客名")->items().indexOf(QStringLiteral("山田商店")),
             columnValues(dbData, QStringLiteral("select 顧客名 from 顧客マスタ where 顧客名 is not null "
                                                 "and かなキー < 'あああ'")).size());

    // Everything is unloaded before the next external edit, so the fresh window must pick that
    // edit up while loading.
    s.window->Form_Unload();
    WindowRegistry::unloadAllExcept(nullptr);
    runSqlite(dataPath, QStringLiteral("update 顧客マスタ set ふりがな = 'んん' where 顧客名 = '山田商店'; "
                                       "update 商品マスタ set ふりがな = 'ヴ' where 名称 = '座金';"));
    // A new Ovrelta from the registry replaces the unloaded one, and its Form_Load must succeed.
    s.window = &WindowRegistry::instance<Ovrelta>();
    QVERIFY(s.window->Form_Load());
    compare(s);
    // んん sorts after every other reading, so 山田商店 returns to the end.
    QCOMPARE(s.find<EditableCombo>("cmb顧客名")->items().constLast(), QStringLiteral("山田商店"));
}

QTEST_MAIN(TestListOrder)
#include "tst_listorder.moc"
