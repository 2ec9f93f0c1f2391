/*
 * Drives the customer search dialog FrmKokyakuBrenn through its CustomerSearch component, using a
 * test data file of seven customers. It checks which names the grid lists for the four search
 * boxes and the kana buttons, what picking and cancelling hand back, the row limit and paging, NUL
 * characters, and the message box shown when the data file cannot be opened. init() builds a fresh
 * database and ModKokyakuBrenn before every test function and every data row, and cleanup()
 * destroys the module before the database. Each dialog test goes through search(), which registers
 * its steps with onNextDialog before FormShow() blocks on the modal dialog, then reads the pick
 * with SetRetVal().
 */
#include "lookup/customer/CustomerSearch.h"
#include "lookup/customer/FrmKokyakuBrenn.h"
#include "lookup/customer/ModKokyakuBrenn.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ModelTesters.h"
#include "tests/support/Paging.h"
#include "tests/support/ScriptedPresenter.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

#include <sqlite3.h>

namespace {

// Each row covers a case: a half-width voiced reading, a literal % and _ in a name, an apostrophe
// (doubled inside the SQL literal), and a row with null info and a null reading.
void addCustomers(const Database& db)
{
    exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, 顧客情報, ふりがな) values "
                            "('山田商店', '東京 03-1111-2222', 'やまだしょうてん'),"
                            "('ヤマダ電機', '大阪 06-3333-4444', 'ヤマダデンキ'),"
                            "('ｶﾞｽ会社', '名古屋 052-0000', 'ｶﾞｽｶﾞｲｼｬ'),"
                            "('パン屋', '横浜 045-1111', 'ぱんや'),"
                            "('100%_商事', '京都 075-0000', 'ひゃく'),"
                            "('O''Brien', '札幌 011-1111', 'おぶらいえん'),"
                            "('読みなし', null, null)"));
}


// The names the grid lists, the blank last row included.
QStringList gridNames(FrmKokyakuBrenn* dialog)
{
    QStringList names;
    // Reads column 0 of every row of Grid参照's model. Expected lists therefore end with "", the
    // grid's blank last row.
    const QAbstractItemModel* model = control<QTableView>(dialog, "Grid参照")->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

// One search as the customer window runs it: the steps act on the dialog
// while FormShow() waits. A dialog the steps leave open fails the test.
QVariant search(ModKokyakuBrenn& mod, const QString& dataFile, const std::function<void(FrmKokyakuBrenn*)>& steps)
{
    // Built on the module it is given, so pickAndCancel can run several searches on the same
    // m_mod.
    CustomerSearch component(mod);
    component.pcDataFile = dataFile;
    component.pcColorSet = qint16(1);
    onNextDialog<FrmKokyakuBrenn>(steps);
    // A failed showing returns a non-empty placeholder string, so it can never be mistaken for a
    // cancel (invalid QVariant) or a pick of the blank row (empty string).
    if (!component.FormShow())
        return QStringLiteral("<not shown>");
    component.SetRetVal();
    return component.pc顧客名;
}

void click(FrmKokyakuBrenn* dialog, const QString& name)
{
    // Uses a real mouse press and release rather than click(), so the button reacts as it does to
    // a user.
    QTest::mouseClick(control<QPushButton>(dialog, name), Qt::LeftButton);
}

} // namespace

// The customer search dialog and its component, driven as the customer window drives them.
class TestCustomerSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void filters_data();
    void filters();
    void kanaButtons_data();
    void kanaButtons();
    void pickAndCancel();
    void atMost1000Rows();
    void pagingThroughAFullList();
    void nulMatchesOnlyItself_data();
    void nulMatchesOnlyItself();
    void unopenableFileShowsNoDialog_data();
    void unopenableFileShowsNoDialog();

private:
    EveryModelTested m_models;
    std::unique_ptr<TestDatabases> m_db;
    std::unique_ptr<ModKokyakuBrenn> m_mod;
};

void TestCustomerSearch::init()
{
    // Runs before each data row as well, so rows never see customers inserted by an earlier row,
    // such as the NUL row.
    m_db = std::make_unique<TestDatabases>();
    addCustomers(m_db->data);
    m_mod = std::make_unique<ModKokyakuBrenn>();
}

void TestCustomerSearch::cleanup()
{
    m_mod.reset();
    m_db.reset();
}

