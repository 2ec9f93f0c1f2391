/*
 * Opens the settings window from a started main window and works its controls as a user would,
 * then checks the 自社情報 row, the live settings and what other windows show. Each test makes a
 * Settings fixture whose prepare callback edits the data the program starts on; tests that change
 * data later use dbData directly, before or after opening. Message boxes and the font, colour and
 * file dialogs are scripted: expect queues an answer before the click that opens one, and shown
 * records each dialog for later checks. registerSettingsWindows runs once in initTestCase, before
 * any test opens the window.
 */
#include "core/CompanySettings.h"
#include "core/Hint.h"
#include "core/WindowLinks.h"
#include "printing/Rpt見積書A4L.h"
#include "platform/db/YesNo.h"
#include "platform/report/WinColor.h"
#include "platform/ui/FontDialog.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/TextField.h"
#include "settings/SettingsWindows.h"
#include "tests/support/OvreltaFixture.h"
#include "tests/support/QuotationFixture.h"
#include "tests/support/ScriptedColorDialog.h"
#include "tests/support/ScriptedFileDialog.h"
#include "tests/support/ScriptedFontDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// A 16-point font text with its flags written as words; tests store it to check what opening,
// clearing, closing and loading do with a stored font.
const QString kFont16 = QStringLiteral("フォント ＭＳ Ｐ明朝\r\nサイズ 16\r\n太字 False\r\n斜体 False\r\n"
                                       "下線 False\r\n取り消し線 False\r\nカラー 0\r\n");

// What the rest of the program reads of the live settings.
QStringList snapshot(const CompanySettings& s)
{
    // Flattens the live values the rest of the program reads, including all seven parts of every
    // font, so one comparison shows whether any of them changed.
    QStringList out = {s.cfg年号, QString::number(int(s.cfg税端数)), QString::number(int(s.cfg税区分)), s.cfg印刷用紙,
                       QString::number(int(s.cfg小数)), QString::number(int(s.cfg行端数)), s.cfg自社名,
                       QString::number(s.flg税計算)};
    for (const typFontInfo& f : s.fonts)
        out << f.Name << f.Size << f.Bold << f.Italic << f.Underline << f.Strikethrough << f.Color;
    return out;
}

QString stored(const Database& db, const QString& field)
{
    // First row by rowid, since the settings window edits only that row; an empty result becomes
    // an empty QString.
    return columnValues(db, QStringLiteral("select %1 from 自社情報 order by rowid").arg(quoteIdentifier(field))).value(0);
}

// The main window started on `prepare`d data, with the settings window reachable.
struct Settings
{
    // prepare is handed to the started program and applied to its data database; an empty function
    // leaves the data as shipped.
    explicit Settings(const std::function<void(const Database&)>& prepare = {}) : s(prepare) {}

    QWidget* open()
    {
        // Opens through the main window's button and returns the shown settings window, or null if
        // none appeared, which callers check with QVERIFY.
        QTest::mouseClick(s.find<QPushButton>("cmd設定"), Qt::LeftButton);
        return shownWindow(QStringLiteral("Frm設定"));
    }
    template <class T>
    T* find(const char* name) const
    {
        // Looks the control up by name in whichever settings window is shown now, so it still
        // works after that window has been reopened.
        return control<T>(shownWindow(QStringLiteral("Frm設定")), QString::fromUtf8(name));
    }
    void click(const char* name) const { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }

    StartedOvrelta s;
    // The scripted dialogs live as long as the fixture; each test queues its answers on them
    // before the click that opens a dialog.
    ScriptedFontDialog fonts;
    ScriptedColorDialog colours;
    ScriptedFileDialog files;
};

} // namespace

