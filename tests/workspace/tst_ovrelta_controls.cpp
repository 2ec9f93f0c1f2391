/*
 * Checks the main window as it is built. Each named control must exist exactly once, with the
 * expected kind, caption and tooltip, at its designed twips position and size, and on the right
 * tab page. Hidden panels, the data models and the grid's column drop-downs are checked too. One
 * window, taken from WindowRegistry in initTestCase, serves every test function, and
 * cleanupTestCase unloads all windows. The data functions use the object name as the row tag,
 * which the test functions read back with QTest::currentDataTag.
 */
#include "platform/text/Twips.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/widgets/ChoiceCombo.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/LineControl.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ModelTesters.h"
#include "workspace/Ovrelta.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The main window's inventory, as built, before any database is open.
class TestOvreltaControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // All test functions share this one instance.
    void initTestCase() { m_window = &WindowRegistry::instance<Ovrelta>(); }
    void cleanupTestCase() { WindowRegistry::unloadAllExcept(nullptr); }

    void everyControlWithItsCaption_data();
    void everyControlWithItsCaption();
    void placedWhereTheDesignPutsThem_data();
    void placedWhereTheDesignPutsThem();
    void tabsPanelsAndDataControls();

private:
    EveryModelTested m_models;
    Ovrelta* m_window = nullptr;
};

namespace {

// Maps a kind word to a type check; an unknown word returns false, so a misspelt kind fails its
// row rather than passing. A picture must be a PictureButton with no text and a non-null icon,
// which keeps image buttons apart from captioned ones.
bool isKind(QWidget* w, const QString& kind)
{
    if (kind == u"button")
        return qobject_cast<QPushButton*>(w);
    if (kind == u"picture")
        return dynamic_cast<PictureButton*>(w) && static_cast<PictureButton*>(w)->text().isEmpty()
            && !static_cast<PictureButton*>(w)->icon().isNull();
    if (kind == u"label")
        return qobject_cast<QLabel*>(w);
    if (kind == u"text")
        return qobject_cast<TextField*>(w);
    if (kind == u"memo")
        return qobject_cast<MemoField*>(w);
    if (kind == u"number")
        return qobject_cast<NumberEdit*>(w);
    if (kind == u"date")
        return qobject_cast<DateEdit*>(w);
    if (kind == u"list")
        return qobject_cast<EditableCombo*>(w);
    if (kind == u"choose")
        return qobject_cast<ChoiceCombo*>(w);
    if (kind == u"grid")
        return qobject_cast<SheetGrid*>(w);
    if (kind == u"dropdown")
        return qobject_cast<DropDownList*>(w);
    if (kind == u"panel")
        return dynamic_cast<Panel3D*>(w);
    if (kind == u"check")
        return qobject_cast<QCheckBox*>(w);
    if (kind == u"line")
        return dynamic_cast<LineControl*>(w);
    return false;
}

// Only buttons and labels have a caption here; any other widget yields an empty string, so its row
// must leave the caption empty.
QString captionOf(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return {};
}

} // namespace