void TestCustomerSearch::filters_data()
{
    // The order of the four boxes matches the fields array in filters() and
    // nulMatchesOnlyItself().
    QTest::addColumn<QStringList>("boxes"); // 電話番号, かな, 顧客名, 住所1
    QTest::addColumn<QStringList>("names");

    // 読みなし has no reading and comes first. The rest follow in kana order, with hiragana, katakana
    // and half-width forms compared alike: ぱんや before ひゃく, and やまだしょうてん before ヤマダデンキ.
    QTest::newRow("all empty: every customer in reading order, then the blank row")
        << QStringList{"", "", "", ""}
        << QStringList{"読みなし", "O'Brien", "ｶﾞｽ会社", "パン屋", "100%_商事", "山田商店", "ヤマダ電機", ""};
    QTest::newRow("phone and name") << QStringList{"03-", "", "山田", ""} << QStringList{"山田商店", ""};
    // The hiragana やまだ also matches the katakana reading ヤマダデンキ.
    QTest::newRow("reading in another kana form") << QStringList{"", "やまだ", "", ""}
                                                  << QStringList{"山田商店", "ヤマダ電機", ""};
    // 商 typed into 住所1 finds 100%_商事 and 山田商店, neither of which has 商 in its info, and lists them
    // in reading order (ひゃく before やまだ).
    QTest::newRow("the address box looks in the name") << QStringList{"", "", "", "商"}
                                                       << QStringList{"100%_商事", "山田商店", ""};
    QTest::newRow("reading and address") << QStringList{"", "やま", "", "電"} << QStringList{"ヤマダ電機", ""};
    // % and _ must match only names that contain the character itself, never act as wildcards.
    QTest::newRow("% is literal") << QStringList{"", "", "%", ""} << QStringList{"100%_商事", ""};
    QTest::newRow("_ is literal") << QStringList{"", "", "", "_"} << QStringList{"100%_商事", ""};
    QTest::newRow("a quote") << QStringList{"", "", "'", ""} << QStringList{"O'Brien", ""};
    // With no match the grid still shows its blank row.
    QTest::newRow("no match: one blank row") << QStringList{"999", "", "", ""} << QStringList{""};
}

void TestCustomerSearch::filters()
{
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, names);
    const QVariant picked = search(*m_mod, m_db->folder().dataPath(), [&](FrmKokyakuBrenn* dialog) {
        // Opening the dialog runs no search, so the grid starts with no rows at all.
        QVERIFY(gridNames(dialog).isEmpty());
        const char* fields[] = {"txt電話番号", "txtかな", "txt顧客名", "txt住所1"};
        for (int i = 0; i < 4; ++i)
            type(control<QLineEdit>(dialog, fields[i]), boxes[i]);
        click(dialog, "cmd検索");
        QCOMPARE(gridNames(dialog), names);
        // クリア only moves the focus.
        click(dialog, "cmdクリア");
        QVERIFY(hasFocusIn(control<QLineEdit>(dialog, "txt電話番号")));
        // After クリア the boxes keep their text and the grid keeps its rows.
        QCOMPARE(control<QLineEdit>(dialog, "txt住所1")->text(), boxes[3]);
        QCOMPARE(gridNames(dialog), names);
        // cmd選択 picks the current row, which is the first name, or the blank row when nothing
        // matched; that is what names.first() stands for below.
        click(dialog, "cmd選択");
    });
    QCOMPARE(picked.toString(), names.first());
}

void TestCustomerSearch::kanaButtons_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("hiragana and katakana readings") << "や" << QStringList{"山田商店", "ヤマダ電機", ""};
    // The half-width voiced reading ｶﾞｽｶﾞｲｼｬ is found under the plain か button.
    QTest::newRow("a voiced half-width reading") << "か" << QStringList{"ｶﾞｽ会社", ""};
    QTest::newRow("a semi-voiced reading") << "は" << QStringList{"パン屋", ""};
    QTest::newRow("plain hiragana") << "ひ" << QStringList{"100%_商事", ""};
    // Every button captioned い, wherever it sits, must list the same thing: only the blank row,
    // since no reading starts with い.
    QTest::newRow("い of the や row is the い of the あ row") << "い" << QStringList{""};
    const QStringList withReading{"O'Brien", "ｶﾞｽ会社", "パン屋", "100%_商事", "山田商店", "ヤマダ電機", ""};
    // ゐ and the full-width blank list every customer that has a reading, in reading order, leaving
    // out 読みなし.
    QTest::newRow("ゐ lists every customer with a reading") << "ゐ" << withReading;
    QTest::newRow("the blank lists every customer with a reading") << "　" << withReading;
}

