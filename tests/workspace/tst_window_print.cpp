/*
 * Drives the quotation window through its print panel, its print record and its printed output. A
 * StartedOvrelta fixture opens the window on a database whose company row companySettings
 * rewrites. fill sets the header controls and writes three lines into w明細. Each test then clicks
 * the panel's buttons or calls SetPrnData見積書A4L directly. Pages are read back as text through
 * PdfText, from a PDF printed out of the open preview or written where ScriptedPrinterDialog's
 * pdfPath points. The presenter records the messages the window shows and takes the answers queued
 * by expect, so the tests check both the messages and what reached the page.
 */
#include "core/Globals.h"
#include "platform/ui/JapaneseEnvironment.h"
#include "platform/widgets/ChoiceCombo.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/report/PdfText.h"
#include "tests/support/OvreltaFixture.h"
#include "tests/support/ScriptedPrinterDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Lets std::optional<Money> travel through the QTest data columns and QFETCH in
// amountIsEmptyWhenItsFieldShowsNothing.
Q_DECLARE_METATYPE(std::optional<Money>)

namespace {

using Started = StartedOvrelta;

// Fixture setup callback. B5白紙 becomes the paper the panel selects, 和暦 gives the 令和 dates the
// tests look for, and the null third stamp title makes 印鑑3 print as an empty string.
void companySettings(const Database& db)
{
    exec(db, QStringLiteral("update 自社情報 set 自社名 = 'オヴレルタ商会', 自社情報 = '大阪市北区梅田1-1', "
                            "印刷用紙 = 'B5白紙', 年号 = '和暦', 印鑑タイトル1 = '承認', 印鑑タイトル2 = '検印', "
                            "印鑑タイトル3 = null, 印鑑タイトル4 = '担当'"));
}

// Whole yen, so yen(505000) is 505,000 and yen(-500) is minus 500.
Money yen(qint64 whole)
{
    return Money::fromUnits(whole);
}

// A quotation of three lines, as a user would have it on screen.
void fill(Started& s)
{
    s.find<TextField>("txtNo")->setText(QStringLiteral("1024"));
    s.find<DateEdit>("dt日付")->setDate(QDate(2025, 4, 1));
    s.find<EditableCombo>("cmb顧客名")->setText(QStringLiteral("山田工業株式会社"));
    s.find<EditableCombo>("cmb敬称")->setText(QStringLiteral("御中"));
    s.find<MemoField>("txt顧客情報")->setText(QStringLiteral("〒100-0001\r\n東京都千代田区千代田1-1"));
    s.find<TextField>("txt件名")->setText(QStringLiteral("倉庫棚の改修"));
    s.find<EditableCombo>("cmb有効期限")->setText(QStringLiteral("30日"));
    s.find<EditableCombo>("cmb支払条件")->setText(QStringLiteral("月末締め翌月末払い"));
    s.find<EditableCombo>("cmb受渡場所")->setText(QStringLiteral("貴社指定場所"));
    s.find<EditableCombo>("cmb納期")->setText(QStringLiteral("受注後2週間"));
    s.find<MemoField>("txtメモ")->setText(QStringLiteral("運搬費を含みます"));
    s.find<TextField>("txt印鑑(1)")->setText(QStringLiteral("部長"));
    // The totals are set directly rather than computed, and they agree with the lines: 505000 +
    // 50500 − 500 = 555000.
    s.find<NumberEdit>("num税抜計")->setValue(yen(505000));
    s.find<NumberEdit>("num消費税")->setValue(yen(50500));
    s.find<NumberEdit>("num調整額")->setValue(yen(-500));
    s.find<NumberEdit>("num合計")->setValue(yen(555000));
    s.find<NumberEdit>("num見積金額")->setValue(yen(555000));
    // Line number, name, quantity and unit price. The amount written is quantity × price: 10 ×
    // 10000 + 40 × 5000 + 1 × 205000 = 505000, which matches num税抜計.
    const struct
    {
        int line;
        const char16_t* name;
        qint64 quantity, price;
    } lines[] = {{1, u"スチール棚", 10, 10000}, {2, u"棚板追加", 40, 5000}, {3, u"組立作業", 1, 205000}};
    // The lines go straight into dbWork, past the grid, so the model has to be refreshed
    // afterwards before the sheet and the print record can see them.
    for (const auto& l : lines)
        exec(dbWork, QStringLiteral("update w明細 set 名称 = ?, 数量 = ?, 単位 = '式', 単価 = ?, 金額 = ? where 行番号 = ?"),
             {QString::fromUtf16(l.name), yen(l.quantity).toDb(), yen(l.price).toDb(), yen(l.quantity * l.price).toDb(),
              l.line});
    refresh(*s.find<WorkTableModel>("wkDat"));
}

void click(Started& s, const char* button)
{
    // Clicks through QTest, so the button's click handler runs as it does for a user.
    QTest::mouseClick(s.find<QPushButton>(button), Qt::LeftButton);
}

// What the open preview shows, printed from it to a PDF file.
QVector<PdfText::Page> previewedPages(QPrintPreviewDialog* preview, const QString& pdf)
{
    // Sends the preview's own printer to a PDF file before printing, so the pages the preview
    // holds are written out and read back as text without a real printer.
    preview->printer()->setOutputFormat(QPrinter::PdfFormat);
    preview->printer()->setOutputFileName(pdf);
    preview->findChild<QPrintPreviewWidget*>()->print();
    return PdfText::pages(pdf);
}

std::optional<Money> amountOf(const PrnData& data, const QString& field)
{
    // Maps a NumberEdit's object name to its PrnData member. Any name not listed falls through to
    // 見積金額, which is where num見積金額 lands.
    return field == u"num調整額" ? data.調整額
        : field == u"num税抜計"  ? data.税抜計
        : field == u"num消費税"  ? data.消費税
        : field == u"num合計"    ? data.合計
                                 : data.見積金額;
}

} // namespace