void TestOvreltaControls::everyControlWithItsCaption_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    // The row tag is the object name; caption and tooltip default to empty, so a row that omits
    // them asserts that the control has none.
    const auto row = [](const QString& name, const QString& kind, const QString& caption = {},
                        const QString& tooltip = {}) { QTest::newRow(name.toUtf8()) << kind << caption << tooltip; };

    row("cmd閉じる", "button", "閉じる", "見積書を終了します。伝票の登録は忘れてませんか");
    row("cmd登録", "button", "登録", "見積書を登録保存します");
    row("cmd削除", "button", "削除", "画面上の伝票を削除します。一度削除するともとに戻せません。");
    row("cmdクリア", "button", "クリア", "見積書を画面上から消去します。登録済みの見積書は無くなりません。");
    row("cmd印刷", "button", "印刷", "印刷サブメニューを開きます");
    row("cmd顧客", "button", "顧客", "顧客情報画面を開きます");
    row("cmd商品", "button", "商品", "商品情報フォームを開きます");
    row("cmdコード表", "button", "コード", "コード登録フォームを開きます");
    row("cmd設定", "button", "設定", "設定画面を開きます");
    row("cmd表紙編集", "button", "表紙", "表紙ほ編集します");

    row("cmdBef", "picture", {}, "１つ前の番号の見積書を表示します。");
    row("cmdNext", "picture", {}, "次の番号の見積書を表示します。");
    row("Label13", "label", "No.");
    row("txtNo", "text");
    row("dt日付", "date");
    row("txt顧客情報", "memo");
    row("cmd郵便", "picture", {}, "郵便番号検索フォームを開きます");
    row("cmb顧客名", "list");
    row("cmb敬称", "list");
    row("Lbl件名", "label", "件　　　名");
    row("txt件名", "text");
    row("lbl有効期限", "label", "有効期限");
    row("cmb有効期限", "list");
    row("Lbl支払条件", "label", "支払条件");
    row("cmb支払条件", "list");
    row("Lbl受渡場所", "label", "受渡場所");
    row("cmb受渡場所", "list");
    row("Lbl納期", "label", "納　　期");
    row("cmb納期", "list");
    row("lbl合計", "label", "お見積金額");
    row("num見積金額", "number");
    row("lbl自社名", "label");
    row("lbl自社情報", "label");
    // Sixteen line controls in all, Line1 to Line8 and 印鑑Line1 to 印鑑Line8.
    for (int i = 1; i <= 8; ++i) {
        row(QStringLiteral("Line%1").arg(i), "line");
        row(QStringLiteral("印鑑Line%1").arg(i), "line");
    }
    // txt印鑑(0) to txt印鑑(3), with the index written into the object name.
    for (int i = 0; i < 4; ++i)
        row(QStringLiteral("txt印鑑(%1)").arg(i), "text");

    row("cmd標準", "button", "標準設定", "見積条件を標準設定にします");
    row("cmd行削除", "button", "行削除", "明細行のフォーカスのある行を１行削除します。");
    row("cmd行挿入", "button", "行挿入");
    row("cmd小計", "button", "小計", "小計を計算し、明細行のフォーカスがある部分に小計行を挿入します。");
    row("cmd商品検索", "button", "商品", "商品を検索し明細らんの位置へ記入します");
    row("cmdHint", "picture");
    row("Grid明細", "grid");
    // One row per grid drop-down; the column each one serves is checked in
    // tabsPanelsAndDataControls.
    for (const char* dd : {"DD商品参照", "DD品種", "DD規格", "DD単位参照", "DD備考参照"})
        row(QString::fromUtf8(dd), "dropdown");

    row("Label11", "label", "メモ");
    row("txtメモ", "memo");
    row("lbl税抜計", "label", "税抜計");
    row("num税抜計", "number");
    row("Lbl消費税", "label", "消費税");
    row("num消費税", "number");
    row("Label28", "label", "調整額");
    row("num調整額", "number");
    row("Label12", "label", "合　計");
    row("num合計", "number");

    row("Cn印刷選択", "panel");
    row("cmd印刷実行", "button", "印刷", "印刷を実行します。");
    row("cmdプレビュー", "button", "ﾌﾟﾚﾋﾞｭｰ", "実際に印刷される印刷情報を一度画面に表示します。表示後にプリンタ出力も可能です");
    row("cmd選択閉じる", "button", "閉じる", "印刷サブ画面を閉じます");
    row("chk日付印刷", "check");
    row("Label23", "label", "日付を印刷");
    row("cmb用紙選択", "choose");
    row("Label26", "label", "用紙選択");
    row("Label22", "label");
    row("CnEntryMsg", "panel");
    row("EntryMsg", "label");

    row("Label8", "label", "顧客名");
    row("cmb履歴顧客名", "list");
    row("Label9", "label", "期間");
    row("txt開始", "date");
    row("Label1", "label", "～");
    row("txt終了", "date");
    row("Label15", "label", "登録件数");
    row("txt登録数", "text");
    row("Grid履歴リスト", "grid");
    row("Container3D6", "panel");
    row("cmd読込", "button", "読込");
    row("cmd履歴削除", "button", "削除");
    row("cmd履歴クリア", "button", "クリア");
    row("cmd見積書", "button", "見積書");
    row("cmdHint2", "picture");
    row("CnRirekiMsg", "panel");
    row("lblRirekiMsg", "label");
    for (const char* panel : {"Container3D1", "Container3D2", "Container3D3", "Container3D4"})
        row(QString::fromUtf8(panel), "panel");
}

void TestOvreltaControls::everyControlWithItsCaption()
{
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QString, tooltip);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    QWidget* w = control<QWidget>(m_window, name);
    QVERIFY2(w, qPrintable(name));
    // Counts every child widget with this name, so a second control of the same name fails here
    // even when the lookup above found one.
    QCOMPARE(m_window->findChildren<QWidget*>(name).size(), 1);
    QVERIFY2(isKind(w, kind), qPrintable(kind));
    QCOMPARE(captionOf(w), caption);
    QCOMPARE(w->toolTip(), tooltip);
}