void TestCustomerSearch::kanaButtons()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, names);
    search(*m_mod, m_db->folder().dataPath(), [&](FrmKokyakuBrenn* dialog) {
        QList<QPushButton*> keys;
        // A caption can appear on more than one cmd50_ button, so every matching button is clicked
        // and checked.
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->objectName().startsWith("cmd50_") && b->text() == caption)
                keys << b;
        if (names.isEmpty()) {
            QVERIFY(keys.isEmpty());
        } else {
            QVERIFY(!keys.isEmpty());
            for (QPushButton* key : keys) {
                QTest::mouseClick(key, Qt::LeftButton);
                // The busy message must already be hidden when the click returns.
                QVERIFY(!control<QWidget>(dialog, "Msg検索中")->isVisible());
                QCOMPARE(gridNames(dialog), names);
            }
        }
        // Escape closes the dialog without a pick, so search() returns normally.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

// Only a pick hands back a name; each showing starts with none.
void TestCustomerSearch::pickAndCancel()
{
    const QString data = m_db->folder().dataPath();
    // Closing hands back an invalid QVariant. Selecting with only the blank row listed hands back
    // an empty string.
    QVERIFY(!search(*m_mod, data, [](FrmKokyakuBrenn* dialog) { click(dialog, "cmd閉じる"); }).isValid());
    QCOMPARE(search(*m_mod, data, [](FrmKokyakuBrenn* dialog) { click(dialog, "cmd選択"); }), QVariant(QString()));

    const QVariant picked = search(*m_mod, data, [](FrmKokyakuBrenn* dialog) {
        // After this button the test expects ヤマダ電機 in row 1; the single click makes that row
        // current and the double click picks it and closes the dialog.
        click(dialog, "cmd50_35");
        auto* grid = control<QTableView>(dialog, "Grid参照");
        const QPoint at = grid->visualRect(grid->model()->index(1, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    });
    QCOMPARE(picked.toString(), QStringLiteral("ヤマダ電機"));
    // Escape pressed inside the grid after a search also closes the dialog with no pick.
    QVERIFY(!search(*m_mod, data, [](FrmKokyakuBrenn* dialog) {
                 click(dialog, "cmd検索");
                 QTest::keyClick(control<QWidget>(dialog, "Grid参照"), Qt::Key_Escape);
             }).isValid());
}

void TestCustomerSearch::atMost1000Rows()
{
    exec(m_db->data, QStringLiteral("delete from 顧客マスタ"));
    // Readings run opposite to names: 客0001 gets あ1001 and 客1001 gets あ0001. In reading order the
    // grid shows 客1001 down to 客0002 (1000 rows) plus the blank row, so 客0001, which sorts last,
    // is left out.
    exec(m_db->data, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1001) "
                                    "insert into 顧客マスタ (顧客名, ふりがな) "
                                    "select printf('客%04d', i), printf('あ%04d', 1002 - i) from n"));
    search(*m_mod, m_db->folder().dataPath(), [](FrmKokyakuBrenn* dialog) {
        click(dialog, "cmd検索");
        const QStringList names = gridNames(dialog);
        QCOMPARE(names.size(), 1001);
        QCOMPARE(names.first(), QStringLiteral("客1001"));
        QCOMPARE(names.at(999), QStringLiteral("客0002"));
        QCOMPARE(names.last(), QString());
        click(dialog, "cmd閉じる");
    });
}

void TestCustomerSearch::pagingThroughAFullList()
{
    exec(m_db->data, QStringLiteral("delete from 顧客マスタ"));
    // Here the readings follow the names. After paging to the end and back, 1000 rows are
    // expected, the cursor is back on row 0, and row 999 is 客1000.
    exec(m_db->data, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                                    "insert into 顧客マスタ (顧客名, ふりがな) "
                                    "select printf('客%04d', i), printf('あ%04d', i) from n"));
    search(*m_mod, m_db->folder().dataPath(), [](FrmKokyakuBrenn* dialog) {
        click(dialog, "cmd検索");
        auto* grid = control<QTableView>(dialog, "Grid参照");
        QCOMPARE(pageToTheEndAndBack(grid), 1000);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(gridNames(dialog).at(999), QStringLiteral("客1000"));
        click(dialog, "cmd閉じる");
    });
}