// The settings window driven as the user works it, the database checked afterwards.
class TestSettingsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerSettingsWindows(); }

    void loadShowsTheRow_data()
    {
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("decimals");
        QTest::addColumn<bool>("tax");
        QTest::addColumn<QString>("fontRow");
        QTest::addColumn<QString>("liveDecimals");
        // prepare runs after start-up here. The empty table shows しない in the decimals list while
        // the row of Nulls shows 使用しない, yet the live settings parse to しない for both; only a stored
        // font puts its first line, key included, in the list text.
        QTest::newRow("empty table") << "delete from 自社情報" << "" << "しない" << true << "ＭＳ Ｐ明朝" << "しない";
        QTest::newRow("row of Nulls") << "" << "" << "使用しない" << true << "ＭＳ Ｐ明朝" << "しない";
        QTest::newRow("full row") << "update 自社情報 set 自社名 = '株式会社オブレ', 小数 = '数量', 税計算 = 0, "
                                     "白紙罫線色 = 255, 顧客名フォント = '"
                                         + kFont16 + "'"
                                  << "株式会社オブレ" << "数量" << false << "フォント ＭＳ Ｐ明朝" << "数量";
    }

    void loadShowsTheRow()
    {
        QFETCH(QString, prepare);
        QFETCH(QString, name);
        QFETCH(QString, decimals);
        QFETCH(bool, tax);
        QFETCH(QString, fontRow);
        QFETCH(QString, liveDecimals);
        Settings t;
        // After the start-up, which stamps a row into an empty table.
        if (!prepare.isEmpty())
            exec(dbData, prepare);
        QVERIFY(t.open());
        QCOMPARE(t.find<TextField>("txt自社名")->text(), name);
        QCOMPARE(t.find<EditableCombo>("cmb小数")->text(), decimals);
        QCOMPARE(t.find<QCheckBox>("chk税計算")->isChecked(), tax);
        QCOMPARE(t.find<EditableCombo>("cmb文字情報(2)")->text(), fontRow);
        // Each font list holds the seven lines of its font.
        QCOMPARE(t.find<EditableCombo>("cmb文字情報(2)")->count(), 7);
        QCOMPARE(t.find<EditableCombo>("cmb年号")->items(), (QStringList{"和暦", "西暦"}));
        QCOMPARE(t.find<EditableCombo>("cmb商品リンクアプリ")->items().size(), 3);
        // After opening, the live settings match the row as it was when the window read it; in the
        // full row that is 数量, which was set after start-up.
        QCOMPARE(liveSettings().cfg小数, parseDecimalUse(liveDecimals));
        QCOMPARE(t.find<QLabel>("Msg変換")->text(),
                 QStringLiteral("　　　　データ変換について\n\n変換するデータは、現在のデータと同じフォルダに置いてください。"));
    }

    void clearAndCloseLeaveTheLiveSettings_data()
    {
        QTest::addColumn<QString>("prepare");
        QTest::newRow("shipped data") << QString();
        // Both rows must leave the live settings and the report unchanged after a clear and a
        // close.
        QTest::newRow("stored settings and fonts")
            << "update 自社情報 set 税区分 = '内税', 年号 = '西暦', 小数 = '数量', 顧客名フォント = '" + kFont16 + "'";
    }

    void clearAndCloseLeaveTheLiveSettings()
    {
        QFETCH(QString, prepare);
        Settings t([&prepare](const Database& db) {
            if (!prepare.isEmpty())
                exec(db, prepare);
        });
        const QStringList before = snapshot(liveSettings());
        QWidget* window = t.open();
        QVERIFY(window);
        // Opening the window alone changes nothing the program reads.
        QCOMPARE(snapshot(liveSettings()), before);
        // Clearing resets the controls to their defaults, 外税 and the default font, whatever the
        // row holds.
        t.click("cmdクリア");
        QCOMPARE(t.find<EditableCombo>("cmb税区分")->text(), QStringLiteral("外税"));
        QCOMPARE(t.find<EditableCombo>("cmb文字情報(2)")->text(), QStringLiteral("ＭＳ Ｐ明朝"));
        // A click on the button bar between its buttons clears too.
        t.find<EditableCombo>("cmb年号")->setText(QStringLiteral("西暦"));
        // Point 200,10 lies on the bar itself between its buttons, so the clear comes from the
        // bar's own click.
        QTest::mouseClick(t.find<QWidget>("Container3D8"), Qt::LeftButton, {}, QPoint(200, 10));
        QCOMPARE(t.find<EditableCombo>("cmb年号")->text(), QStringLiteral("和暦"));
        t.click("cmd閉じる");
        QTRY_VERIFY(!shownWindow(QStringLiteral("Frm設定")));
        // Closing without storing leaves every live value as before, even after the clear.
        QCOMPARE(snapshot(liveSettings()), before);
        // The report's customer name is still laid out at 16 points, which is 320 twentieths of a
        // point.
        const ReportPage page = Rpt見積書A4L(QuotationFixture::prnData(1), QuotationFixture::sheet(1)).run().pages.value(0);
        QCOMPARE(page.named(QStringLiteral("txt顧客名")).value(0)->font.twentieths, 16 * 20);
    }

    void storeYesWritesTheControlsAndTheLiveSettingsFollow()
    {
        Settings t;
        QVERIFY(t.open());
        type(t.find<TextField>("txt自社名"), QStringLiteral("株式会社オブレ"));
        t.find<MemoField>("txt自社情報")->setText(QStringLiteral("東京都\r\nTEL 0"));
        t.find<EditableCombo>("cmb税区分")->setText(QStringLiteral("内税"));
        t.find<EditableCombo>("cmb行端数")->setText({});
        t.find<EditableCombo>("cmb印刷用紙")->setText(QStringLiteral("B5白紙"));
        t.find<QCheckBox>("Chk備考自動登録")->setChecked(false);
        t.find<NumberEdit>("numTopMargin")->clearValue();
        type(t.find<TextField>("txt印鑑タイトル2"), QStringLiteral("検印"));
        // Two answers: yes to the confirmation, then one to acknowledge the done message.
        t.s.presenter.expect(true);
        t.s.presenter.expect(true);
        t.click("cmd登録");
        QCOMPARE(t.s.presenter.shown().size(), 2);
        QCOMPARE(t.s.presenter.shown().at(0).text, QStringLiteral("設定 を登録します。よろしいですか"));
        QCOMPARE(t.s.presenter.shown().at(1).text, QStringLiteral("設定 を登録しました。"));

        QCOMPARE(stored(dbData, QStringLiteral("自社名")), QStringLiteral("株式会社オブレ"));
        QCOMPARE(stored(dbData, QStringLiteral("自社情報")), QStringLiteral("東京都\r\nTEL 0"));
        QCOMPARE(stored(dbData, QStringLiteral("税区分")), QStringLiteral("内税"));
        // A cleared 行端数 list is stored as its default word 四捨五入.
        QCOMPARE(stored(dbData, QStringLiteral("行端数")), QStringLiteral("四捨五入"));
        QCOMPARE(stored(dbData, QStringLiteral("備考自動登録")), QStringLiteral("0"));
        // A cleared margin is stored as Null, while LeftMargin and 白紙罫線色, Null in the row and
        // shown as 0, are stored as 0.
        QCOMPARE(stored(dbData, QStringLiteral("TopMargin")), QStringLiteral("<null>"));
        QCOMPARE(stored(dbData, QStringLiteral("LeftMargin")), QStringLiteral("0"));
        QCOMPARE(stored(dbData, QStringLiteral("白紙罫線色")), QStringLiteral("0"));
        QCOMPARE(stored(dbData, QStringLiteral("印鑑タイトル2")), QStringLiteral("検印"));
        QCOMPARE(stored(dbData, QStringLiteral("顧客リンクアプリ")), QStringLiteral("<null>"));
        // An untouched default font is written out in full: 12 points, with flags written as 0.
        QCOMPARE(stored(dbData, QStringLiteral("自社名フォント")),
                 QStringLiteral("フォント ＭＳ Ｐ明朝\r\nサイズ 12\r\n太字 0\r\n斜体 0\r\n下線 0\r\n取り消し線 0\r\nカラー 0\r\n"));
        // The live settings follow the store at once, without a restart.
        QCOMPARE(liveSettings().cfg税区分, TaxMode::Included);
        QCOMPARE(liveSettings().cfg自社名, QStringLiteral("株式会社オブレ"));
        QCOMPARE(liveSettings().fonts[kFont自社名].Size, QStringLiteral("12"));
        QCOMPARE(t.find<EditableCombo>("cmb文字情報(0)")->text(), QStringLiteral("フォント ＭＳ Ｐ明朝"));

        // The main window's next clearing shows the stored company and paper.
        QTest::mouseClick(t.s.find<QPushButton>("cmdクリア"), Qt::LeftButton);
        QCOMPARE(t.s.find<QLabel>("lbl自社名")->text(), QStringLiteral("株式会社オブレ"));
        QCOMPARE(t.s.find<QComboBox>("cmb用紙選択")->currentText(), QStringLiteral("B5白紙"));
        // The main window label also takes the stored 12-point company font.
        QCOMPARE(t.s.find<QLabel>("lbl自社名")->font().pointSize(), 12);
    }

    void storeNoReloadsTheWindow()
    {
        Settings t;
        QVERIFY(t.open());
        type(t.find<TextField>("txt自社名"), QStringLiteral("未登録"));
        // Answering no reloads the window from the row, dropping the typed name, and writes
        // nothing.
        t.s.presenter.expect(false);
        t.click("cmd登録");
        QCOMPARE(t.s.presenter.shown().size(), 1);
        QCOMPARE(t.find<TextField>("txt自社名")->text(), QString());
        QCOMPARE(stored(dbData, QStringLiteral("自社名")), QStringLiteral("<null>"));
    }

    void refusedStoreReportsTheFailure()
    {
        Settings t([](const Database& db) {
            exec(db, QStringLiteral("update 自社情報 set 自社名 = '元の名'"));
            // The trigger refuses every update of 自社情報, so the whole store fails.
            exec(db, QStringLiteral("create trigger refuse before update on 自社情報 "
                                    "begin select raise(abort, 'refused by test'); end"));
        });
        QVERIFY(t.open());
        type(t.find<TextField>("txt自社名"), QStringLiteral("新しい名"));
        t.s.presenter.expect(true);
        t.s.presenter.expect(true);
        t.click("cmd登録");
        // The second message is the failure, carrying the engine's text, in place of the done
        // message.
        QCOMPARE(t.s.presenter.shown().size(), 2);
        QCOMPARE(t.s.presenter.last().icon, MessageIcon::Critical);
        QVERIFY(t.s.presenter.last().text.contains(QStringLiteral("refused by test")));
        QCOMPARE(stored(dbData, QStringLiteral("自社名")), QStringLiteral("元の名"));
        QCOMPARE(stored(dbData, QStringLiteral("年号")), QStringLiteral("<null>"));
        // The live settings stay on the stored name, and the window keeps the unsaved text so the
        // user can try again.
        QCOMPARE(liveSettings().cfg自社名, QStringLiteral("元の名"));
        QCOMPARE(t.find<TextField>("txt自社名")->text(), QStringLiteral("新しい名"));
    }

    void fontDialog()
    {
        Settings t([](const Database& db) { exec(db, QStringLiteral("update 自社情報 set 自社情報フォント = ?"), {kFont16}); });
        QVERIFY(t.open());
        EditableCombo* row = t.find<EditableCombo>("cmb文字情報(1)");
        const QStringList held = row->items();

        // A cancelled dialog must leave the row's lines as they were.
        t.fonts.expectCancel();
        t.click("cmdFont(1)");
        QCOMPARE(t.fonts.shown().size(), 1);
        QCOMPARE(t.fonts.shown().at(0).preset.name, QStringLiteral("ＭＳ Ｐ明朝"));
        // The dialog opens on the stored face and on 16 points.
        QCOMPARE(t.fonts.shown().at(0).preset.pointSize, 16.0);
        QCOMPARE(row->items(), held);
        QCOMPARE(row->text(), QStringLiteral("フォント ＭＳ Ｐ明朝"));

        FontChoice chosen;
        chosen.name = QStringLiteral("ＭＳ ゴシック");
        chosen.pointSize = 10.5;
        chosen.bold = true;
        // Pure red, which is later stored as カラー 255.
        chosen.color = QColor(255, 0, 0);
        t.fonts.expect(chosen);
        t.click("cmdFont(1)");
        // After a choice, the list shows the bare face name without its key.
        QCOMPARE(row->text(), QStringLiteral("ＭＳ ゴシック"));
        // Opened again, the dialog starts from the row, 10.5 included.
        t.fonts.expectCancel();
        t.click("cmdFont(1)");
        // shown() keeps every dialog opened so far; index 2 is the third one.
        QCOMPARE(t.fonts.shown().at(2).preset.pointSize, 10.5);
        QVERIFY(t.fonts.shown().at(2).preset.bold);
        QCOMPARE(row->text(), QStringLiteral("ＭＳ ゴシック"));

        t.s.presenter.expect(true);
        t.s.presenter.expect(true);
        t.click("cmd登録");
        // Flags are now written as True and False, and red is 255 because the colour value keeps
        // red in its low byte.
        QCOMPARE(stored(dbData, QStringLiteral("自社情報フォント")),
                 QStringLiteral("フォント ＭＳ ゴシック\r\nサイズ 10.5\r\n太字 True\r\n斜体 False\r\n下線 False\r\n"
                                "取り消し線 False\r\nカラー 255\r\n"));
        QCOMPARE(liveSettings().fonts[kFont自社情報].Size, QStringLiteral("10.5"));
        // No dialog opened without a queued answer.
        QCOMPARE(t.fonts.unexpected(), 0);
    }

    // An odd stored value is shown as the program works with it: off.
    void oddTaxSwitchStaysAsItWorks()
    {
        Settings t([](const Database& db) { exec(db, QStringLiteral("update 自社情報 set 税計算 = 'x'")); });
        QVERIFY(!liveSettings().flg税計算);
        QVERIFY(t.open());
        QVERIFY(!t.find<QCheckBox>("chk税計算")->isChecked());
        t.s.presenter.expect(true);
        t.s.presenter.expect(true);
        t.click("cmd登録");
        QVERIFY(!liveSettings().flg税計算);
        // After storing, the column also reads as no, so the odd value has become a proper off.
        QVERIFY(!*readYesNo(dbData.scalar(QStringLiteral("select 税計算 from 自社情報"))));
    }

    // The program's own dialog, opened and left with OK or Cancel untouched,
    // gives the stored text back byte for byte.
    void realFontDialogKeepsAnUntouchedFont_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("size");
        QTest::newRow("Windows face, flags as numbers")
            << QStringLiteral("フォント ＭＳ Ｐ明朝\r\nサイズ 12\r\n太字 0\r\n斜体 0\r\n下線 0\r\n取り消し線 0\r\nカラー 0\r\n")
            << QStringLiteral("ＭＳ Ｐ明朝") << QStringLiteral("12");
        QTest::newRow("face not installed")
            << QStringLiteral("フォント 見知らぬ書体 Pro\r\nサイズ 16\r\n太字 False\r\n斜体 False\r\n下線 False\r\n"
                              "取り消し線 False\r\nカラー 0\r\n")
            << QStringLiteral("見知らぬ書体 Pro") << QStringLiteral("16");
        QTest::newRow("10.5 points bold")
            << QStringLiteral("フォント ＭＳ ゴシック\r\nサイズ 10.5\r\n太字 True\r\n斜体 False\r\n下線 False\r\n"
                              "取り消し線 False\r\nカラー 0\r\n")
            << QStringLiteral("ＭＳ ゴシック") << QStringLiteral("10.5");
        QTest::newRow("italic with colour")
            << QStringLiteral("フォント ＭＳゴシック\r\nサイズ 9\r\n太字 False\r\n斜体 True\r\n下線 True\r\n"
                              "取り消し線 True\r\nカラー 255\r\n")
            << QStringLiteral("ＭＳゴシック") << QStringLiteral("9");
    }

    void realFontDialogKeepsAnUntouchedFont()
    {
        QFETCH(QString, font);
        QFETCH(QString, face);
        QFETCH(QString, size);
        Settings t([&](const Database& db) { exec(db, QStringLiteral("update 自社情報 set 自社情報フォント = ?"), {font}); });
        // With no presenter set, the program's own FontDialog opens, and onNextDialog catches it
        // before the click returns.
        setFontDialogPresenter(nullptr);
        QVERIFY(t.open());
        EditableCombo* row = t.find<EditableCombo>("cmb文字情報(1)");
        const QStringList held = row->items();
        // Both OK and Cancel are tried; neither may change the list's lines.
        for (QDialogButtonBox::StandardButton button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
            bool shown = false;
            onNextDialog<FontDialog>([&](FontDialog* dialog) {
                shown = true;
                // The face and size boxes show the stored text as written, 10.5 included, even for
                // a face that is not installed.
                QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("faceName"))->text(), face);
                QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("sizeText"))->text(), size);
                QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(button), Qt::LeftButton);
            });
            t.click("cmdFont(1)");
            QVERIFY(shown);
            QCOMPARE(row->items(), held);
        }
        t.s.presenter.expect(true);
        t.s.presenter.expect(true);
        t.click("cmd登録");
        // The text comes back byte for byte, with numeric flags such as 0 kept rather than
        // rewritten as False.
        QCOMPARE(stored(dbData, QStringLiteral("自社情報フォント")), font);
    }

    void clickIntoAZeroMarginThenType_data()
    {
        QTest::addColumn<QString>("margin");
        QTest::newRow("top") << "numTopMargin";
        QTest::newRow("left") << "numLeftMargin";
    }

    void clickIntoAZeroMarginThenType()
    {
        QFETCH(QString, margin);
        Settings t([](const Database& db) { exec(db, QStringLiteral("update 自社情報 set TopMargin = 0, LeftMargin = 0")); });
        QWidget* window = t.open();
        QVERIFY(window);
        // The window must be active for the click to give the box keyboard focus.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* box = t.find<NumberEdit>(margin.toUtf8().constData());
        QCOMPARE(box->text(), QStringLiteral("0"));
        // x 3 is at the left edge, before the 0; if the 0 stayed, typing there would give 1000.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, box->height() / 2));
        QTest::keyClicks(box, QStringLiteral("100"));
        t.find<TextField>("txt自社名")->setFocus();
        // Moving focus away commits the typed value.
        QCOMPARE(box->value(), std::optional<Money>(Money::fromUnits(100)));
    }

    // The dialog opens on the colour the sample shows, whatever the box holds
    // while it is typed; the box, once left, shows its colour in the sample.
    void colourDialogOpensOnTheSample_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QColor>("start");
        const QColor purple(128, 0, 128);
        // 65280 is 0x00FF00, green in either byte order, and 0x800080 is purple with equal red and
        // blue. A box that is left shows its colour in the sample, and an emptied box that is left
        // reads as black; a box not yet left keeps the stored colour in both the sample and the
        // dialog.
        QTest::newRow("the stored colour") << 65280 << "65280" << true << QColor(0, 255, 0);
        QTest::newRow("box emptied, not yet left") << 0x800080 << "" << false << purple;
        QTest::newRow("another typed, not yet left") << 0 << "65280" << false << QColor(Qt::black);
        QTest::newRow("another typed and left") << 0 << "65280" << true << QColor(0, 255, 0);
        QTest::newRow("box emptied and left") << 0x800080 << "" << true << QColor(Qt::black);
    }

    void colourDialogOpensOnTheSample()
    {
        QFETCH(int, stored);
        QFETCH(QString, typed);
        QFETCH(bool, left);
        QFETCH(QColor, start);
        Settings t([&](const Database& db) { exec(db, QStringLiteral("update 自社情報 set 白紙罫線色 = ?"), {stored}); });
        QWidget* window = t.open();
        QVERIFY(window);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        NumberEdit* number = t.find<NumberEdit>("num白紙罫線色");
        QWidget* picture = t.find<QWidget>("Pic罫線色");
        type(number, typed);
        if (left)
            t.find<TextField>("txt自社名")->setFocus();
        // Until the box is left, the sample keeps the stored colour.
        QCOMPARE(picture->palette().color(QPalette::Window), left ? start : WinColor::toColor(stored));

        t.colours.expectCancel();
        QTest::mouseDClick(picture, Qt::LeftButton);
        QCOMPARE(t.colours.shown().size(), 1);
        QCOMPARE(t.colours.shown().at(0).preset, start);
        // A cancel changes neither the box nor the sample.
        QCOMPARE(number->text(), typed);
        QCOMPARE(picture->palette().color(QPalette::Window), start);

        t.colours.expect(QColor(0, 0, 255));
        QTest::mouseDClick(picture, Qt::LeftButton);
        // Blue 0,0,255 is stored as 16711680, which is 0xFF0000, because the colour value keeps
        // blue in its high byte and red in its low byte.
        QCOMPARE(number->text(), QStringLiteral("16711680"));
        QCOMPARE(picture->palette().color(QPalette::Window), QColor(0, 0, 255));
        QCOMPARE(t.colours.unexpected(), 0);
    }

    void keyFilters_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("typingPasses");
        QTest::addColumn<bool>("deletePasses");
        // Four kinds of list: neither typing nor Delete, Delete only, typing only, and both.
        for (const char* list : {"cmb年号", "cmb税区分", "cmb税端数", "cmb小数", "cmbタイトル印字位置"})
            QTest::newRow(list) << list << false << false;
        for (const char* list : {"cmb行端数", "cmb商品表示順", "cmb顧客リンクアプリ", "cmb商品リンクアプリ"})
            QTest::newRow(list) << list << false << true;
        QTest::newRow("cmb印刷用紙") << "cmb印刷用紙" << true << false;
        for (const char* list : {"cmb納期", "cmb有効期限", "cmb支払条件", "cmb受渡場所"})
            QTest::newRow(list) << list << true << true;
    }

    void keyFilters()
    {
        QFETCH(QString, list);
        QFETCH(bool, typingPasses);
        QFETCH(bool, deletePasses);
        Settings t;
        QVERIFY(t.open());
        auto* combo = t.find<EditableCombo>(list.toUtf8().constData());
        combo->setText(QStringLiteral("AB"));
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        QTest::keyClick(combo, Qt::Key_Delete);
        // Delete at Home removes the A only where deleting passes.
        const QString left = deletePasses ? QStringLiteral("B") : QStringLiteral("AB");
        QCOMPARE(combo->text(), left);
        QTest::keyClick(combo, Qt::Key_End);
        QTest::keyClicks(combo, QStringLiteral("x"));
        QCOMPARE(combo->text(), typingPasses ? left + u'x' : left);
        // Backspace after the x removes it where typing passes; where typing is blocked, the
        // expected text shows that Backspace changes nothing, even in lists that let Delete
        // through.
        QTest::keyClick(combo, Qt::Key_Backspace);
        QCOMPARE(combo->text(), left);
    }

    void linkApplicationsAndPathButtons()
    {
        Settings t;
        QVERIFY(t.open());
        t.s.presenter.expect(true);
        // The path button needs an application first: with none chosen it gives a warning, moves
        // focus to the list and opens no file dialog.
        t.click("cmd商品リンクパス");
        QCOMPARE(t.s.presenter.last().text, QStringLiteral("商品リンクアプリ名が指定されていません。確認してください"));
        QCOMPARE(t.s.presenter.last().title, QStringLiteral("入力注意"));
        QVERIFY(hasFocusIn(t.find<QWidget>("cmb商品リンクアプリ")));
        QCOMPARE(t.files.shown().size(), 0);

        auto* application = t.find<EditableCombo>("cmb顧客リンクアプリ");
        // Setting index 1 and emitting activated, as a user's pick would, fills in that
        // application's data folder under the home folder.
        application->setCurrentIndex(1);
        Q_EMIT application->activated(1);
        QCOMPARE(t.find<TextField>("txt顧客リンクパス")->text(), QDir::home().filePath(QStringLiteral("Fendor2/data")));
        t.files.expect(QStringLiteral("/data/fendor2data.mdb"));
        t.click("cmd顧客リンクパス");
        QCOMPARE(t.files.shown().at(0).title, QStringLiteral("顧客リンクパスを指定する"));
        QCOMPARE(t.files.shown().at(0).initialFolder, QDir::homePath());
        QCOMPARE(t.files.shown().at(0).nameFilters, QStringList{"MDB ファイル(*.mdb) (fendor2data.mdb)"});
        QCOMPARE(t.find<TextField>("txt顧客リンクパス")->text(), QStringLiteral("/data/fendor2data.mdb"));

        // The empty choice keeps the path; an application without a file name lists every file.
        application->setCurrentIndex(5);
        Q_EMIT application->activated(5);
        QCOMPARE(t.find<TextField>("txt顧客リンクパス")->text(), QStringLiteral("/data/fendor2data.mdb"));
        application->setCurrentIndex(2);
        // Index 2 is set without activated, so the path stays as it was; the dialog answers with
        // an empty name, as a cancel would, and the path is kept.
        t.files.expect({});
        t.click("cmd顧客リンクパス");
        QVERIFY(t.files.shown().at(1).nameFilters.isEmpty());
        QCOMPARE(t.find<TextField>("txt顧客リンクパス")->text(), QStringLiteral("/data/fendor2data.mdb"));
    }

    void dataReset()
    {
        Settings t([](const Database& db) {
            exec(db, QStringLiteral("insert into 顧客マスタ (顧客名) values ('顧客')"));
            exec(db, QStringLiteral("update 自社情報 set 自社名 = '元の名', 最大見積書番号 = 9"));
        });
        QVERIFY(t.open());
        // Declining the question leaves the data untouched.
        t.s.presenter.expect(false);
        t.click("cmd初期化");
        QCOMPARE(t.s.presenter.last().text, QStringLiteral("すべてのデータを初期化します。、よろしいですか"));
        QCOMPARE(columnValues(dbData, QStringLiteral("select count(*) from 顧客マスタ")), QStringList{"1"});

        // The trigger refuses deletes from 表紙情報, so the reset fails partway and must roll back;
        // the inserted row makes sure there is something to delete.
        exec(dbData, QStringLiteral("create trigger refuse before delete on 表紙情報 "
                                    "begin select raise(abort, 'refused by test'); end"));
        exec(dbData, QStringLiteral("insert into 表紙情報 (テンプレート名) values ('表紙')"));
        t.s.presenter.expect(true);
        t.s.presenter.expect(true);
        t.click("cmd初期化");
        // Three messages in all: the earlier decline, then this confirmation and the critical
        // failure.
        QCOMPARE(t.s.presenter.shown().size(), 3);
        QCOMPARE(t.s.presenter.last().icon, MessageIcon::Critical);
        QCOMPARE(columnValues(dbData, QStringLiteral("select count(*) from 顧客マスタ")), QStringList{"1"});
        QCOMPARE(stored(dbData, QStringLiteral("自社名")), QStringLiteral("元の名"));

        exec(dbData, QStringLiteral("drop trigger refuse"));
        t.s.presenter.expect(true);
        t.s.presenter.expect(true);
        t.click("cmd初期化");
        QCOMPARE(t.s.presenter.last().text, QStringLiteral("すべてのデータを初期化しました"));
        // With the trigger dropped, the reset runs: the customers are gone and 最大見積書番号 is Null.
        QCOMPARE(columnValues(dbData, QStringLiteral("select count(*) from 顧客マスタ")), QStringList{"0"});
        QCOMPARE(stored(dbData, QStringLiteral("最大見積書番号")), QStringLiteral("<null>"));
        // Nothing is reloaded: the window and the live settings keep what they showed.
        QCOMPARE(t.find<TextField>("txt自社名")->text(), QStringLiteral("元の名"));
        QCOMPARE(liveSettings().cfg自社名, QStringLiteral("元の名"));
    }

    void openingFromTheMainWindow()
    {
        Settings t;
        // Double-clicking the company label opens the window with focus on the company information
        // box.
        QTest::mouseDClick(t.s.find<QLabel>("lbl自社情報"), Qt::LeftButton);
        QWidget* window = shownWindow(QStringLiteral("Frm設定"));
        QVERIFY(window);
        QVERIFY(hasFocusIn(t.find<QWidget>("txt自社情報")));

        type(t.find<TextField>("txt自社名"), QStringLiteral("編集中"));
        // A second open request brings back the same window without reloading it, so the typed
        // name stays.
        QTest::mouseClick(t.s.find<QPushButton>("cmd設定"), Qt::LeftButton);
        QCOMPARE(shownWindows(QStringLiteral("Frm設定")).size(), 1);
        QCOMPARE(shownWindow(QStringLiteral("Frm設定")), window);
        QCOMPARE(t.find<TextField>("txt自社名")->text(), QStringLiteral("編集中"));
    }

    void otherButtons()
    {
        Settings t;
        QVERIFY(t.open());
        type(t.find<TextField>("txt自社名"), QStringLiteral("未登録"));
        // cmd削除 neither clears the typed name nor writes to the row.
        t.click("cmd削除");
        QCOMPARE(t.find<TextField>("txt自社名")->text(), QStringLiteral("未登録"));
        QCOMPARE(stored(dbData, QStringLiteral("自社名")), QStringLiteral("<null>"));

        int conversions = 0;
        // With no opener set, the conversion click runs nothing; the opener set next is counted
        // once and then cleared so later tests are not affected.
        t.click("cmdデータ変換");
        WindowLinks::setOpener(LinkedWindow::Frmデータ変換, [&conversions] { return ++conversions > 0; });
        t.click("cmdデータ変換");
        WindowLinks::setOpener(LinkedWindow::Frmデータ変換, {});
        QCOMPARE(conversions, 1);

        QTest::mouseClick(t.find<QWidget>("cmdHint"), Qt::LeftButton);
        // The hint button sets the hint globals to this window's name, button and title before it
        // shows Hint.
        QCOMPARE((QStringList{HintFormName, HintCtlName, HintFormTitle}), (QStringList{"Frm設定", "cmdHint", "設定"}));
        QVERIFY(shownWindow(QStringLiteral("Hint")));
    }

    void versionBox()
    {
        // Version and LastUpdate in the row get odd values, and the label shows neither of them.
        Settings t([](const Database& db) { exec(db, QStringLiteral("update 自社情報 set Version = '0.9', LastUpdate = 'x'")); });
        QVERIFY(t.open());
        t.find<EditableCombo>("cmb税区分")->setText(QStringLiteral("内税"));
        // The row now holds 非課税 while the window shows an unstored 内税.
        exec(dbData, QStringLiteral("update 自社情報 set 税区分 = '非課税'"));
        t.click("cmd情報");
        // A second click does not open a second box.
        t.click("cmd情報");
        QCOMPARE(shownWindows(QStringLiteral("FrmInfo")).size(), 1);
        QWidget* box = shownWindow(QStringLiteral("FrmInfo"));
        QCOMPARE(box->windowTitle(), QStringLiteral("情報"));
        QCOMPARE(control<QLabel>(box, QStringLiteral("lblVersion"))->text(),
                 QStringLiteral("Ovrelta 見積書 Ver 1.12 LastUpdate 2005/11/04"));
        // The live settings follow the row's 非課税 (TaxMode::None), not the window's unstored 内税.
        QCOMPARE(liveSettings().cfg税区分, TaxMode::None);
    }
};

// QTEST_MAIN is used because these tests show real windows and dialogs.
QTEST_MAIN(TestSettingsWindow)
#include "tst_settings_window.moc"