// Each slot builds its own StartedOvrelta, so the company settings and lines come from that slot's
// own setup.
class TestWindowPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void panelOpensAndCloses();
    void paperListTakesNoTyping_data();
    void paperListTakesNoTyping();
    void printRecordIsWhatTheControlsShow();
    void amountIsEmptyWhenItsFieldShowsNothing_data();
    void amountIsEmptyWhenItsFieldShowsNothing();
    void previewAsksNothing();
    void printingAsksFirst_data();
    void printingAsksFirst();
    void emptiedValueIsEmptyInTheNextPrint();
};

void TestWindowPrint::initTestCase()
{
    // Runs once, before any slot opens a window.
    installJapaneseEnvironment(*qApp);
}

void TestWindowPrint::panelOpensAndCloses()
{
    Started s(companySettings);
    QVERIFY(s.loaded);
    auto* panel = s.find<Panel3D>("Cn印刷選択");
    auto* printDate = s.find<QCheckBox>("chk日付印刷");
    auto* paper = s.find<ChoiceCombo>("cmb用紙選択");
    QVERIFY(panel->isHidden());

    // Puts the panel's controls in a state that opening must undo: the date box unchecked and an
    // unrelated item list.
    printDate->setChecked(false);
    paper->setItems({QStringLiteral("other")});
    click(s, "cmd印刷");
    QVERIFY(panel->isVisible());
    QVERIFY(printDate->isChecked());
    // Opening refills the paper list and selects the company's 印刷用紙 setting, B5白紙.
    QCOMPARE(paper->items(), (QStringList{QStringLiteral("A4白紙"), QStringLiteral("B5白紙"), QStringLiteral("V-220")}));
    QCOMPARE(paper->text(), QStringLiteral("B5白紙"));

    click(s, "cmd選択閉じる");
    QVERIFY(panel->isHidden());
    // Closing returns focus to the line sheet and shows no message.
    QVERIFY(s.find<SheetGrid>("Grid明細")->isAncestorOf(s.window->focusWidget()));
    QCOMPARE(s.presenter.shown().size(), 0);
}