// A NUL typed into a box matches only a NUL, and a stored NUL does not hide
// what follows it.
void TestCustomerSearch::nulMatchesOnlyItself_data()
{
    // A string holding one NUL character, used as a box value.
    const QString nul(QChar(0));
    QTest::addColumn<QStringList>("boxes"); // 電話番号, かな, 顧客名, 住所1
    QTest::addColumn<QStringList>("names");
    QTest::newRow("NUL in the name box") << QStringList{"", "", nul, ""} << QStringList{"NUL入り商会", ""};
    QTest::newRow("name after a stored NUL") << QStringList{"", "", "", "商会"} << QStringList{"NUL入り商会", ""};
    QTest::newRow("phone after a stored NUL") << QStringList{"9999", "", "", ""} << QStringList{"NUL入り商会", ""};
    QTest::newRow("NUL in the phone box") << QStringList{nul, "", "", ""} << QStringList{"NUL入り商会", ""};
    QTest::newRow("reading after a stored NUL") << QStringList{"", "しょうかい", "", ""} << QStringList{"NUL入り商会", ""};
    QTest::newRow("NUL and more in the reading box") << QStringList{"", "や" + nul, "", ""} << QStringList{""};
}

void TestCustomerSearch::nulMatchesOnlyItself()
{
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, names);
    const QString nul(QChar(0));
    // Bound parameters keep the NUL inside each stored string. かなキー is left null for this row.
    exec(m_db->data, QStringLiteral("insert into 顧客マスタ (顧客名, 顧客情報, ふりがな, かなキー) values (?, ?, ?, null)"),
         {QStringLiteral("NUL入り") + nul + QStringLiteral("商会"), QStringLiteral("東京") + nul + QStringLiteral("9999"),
          QStringLiteral("ぬる") + nul + QStringLiteral("しょうかい")});
    search(*m_mod, m_db->folder().dataPath(), [&](FrmKokyakuBrenn* dialog) {
        const char* fields[] = {"txt電話番号", "txtかな", "txt顧客名", "txt住所1"};
        for (int i = 0; i < 4; ++i)
            type(control<QLineEdit>(dialog, fields[i]), boxes[i]);
        // The name box must keep the NUL that was typed into it.
        QCOMPARE(control<QLineEdit>(dialog, fields[2])->text(), boxes[2]);
        click(dialog, "cmd検索");
        QStringList shown = gridNames(dialog);
        // NULs are removed from the shown names before comparing, so NUL入り商会 stands for the stored
        // name with its NUL.
        shown.replaceInStrings(nul, QString());
        QCOMPARE(shown, names);
        click(dialog, "cmd閉じる");
    });
}

// The box names the file and advises by the cause the engine gave.
void TestCustomerSearch::unopenableFileShowsNoDialog_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("told");
    QTest::newRow("no file there") << "missing" << "ファイルを開けません。次のファイルとそのフォルダーがあり";
    QTest::newRow("no database") << "letter" << "ファイルが壊れているか、このプログラムのデータファイルではありません。";
    QTest::newRow("locked by another program") << "locked" << "ファイルを他のプログラムが使っています。";
    QTest::newRow("no file named") << "" << "検索するデータファイルが指定されていません。";
}

void TestCustomerSearch::unopenableFileShowsNoDialog()
{
    QFETCH(QString, cause);
    QFETCH(QString, told);
    QString file = m_db->folder().dataPath();
    // Stays null except for the locked case; sqlite3_close on a null handle does nothing.
    sqlite3* other = nullptr;
    if (cause == u"missing") {
        file = m_db->folder().path() + "missing.mdb";
    } else if (cause == u"letter") {
        file = m_db->folder().path() + "letter.mdb";
        QFile letter(file);
        QVERIFY(letter.open(QIODevice::WriteOnly));
        QCOMPARE(letter.write(QByteArray(8192, 'x')), 8192);
    } else if (cause == u"locked") {
        // A second raw connection holds an exclusive transaction until sqlite3_close below, so the
        // component meets a locked file.
        QCOMPARE(sqlite3_open_v2(file.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
    } else {
        // An empty name is the no-file-named case.
        file.clear();
    }
    // The component must also log a warning that starts this way, or the test fails.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("customer search: cannot open"));
    CustomerSearch component(*m_mod);
    component.pcDataFile = file;
    // boxes records every message box the component raises; shown() and last() read them back.
    ScriptedPresenter boxes;
    boxes.expect(false);
    // FormShow() must fail without showing the dialog; no onNextDialog steps are registered.
    QVERIFY(!component.FormShow().ok);
    sqlite3_close(other);
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.last().icon, MessageIcon::Critical);
    const QString text = boxes.last().text;
    QVERIFY2(text.contains(told), qPrintable(text));
    // The box must name the file with native separators and must not give the read-permission
    // advice.
    QVERIFY2(text.contains(QDir::toNativeSeparators(file)), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("読み取りが許可されているか")), qPrintable(text));
    component.SetRetVal();
    // A failed showing leaves no pick behind.
    QVERIFY(!component.pc顧客名.isValid());
}

QTEST_MAIN(TestCustomerSearch)
#include "tst_customersearch.moc"