void TestOvreltaControls::placedWhereTheDesignPutsThem_data()
{
    QTest::addColumn<QRect>("twipsGeometry");
    // A width or height of -1 means only the position is checked.
    const auto row = [](const char* name, int left, int top, int width = -1, int height = -1) {
        QTest::newRow(name) << QRect(left, top, width, height);
    };
    // The outer frames come first: the container, the tab control and the side panel, each with
    // its full size.
    row("Container3D1", 0, 0, 13875, 9495);
    row("Tab1", 120, 60, 13635, 9375);
    row("Container3D3", 12540, 450, 915, 8715);
    row("cmdBef", 360, 0);
    row("cmdNext", 660, 0);
    row("txtNo", 1560, 60);
    row("txt顧客情報", 240, 420, 4515, 735);
    row("cmb顧客名", 240, 1200);
    row("cmb敬称", 4800, 1200);
    row("txt件名", 1320, 1660);
    row("cmb有効期限", 1320, 1950);
    row("cmb支払条件", 1320, 2340);
    row("cmb受渡場所", 1320, 2730);
    row("cmb納期", 1320, 3120);
    row("num見積金額", 1560, 3510);
    row("lbl自社名", 7620, 540);
    row("lbl自社情報", 7740, 960, 4455, 1455);
    row("cmd標準", 4860, 2940);
    row("cmd行削除", 5880, 2940);
    row("cmd行挿入", 6600, 2940);
    row("cmd小計", 7320, 2940);
    row("cmd商品検索", 7980, 2940);
    row("cmdHint", 9060, 2940);
    row("Grid明細", 180, 3960, 12075, 3900);
    row("txtメモ", 600, 7980, 5895, 855);
    row("num税抜計", 7980, 7980);
    row("num消費税", 10560, 7980);
    row("num調整額", 7980, 8400);
    row("num合計", 10560, 8400);
    row("Cn印刷選択", 9540, 3540, 2835, 1515);
    // These controls sit inside other widgets, and pos() is relative to the parent, so 60, 60 is
    // an offset within their container.
    row("cmd印刷実行", 60, 60, 915, 915);
    row("cmdプレビュー", 1020, 60, 915, 915);
    row("cmd選択閉じる", 1980, 60, 795, 915);
    row("chk日付印刷", 540, 1140, 255, 255);
    row("Label23", 900, 1140, 1275, 255);
    row("Label26", 180, 1680, 1035, 255);
    row("cmb用紙選択", 1200, 1620, 1515, 360);
    row("Label22", 60, 60, 2655, 1335);
    row("Grid履歴リスト", 180, 675, 11955, 8115);
}

void TestOvreltaControls::placedWhereTheDesignPutsThem()
{
    QFETCH(QRect, twipsGeometry);
    QWidget* w = control<QWidget>(m_window, QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY(w);
    // Negative sizes are clamped to 0 so twipsRect still converts the position; cmdBef at (360, 0,
    // -1, -1) becomes twipsRect(360, 0, 0, 0), and only its top left is compared.
    const QRect expected = twipsRect(twipsGeometry.x(), twipsGeometry.y(), qMax(0, twipsGeometry.width()),
                                     qMax(0, twipsGeometry.height()));
    QCOMPARE(w->pos(), expected.topLeft());
    if (twipsGeometry.width() >= 0)
        QCOMPARE(w->size(), expected.size());
}

void TestOvreltaControls::tabsPanelsAndDataControls()
{
    auto* tabs = control<TabControl>(m_window, QStringLiteral("Tab1"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("見積書"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("履　歴"));
    QVERIFY(tabs->page(0)->isAncestorOf(control<QWidget>(m_window, QStringLiteral("Grid明細"))));
    QVERIFY(tabs->page(0)->isAncestorOf(control<QWidget>(m_window, QStringLiteral("Container3D3"))));
    QVERIFY(tabs->page(1)->isAncestorOf(control<QWidget>(m_window, QStringLiteral("Grid履歴リスト"))));

    // These three panels start hidden.
    for (const char* hidden : {"Cn印刷選択", "CnEntryMsg", "CnRirekiMsg"})
        QVERIFY2(control<QWidget>(m_window, QString::fromUtf8(hidden))->isHidden(), hidden);

    // Only the model names are checked: each must be a WorkTableModel child of the window.
    const QList<std::pair<const char*, const char*>> data = {
        {"wkDat", "w明細"}, {"dat履歴", "w履歴リスト"}, {"dat商品参照", "w商品参照"},
        {"dat品種参照", "w品種参照"}, {"dat規格参照", "w規格参照"}, {"dat備考参照", "w備考参照"},
        {"dat単位参照", "w単位参照"}};
    for (const auto& [name, table] : data)
        QVERIFY2(m_window->findChild<WorkTableModel*>(QString::fromUtf8(name)), name);

    auto* grid = control<SheetGrid>(m_window, QStringLiteral("Grid明細"));
    // Each listed grid column must hand back the drop-down named beside it; columns not listed are
    // not checked.
    const QList<std::pair<int, const char*>> dropDowns = {
        {1, "DD商品参照"}, {2, "DD品種"}, {3, "DD規格"}, {5, "DD単位参照"}, {11, "DD備考参照"}};
    for (const auto& [column, name] : dropDowns)
        QCOMPARE(grid->columnDropDown(column), control<DropDownList>(m_window, QString::fromUtf8(name)));
    auto* products = control<DropDownList>(m_window, QStringLiteral("DD商品参照"));
    // The product drop-down shows column headers, with captions in columns 0 and 4, while DD品種
    // shows none.
    QVERIFY(products->columnHeadersVisible());
    QCOMPARE(products->dataSource()->columnCaption(0), QStringLiteral("名　　　　　称"));
    QCOMPARE(products->dataSource()->columnCaption(4), QStringLiteral("単　価"));
    QVERIFY(!control<DropDownList>(m_window, QStringLiteral("DD品種"))->columnHeadersVisible());
}

QTEST_MAIN(TestOvreltaControls)
#include "tst_ovrelta_controls.moc"