void TestWindowPrint::paperListTakesNoTyping_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Delete") << int(Qt::Key_Delete);
    QTest::newRow("first letter of another item") << int(Qt::Key_V);
}

void TestWindowPrint::paperListTakesNoTyping()
{
    QFETCH(int, key);
    Started s(companySettings);
    click(s, "cmd印刷");
    auto* paper = s.find<ChoiceCombo>("cmb用紙選択");
    // Delete, and V (the first letter of V-220), both leave the chosen paper unchanged.
    QTest::keyClick(paper, Qt::Key(key));
    QCOMPARE(paper->text(), QStringLiteral("B5白紙"));
}

void TestWindowPrint::printRecordIsWhatTheControlsShow()
{
    Started s(companySettings);
    fill(s);
    const PrnData d = s.window->SetPrnData見積書A4L();
    QCOMPARE(d.伝票番号, QStringLiteral("1024"));
    // 2025-04-01 in 和暦 is 令和 year 7, written with two digits.
    QCOMPARE(d.日付, QStringLiteral("令和07年04月01日"));
    QCOMPARE(d.顧客名, QStringLiteral("山田工業株式会社"));
    QCOMPARE(d.顧客情報, QStringLiteral("〒100-0001\r\n東京都千代田区千代田1-1"));
    QCOMPARE(d.自社名, QStringLiteral("オヴレルタ商会"));
    QCOMPARE(d.自社情報, QStringLiteral("大阪市北区梅田1-1"));
    QCOMPARE(d.調整額, std::optional(yen(-500)));
    QCOMPARE(d.税抜計, std::optional(yen(505000)));
    QCOMPARE(d.消費税, std::optional(yen(50500)));
    QCOMPARE(d.合計, std::optional(yen(555000)));
    QCOMPARE(d.見積金額, std::optional(yen(555000)));
    QCOMPARE(d.件名, QStringLiteral("倉庫棚の改修"));
    QCOMPARE(d.有効期限, QStringLiteral("30日"));
    QCOMPARE(d.支払条件, QStringLiteral("月末締め翌月末払い"));
    QCOMPARE(d.受渡場所, QStringLiteral("貴社指定場所"));
    QCOMPARE(d.納期, QStringLiteral("受注後2週間"));
    QCOMPARE(d.メモ, QStringLiteral("運搬費を含みます"));
    QCOMPARE(d.敬称, QStringLiteral("御中"));
    // 印鑑1 comes from 印鑑タイトル1, but 印鑑2 shows the window's txt印鑑(1) text 部長 instead of the title 検印.
    // The null 印鑑タイトル3 gives an empty string.
    QCOMPARE(d.印鑑1, QStringLiteral("承認"));
    QCOMPARE(d.印鑑2, QStringLiteral("部長"));
    QCOMPARE(d.印鑑3, QString());
    QCOMPARE(d.印鑑4, QStringLiteral("担当"));

    // A cleared date must give an empty 日付, not the date printed earlier.
    s.find<DateEdit>("dt日付")->clearDate();
    QCOMPARE(s.window->SetPrnData見積書A4L().日付, QString());
}

void TestWindowPrint::amountIsEmptyWhenItsFieldShowsNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<std::optional<Money>>("value");
    QTest::addColumn<std::optional<Money>>("expected");
    const std::optional<Money> none;
    QTest::newRow("Null") << QStringLiteral("num調整額") << none << none;
    // num調整額 shows nothing for 0, so its 0 is recorded as empty. num見積金額 shows ￥ 0 and keeps its
    // 0.
    QTest::newRow("0 where the format shows no 0") << QStringLiteral("num調整額") << std::optional(yen(0)) << none;
    QTest::newRow("0 shown as ￥ 0") << QStringLiteral("num見積金額") << std::optional(yen(0)) << std::optional(yen(0));
    QTest::newRow("negative") << QStringLiteral("num税抜計") << std::optional(yen(-50)) << std::optional(yen(-50));
    // Money::parse keeps 1234.5 exactly, and the record must not round it to whole yen.
    QTest::newRow("fraction kept") << QStringLiteral("num合計") << Money::parse(QStringLiteral("1234.5"))
                                   << Money::parse(QStringLiteral("1234.5"));
}

void TestWindowPrint::amountIsEmptyWhenItsFieldShowsNothing()
{
    QFETCH(QString, field);
    QFETCH(std::optional<Money>, value);
    QFETCH(std::optional<Money>, expected);
    Started s(companySettings);
    // The field comes from the data row, so it is looked up by name at run time.
    control<NumberEdit>(s.window, field)->setValue(value);
    QCOMPARE(amountOf(s.window->SetPrnData見積書A4L(), field), expected);
}

void TestWindowPrint::previewAsksNothing()
{
    QTemporaryDir dir;
    Started s(companySettings);
    // Counts the printer dialogs that were asked for. A preview must ask for none.
    ScriptedPrinterDialog printers;
    fill(s);
    // A line still being typed reaches the page.
    SheetGrid* grid = s.find<SheetGrid>("Grid明細");
    QVERIFY(grid->setCurrentRow(3));
    QVERIFY(grid->setCellValue(1, QStringLiteral("養生シート")));

    click(s, "cmd印刷");
    click(s, "cmdプレビュー");
    QVERIFY(s.find<Panel3D>("Cn印刷選択")->isHidden());
    QCOMPARE(s.presenter.shown().size(), 0);
    QCOMPARE(printers.asked, 0);
    // Waits, since the preview dialog can open after the click has returned.
    QTRY_VERIFY(openPreview());

    const QVector<PdfText::Page> pages = previewedPages(openPreview(), dir.filePath(QStringLiteral("preview.pdf")));
    // The dialog is closed and its closing awaited, so no preview stays open after the test.
    openPreview()->close();
    QTRY_VERIFY(!openPreview());
    QCOMPARE(pages.size(), 1);
    // Amounts appear as formatted on the page: ¥ and separators on the quoted amount, separators
    // on the totals, and the sign on −500.
    for (const char16_t* text : {u"山田工業株式会社", u"倉庫棚の改修", u"令和07年04月01日", u"貴社指定場所", u"承認",
                                 u"部長", u"担当", u"オヴレルタ商会", u"¥555,000", u"505,000", u"50,500", u"-500",
                                 u"スチール棚", u"運搬費を含みます", u"養生シート"})
        QVERIFY2(PdfText::find(pages.at(0), QString::fromUtf16(text)), qPrintable(QString::fromUtf16(text)));
}

void TestWindowPrint::printingAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("printDate");
    QTest::addColumn<bool>("writable"); // whether the PDF's folder can be written
    QTest::newRow("No prints nothing") << false << true << true;
    QTest::newRow("Yes prints") << true << true << true;
    QTest::newRow("Yes prints without the date") << true << false << true;
    QTest::newRow("Yes, the folder cannot be written") << true << true << false;
}

void TestWindowPrint::printingAsksFirst()
{
    QFETCH(bool, yes);
    QFETCH(bool, printDate);
    QFETCH(bool, writable);
    QTemporaryDir dir;
    Started s(companySettings);
    ScriptedPrinterDialog printers;
    // The subfolder なし is never created inside the new temporary directory, so the PDF cannot be
    // written there.
    printers.pdfPath = writable ? dir.filePath(QStringLiteral("printed.pdf"))
                                : dir.filePath(QStringLiteral("なし/printed.pdf"));
    fill(s);
    // The data database's bytes are kept, to prove that printing writes nothing to it, whatever
    // the answer.
    QFile data(dataDbPath);
    QVERIFY(data.open(QIODevice::ReadOnly));
    const QByteArray stored = data.readAll();

    click(s, "cmd印刷");
    // Unchecking 日付印刷 must keep the date off the page, which is checked further down.
    if (!printDate)
        QTest::mouseClick(s.find<QCheckBox>("chk日付印刷"), Qt::LeftButton);
    // The first answer goes to the 印刷の確認 question. When the PDF cannot be made, a second answer
    // dismisses the error message.
    s.presenter.expect(yes);
    if (!writable)
        s.presenter.expect(true);
    click(s, "cmd印刷実行");

    QVERIFY(s.find<Panel3D>("Cn印刷選択")->isHidden());
    QCOMPARE(s.presenter.shown().size(), writable ? 1 : 2);
    QCOMPARE(s.presenter.unexpected(), 0);
    QCOMPARE(s.presenter.shown().first().title, QStringLiteral("印刷の確認"));
    QCOMPARE(s.presenter.shown().first().text, QStringLiteral("見積書を印刷します。よろしいですか"));
    if (!writable)
        QVERIFY2(s.presenter.last().text.startsWith(
                     QStringLiteral("PDFファイル「%1」を作れませんでした。").arg(QDir::toNativeSeparators(printers.pdfPath))),
                 qPrintable(s.presenter.last().text));
    // A printer is asked for only after Yes, including the row whose folder cannot be written.
    QCOMPARE(printers.asked, yes ? 1 : 0);
    QVERIFY(!openPreview());
    QVERIFY(data.seek(0));
    QCOMPARE(data.readAll(), stored);
    // After No, or after a failed write, no PDF exists, so no pages are read in those rows.
    const QVector<PdfText::Page> pages = PdfText::pages(printers.pdfPath);
    QCOMPARE(pages.size(), yes && writable ? 1 : 0);
    if (!pages.isEmpty()) {
        QVERIFY(PdfText::find(pages.at(0), QStringLiteral("組立作業")));
        QCOMPARE(PdfText::find(pages.at(0), QStringLiteral("令和07年04月01日")) != nullptr, printDate);
    }
}

void TestWindowPrint::emptiedValueIsEmptyInTheNextPrint()
{
    QTemporaryDir dir;
    Started s(companySettings);
    ScriptedPrinterDialog printers;
    fill(s);
    // Each print sets a new output path and answers the confirmation Yes. A missing PDF gives an
    // empty page, so the later finds fail instead of reading another file.
    const auto print = [&](const QString& file) {
        printers.pdfPath = dir.filePath(file);
        s.presenter.expect(true);
        click(s, "cmd印刷");
        click(s, "cmd印刷実行");
        const QVector<PdfText::Page> pages = PdfText::pages(printers.pdfPath);
        return pages.isEmpty() ? PdfText::Page() : pages.first();
    };

    const PdfText::Page first = print(QStringLiteral("first.pdf"));
    QVERIFY(PdfText::find(first, QStringLiteral("倉庫棚の改修")));
    QVERIFY(PdfText::find(first, QStringLiteral("-500")));

    // Clears a text field, an amount and the date, to check that the second print takes them from
    // the controls and does not carry the first print's values.
    s.find<TextField>("txt件名")->clear();
    s.find<NumberEdit>("num調整額")->clearValue();
    s.find<DateEdit>("dt日付")->clearDate();
    const PdfText::Page second = print(QStringLiteral("second.pdf"));
    QVERIFY(PdfText::find(second, QStringLiteral("組立作業")));
    QVERIFY(!PdfText::find(second, QStringLiteral("倉庫棚の改修")));
    QVERIFY(!PdfText::find(second, QStringLiteral("-500")));
    QVERIFY(!PdfText::find(second, QStringLiteral("令和07年04月01日")));
}

QTEST_MAIN(TestWindowPrint)
#include "tst_window_print.moc"
