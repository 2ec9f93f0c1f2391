/*
 * Builds every control of the quotation window in code: a fixed-size frame with two tabs, the
 * table models behind the grids and drop-down lists, then the command bar, header, detail sheet,
 * totals, hidden pop-up panels and the history tab. Layout numbers are twips, the unit that the
 * window size and column widths pass through twips(). The steps of build must keep their order:
 * the models exist before buildSheet and buildHistory bind grids and lists to them, and
 * buildPanels sets EntryMsg's font before buildHistory copies it. Each control is kept in an
 * OvreltaControls member; no handler is connected here.
 */
#include "workspace/OvreltaControls.h"

#include "core/InputLimits.h"
#include "platform/text/Twips.h"
#include "platform/widgets/ChoiceCombo.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/LineControl.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

using Placement::add;
using Placement::button;
using Placement::label;
using Placement::pictureButton;

// Every editable combo gets the same height of 330; callers give only its position and width.
EditableCombo* combo(QWidget* parent, const QString& name, double left, double top, double width)
{
    return add<EditableCombo>(parent, name, left, top, width, 330);
}

// Amounts from −9,999,999,999 to 9,999,999,999.
NumberEdit* amount(QWidget* parent, const QString& name, const QString& format, double left, double top,
                   double width, double height)
{
    // The range is symmetric, so negative amounts are accepted as well as positive ones.
    auto* n = add<NumberEdit>(parent, name, left, top, width, height);
    n->setDisplayFormat(format);
    n->setRange(-InputLimits::k金額, InputLimits::k金額);
    return n;
}

// The list is parented to the whole window rather than to a panel. Its columns and rows come from
// source, and the caller sets the widths and headers afterwards.
DropDownList* dropDown(QWidget* window, const QString& name, WorkTableModel* source)
{
    auto* list = new DropDownList(window);
    list->setObjectName(name);
    list->setDataSource(source);
    return list;
}

// The model's column indexes follow the order of fields, and the grids below address columns by
// those indexes. Because the window is its Qt parent, the model is deleted with the window.
WorkTableModel* dataControl(QWidget* window, const QString& name, const QStringList& fields)
{
    auto* model = new WorkTableModel(fields, window);
    model->setObjectName(name);
    return model;
}

} // namespace

void OvreltaControls::build(QWidget* window)
{
    // The window cannot be resized, so the absolute positions below always fit it.
    window->setFixedSize(twips(13875), twips(9495));
    // Given the window's own size, this panel covers the whole window.
    Container3D1 = add<Panel3D>(window, QStringLiteral("Container3D1"), 0, 0, 13875, 9495);
    Tab1 = add<TabControl>(Container3D1, QStringLiteral("Tab1"), 120, 60, 13635, 9375);
    QWidget* quotationTab = Tab1->addTab(QStringLiteral("見積書"));
    QWidget* historyTab = Tab1->addTab(QStringLiteral("履　歴"));
    // Container3D2 holds the header, sheet and totals; Container3D3 is the narrow command column
    // to its right, 60 twips past its right edge of 12480.
    Container3D2 = add<Panel3D>(quotationTab, QStringLiteral("Container3D2"), 60, 450, 12420, 8835);
    Container3D3 = add<Panel3D>(quotationTab, QStringLiteral("Container3D3"), 12540, 450, 915, 8715);
    Container3D4 = add<Panel3D>(historyTab, QStringLiteral("Container3D4"), 60, 450, 13515, 8865);

    // wkDat backs the detail sheet. Column 1 is 名称, 2 品種, 3 規格, 5 単位 and 11 備考, which are the
    // indexes that buildSheet attaches drop-downs to.
    wkDat = dataControl(window, QStringLiteral("wkDat"),
                        {QStringLiteral("行番号"), QStringLiteral("名称"), QStringLiteral("品種"),
                         QStringLiteral("規格"), QStringLiteral("数量"), QStringLiteral("単位"),
                         QStringLiteral("単価"), QStringLiteral("金額"), QStringLiteral("非課税"),
                         QStringLiteral("ふりがな"), QStringLiteral("小計"), QStringLiteral("備考")});
    dat履歴 = dataControl(window, QStringLiteral("dat履歴"),
                         {QStringLiteral("チェック"), QStringLiteral("伝票番号"), QStringLiteral("日付"),
                          QStringLiteral("顧客名"), QStringLiteral("件名")});
    dat商品参照 = dataControl(window, QStringLiteral("dat商品参照"),
                           {QStringLiteral("名称"), QStringLiteral("品種"), QStringLiteral("規格"),
                            QStringLiteral("単位"), QStringLiteral("単価"), QStringLiteral("非課税"),
                            QStringLiteral("ふりがな")});
    customerNames = dataControl(window, QStringLiteral("customerNames"), {QStringLiteral("顧客名")});
    // Each code list has a single sname column, shown by a one-column drop-down.
    dat品種参照 = dataControl(window, QStringLiteral("dat品種参照"), {QStringLiteral("sname")});
    dat規格参照 = dataControl(window, QStringLiteral("dat規格参照"), {QStringLiteral("sname")});
    dat備考参照 = dataControl(window, QStringLiteral("dat備考参照"), {QStringLiteral("sname")});
    dat単位参照 = dataControl(window, QStringLiteral("dat単位参照"), {QStringLiteral("sname")});

    // These steps depend on the models above and on one another: buildHistory reads the font that
    // buildPanels sets.
    buildCommandBar();
    buildHeader();
    buildSheet(window);
    buildTotals();
    buildPanels();
    buildHistory();
}

void OvreltaControls::buildCommandBar()
{
    // Each entry holds the address of the member to fill, so the loop can create the button and
    // store it in one place.
    struct Command
    {
        QPushButton** control;
        const char16_t* name;
        const char16_t* caption;
        const char16_t* tooltip;
    };
    const Command commands[] = {
        {&cmd閉じる, u"cmd閉じる", u"閉じる", u"見積書を終了します。伝票の登録は忘れてませんか"},
        {&cmd登録, u"cmd登録", u"登録", u"見積書を登録保存します"},
        {&cmd削除, u"cmd削除", u"削除", u"画面上の伝票を削除します。一度削除するともとに戻せません。"},
        {&cmdクリア, u"cmdクリア", u"クリア", u"見積書を画面上から消去します。登録済みの見積書は無くなりません。"},
        {&cmd印刷, u"cmd印刷", u"印刷", u"印刷サブメニューを開きます"},
        {&cmd顧客, u"cmd顧客", u"顧客", u"顧客情報画面を開きます"},
        {&cmd商品, u"cmd商品", u"商品", u"商品情報フォームを開きます"},
        {&cmdコード表, u"cmdコード表", u"コード", u"コード登録フォームを開きます"},
        {&cmd設定, u"cmd設定", u"設定", u"設定画面を開きます"},
        {&cmd表紙編集, u"cmd表紙編集", u"表紙", u"表紙ほ編集します"},
    };
    // The buttons are 795 square, spaced 855 apart, which leaves a 60 gap. The tops run 60, 915,
    // 1770, and so on; the tenth sits at 7755 and ends at 8550, inside the 8715-high column.
    double top = 60;
    for (const Command& c : commands) {
        *c.control = button(Container3D3, QString::fromUtf16(c.name), QString::fromUtf16(c.caption),
                            QString::fromUtf16(c.tooltip), 60, top, 795, 795);
        top += 855;
    }
}

void OvreltaControls::buildHeader()
{
    QWidget* p = Container3D2;
    const QStyle* style = p->style();
    // The arrows use the style's standard icons, so they match the platform theme.
    cmdBef = pictureButton(p, QStringLiteral("cmdBef"), style->standardIcon(QStyle::SP_ArrowLeft),
                           QStringLiteral("１つ前の番号の見積書を表示します。"), 360, 0, 300, 300);
    cmdNext = pictureButton(p, QStringLiteral("cmdNext"), style->standardIcon(QStyle::SP_ArrowRight),
                            QStringLiteral("次の番号の見積書を表示します。"), 660, 0, 300, 300);
    Label13 = label(p, QStringLiteral("Label13"), QStringLiteral("No."), 1140, 90, 375, 255);
    txtNo = add<TextField>(p, QStringLiteral("txtNo"), 1560, 60, 1215, 315);
    dt日付 = add<DateEdit>(p, QStringLiteral("dt日付"), 9900, 60, 2235, 315);

    txt顧客情報 = add<MemoField>(p, QStringLiteral("txt顧客情報"), 240, 420, 4515, 735);
    // The postal button shows a red 〒 glyph instead of an image.
    cmd郵便 = pictureButton(p, QStringLiteral("cmd郵便"), PictureButton::glyph(QStringLiteral("〒"), Qt::red),
                            QStringLiteral("郵便番号検索フォームを開きます"), 4800, 420, 330, 330);
    cmb顧客名 = combo(p, QStringLiteral("cmb顧客名"), 240, 1200, 4515);
    cmb敬称 = combo(p, QStringLiteral("cmb敬称"), 4800, 1200, 900);

    Lbl件名 = label(p, QStringLiteral("Lbl件名"), QStringLiteral("件　　　名"), 240, 1675, 1020, 255);
    txt件名 = add<TextField>(p, QStringLiteral("txt件名"), 1320, 1660, 3435, 285);
    lbl有効期限 = label(p, QStringLiteral("lbl有効期限"), QStringLiteral("有効期限"), 240, 1990, 1020, 255);
    cmb有効期限 = combo(p, QStringLiteral("cmb有効期限"), 1320, 1950, 3435);
    Lbl支払条件 = label(p, QStringLiteral("Lbl支払条件"), QStringLiteral("支払条件"), 240, 2380, 1020, 255);
    cmb支払条件 = combo(p, QStringLiteral("cmb支払条件"), 1320, 2340, 3435);
    Lbl受渡場所 = label(p, QStringLiteral("Lbl受渡場所"), QStringLiteral("受渡場所"), 240, 2770, 1020, 255);
    cmb受渡場所 = combo(p, QStringLiteral("cmb受渡場所"), 1320, 2730, 3435);
    Lbl納期 = label(p, QStringLiteral("Lbl納期"), QStringLiteral("納　　期"), 240, 3160, 1020, 255);
    cmb納期 = combo(p, QStringLiteral("cmb納期"), 1320, 3120, 3435);
    lbl合計 = label(p, QStringLiteral("lbl合計"), QStringLiteral("お見積金額"), 240, 3560, 1260, 255);
    num見積金額 = amount(p, QStringLiteral("num見積金額"), QStringLiteral("￥ ###,###,###,##0"), 1560, 3510,
                        3195, 360);

    lbl自社名 = label(p, QStringLiteral("lbl自社名"), {}, 7620, 540, 4575, 375);
    lbl自社情報 = label(p, QStringLiteral("lbl自社情報"), {}, 7740, 960, 4455, 1455,
                        Qt::AlignLeft | Qt::AlignTop);
    lbl自社情報->setWordWrap(true);

    // Ruled lines under the No., the customer and each term of the header.
    const double ruled[8][3] = {{1080, 2775, 390},   {240, 5700, 1545},  {240, 4755, 1962},
                                {240, 4755, 2295},   {240, 4755, 2685},  {240, 4755, 3075},
                                {240, 4755, 3465},   {240, 4755, 3885}};
    // Each ruled row is {left x, right x, y}, and setEnds draws a horizontal segment. For example,
    // the first row runs from 1080 to 2775 at y 390, just below txtNo, whose bottom is 60 + 315 =
    // 375.
    for (int i = 0; i < 8; ++i) {
        // The placement rectangle is empty; the line's extent comes only from setEnds. The names
        // count from Line1.
        Line[i] = add<LineControl>(p, QStringLiteral("Line%1").arg(i + 1), 0, 0, 0, 0);
        Line[i]->setEnds(QPoint(twips(ruled[i][0]), twips(ruled[i][2])), QPoint(twips(ruled[i][1]), twips(ruled[i][2])));
    }
    // These lines are created at the origin with zero size, and nothing in this function gives
    // them ends.
    for (int i = 0; i < 8; ++i)
        印鑑Line[i] = add<LineControl>(p, QStringLiteral("印鑑Line%1").arg(i + 1), 0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        // Unlike the lines, these names count from zero: "txt印鑑(0)" to "txt印鑑(3)". Each field is
        // frameless and centred.
        txt印鑑[i] = add<TextField>(p, QStringLiteral("txt印鑑(%1)").arg(i), 0, 0, 380, 225);
        txt印鑑[i]->setFrame(false);
        txt印鑑[i]->setAlignment(Qt::AlignCenter);
    }
}

void OvreltaControls::buildSheet(QWidget* window)
{
    QWidget* p = Container3D2;
    // The sheet buttons share one row at y 2940, each left edge 45 past the previous right edge.
    cmd標準 = button(p, QStringLiteral("cmd標準"), QStringLiteral("標準設定"),
                     QStringLiteral("見積条件を標準設定にします"), 4860, 2940, 975, 375);
    cmd行削除 = button(p, QStringLiteral("cmd行削除"), QStringLiteral("行削除"),
                       QStringLiteral("明細行のフォーカスのある行を１行削除します。"), 5880, 2940, 675, 375);
    cmd行挿入 = button(p, QStringLiteral("cmd行挿入"), QStringLiteral("行挿入"), {}, 6600, 2940, 675, 375);
    cmd小計 = button(p, QStringLiteral("cmd小計"), QStringLiteral("小計"),
                     QStringLiteral("小計を計算し、明細行のフォーカスがある部分に小計行を挿入します。"), 7320, 2940,
                     615, 375);
    cmd商品検索 = button(p, QStringLiteral("cmd商品検索"), QStringLiteral("商品"),
                         QStringLiteral("商品を検索し明細らんの位置へ記入します"), 7980, 2940, 1035, 375);
    cmdHint = pictureButton(p, QStringLiteral("cmdHint"), PictureButton::glyph(QStringLiteral("?"), Qt::blue), {},
                            9060, 2940, 375, 375);

    // The grid's columns come from wkDat, so its column indexes match wkDat's field order.
    Grid明細 = add<SheetGrid>(p, QStringLiteral("Grid明細"), 180, 3960, 12075, 3900);
    Grid明細->setDataSource(wkDat);

    DD商品参照 = dropDown(window, QStringLiteral("DD商品参照"), dat商品参照);
    // There is one caption and one width for each of the seven dat商品参照 fields, in field order.
    const char16_t* productCaptions[] = {u"名　　　　　称", u"品　種", u"規　　格", u"単位",
                                         u"単　価", u"非課税", u"ふりがな"};
    const double productWidths[] = {3000, 1065, 1785, 700, 1200, 600, 1800};
    for (int c = 0; c < 7; ++c) {
        // Captions are set on the model, but widths are set on the list.
        dat商品参照->setColumnCaption(c, QString::fromUtf16(productCaptions[c]));
        DD商品参照->setColumnWidth(c, twips(productWidths[c]));
    }
    // Column 4 is 単価. It is formatted with up to two decimals and aligned right.
    dat商品参照->setColumnFormat(4, QStringLiteral("#,##0.##"));
    dat商品参照->setColumnAlignment(4, Qt::AlignRight);
    DD商品参照->setColumnHeadersVisible(true);

    // Code lists have one unlabeled column, so only the width differs between them.
    const struct
    {
        DropDownList** list;
        const char16_t* name;
        WorkTableModel* source;
        double width;
    } codeLists[] = {
        {&DD品種, u"DD品種", dat品種参照, 2000},
        {&DD規格, u"DD規格", dat規格参照, 2500},
        {&DD単位参照, u"DD単位参照", dat単位参照, 1500},
        {&DD備考参照, u"DD備考参照", dat備考参照, 2500},
    };
    for (const auto& c : codeLists) {
        *c.list = dropDown(window, QString::fromUtf16(c.name), c.source);
        (*c.list)->setColumnHeadersVisible(false);
        (*c.list)->setColumnWidth(0, twips(c.width));
    }

    // Attaches lists by wkDat column: 1 名称 opens the product list, 2 品種, 3 規格, 5 単位 and 11 備考 open
    // the code lists, and the other columns have none.
    Grid明細->setColumnDropDown(1, DD商品参照);
    Grid明細->setColumnDropDown(2, DD品種);
    Grid明細->setColumnDropDown(3, DD規格);
    Grid明細->setColumnDropDown(5, DD単位参照);
    Grid明細->setColumnDropDown(11, DD備考参照);
}

void OvreltaControls::buildTotals()
{
    QWidget* p = Container3D2;
    // The totals use a plain grouped format, unlike the ￥ format of the header's num見積金額.
    const QString format = QStringLiteral("##,###,###,###");
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    Label11 = label(p, QStringLiteral("Label11"), QStringLiteral("メモ"), 180, 8010, 405, 255);
    txtメモ = add<MemoField>(p, QStringLiteral("txtメモ"), 600, 7980, 5895, 855);
    // Each caption is right-aligned so that it ends next to its amount field.
    lbl税抜計 = label(p, QStringLiteral("lbl税抜計"), QStringLiteral("税抜計"), 7020, 8025, 855, 255, right);
    num税抜計 = amount(p, QStringLiteral("num税抜計"), format, 7980, 7980, 1695, 345);
    Lbl消費税 = label(p, QStringLiteral("Lbl消費税"), QStringLiteral("消費税"), 9720, 8025, 780, 255, right);
    num消費税 = amount(p, QStringLiteral("num消費税"), format, 10560, 7980, 1695, 345);
    Label28 = label(p, QStringLiteral("Label28"), QStringLiteral("調整額"), 7020, 8445, 855, 255, right);
    num調整額 = amount(p, QStringLiteral("num調整額"), format, 7980, 8400, 1695, 345);
    Label12 = label(p, QStringLiteral("Label12"), QStringLiteral("合　計"), 9720, 8445, 780, 255, right);
    num合計 = amount(p, QStringLiteral("num合計"), format, 10560, 8400, 1695, 345);
}

void OvreltaControls::buildPanels()
{
    Cn印刷選択 = add<Panel3D>(Container3D2, QStringLiteral("Cn印刷選択"), 9540, 3540, 2835, 1515);
    QWidget* p = Cn印刷選択;
    // Created before the buttons, this white label stays beneath them as the panel's backdrop,
    // since Qt draws later siblings on top.
    Label22 = label(p, QStringLiteral("Label22"), {}, 60, 60, 2655, 1335);
    Label22->setAutoFillBackground(true);
    QPalette white = Label22->palette();
    white.setColor(QPalette::Window, Qt::white);
    Label22->setPalette(white);
    cmd印刷実行 = button(p, QStringLiteral("cmd印刷実行"), QStringLiteral("印刷"),
                         QStringLiteral("印刷を実行します。"), 60, 60, 915, 915);
    cmdプレビュー = button(p, QStringLiteral("cmdプレビュー"), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"),
                           QStringLiteral("実際に印刷される印刷情報を一度画面に表示します。表示後にプリンタ出力も可能です"),
                           1020, 60, 915, 915);
    cmd選択閉じる = button(p, QStringLiteral("cmd選択閉じる"), QStringLiteral("閉じる"),
                           QStringLiteral("印刷サブ画面を閉じます"), 1980, 60, 795, 915);
    chk日付印刷 = add<QCheckBox>(p, QStringLiteral("chk日付印刷"), 540, 1140, 255, 255);
    Label23 = label(p, QStringLiteral("Label23"), QStringLiteral("日付を印刷"), 900, 1140, 1275, 255);
    Label26 = label(p, QStringLiteral("Label26"), QStringLiteral("用紙選択"), 180, 1680, 1035, 255);
    cmb用紙選択 = add<ChoiceCombo>(p, QStringLiteral("cmb用紙選択"), 1200, 1620, 1515, 360);
    // The print selection panel starts hidden over the sheet.
    Cn印刷選択->hide();

    // This message panel also starts hidden. Its 16-pixel bold font is reused by the history tab's
    // message.
    CnEntryMsg = add<Panel3D>(Container3D2, QStringLiteral("CnEntryMsg"), 3900, 5400, 4200, 900);
    EntryMsg = label(CnEntryMsg, QStringLiteral("EntryMsg"), {}, 60, 60, 4080, 780, Qt::AlignCenter);
    QFont big = EntryMsg->font();
    big.setPixelSize(16);
    big.setBold(true);
    EntryMsg->setFont(big);
    CnEntryMsg->hide();
}

void OvreltaControls::buildHistory()
{
    QWidget* p = Container3D4;
    Label8 = label(p, QStringLiteral("Label8"), QStringLiteral("顧客名"), 180, 225, 735, 255);
    cmb履歴顧客名 = combo(p, QStringLiteral("cmb履歴顧客名"), 960, 180, 3300);
    Label9 = label(p, QStringLiteral("Label9"), QStringLiteral("期間"), 4500, 225, 495, 255);
    txt開始 = add<DateEdit>(p, QStringLiteral("txt開始"), 5085, 180, 2370, 315);
    Label1 = label(p, QStringLiteral("Label1"), QStringLiteral("～"), 7530, 225, 255, 255, Qt::AlignCenter);
    txt終了 = add<DateEdit>(p, QStringLiteral("txt終了"), 7800, 180, 2370, 315);
    Label15 = label(p, QStringLiteral("Label15"), QStringLiteral("登録件数"), 10320, 225, 855, 255);
    txt登録数 = add<TextField>(p, QStringLiteral("txt登録数"), 11220, 180, 1455, 315);
    txt登録数->setReadOnly(true);
    txt登録数->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The grid's columns come from dat履歴, whose field 0 is チェック.
    Grid履歴リスト = add<SheetGrid>(p, QStringLiteral("Grid履歴リスト"), 180, 675, 11955, 8115);
    Grid履歴リスト->setDataSource(dat履歴);
    // Home and End move between rows instead of within a cell.
    Grid履歴リスト->setHomeEndMoveRows(true);
    const char16_t* captions[] = {u"", u"伝票番号", u"日付", u"顧客名", u"件名"};
    const double widths[] = {465, 1080, 1335, 3990, 4815};
    // The arrays give five columns in dat履歴's field order. Column 0's caption is empty because it
    // holds the check box.
    for (int c = 0; c < 5; ++c) {
        Grid履歴リスト->setColumnCaption(c, QString::fromUtf16(captions[c]));
        Grid履歴リスト->setColumnWidth(c, twips(widths[c]));
        // The list only offers its check boxes for editing.
        Grid履歴リスト->setColumnReadOnly(c, c != 0);
    }
    // Column 1 is 伝票番号 and is aligned right like a number.
    Grid履歴リスト->setColumnAlignment(1, Qt::AlignRight);

    Container3D6 = add<Panel3D>(p, QStringLiteral("Container3D6"), 12240, 675, 1155, 2700);
    const struct
    {
        QPushButton** control;
        const char16_t* name;
        const char16_t* caption;
    } buttons[] = {
        {&cmd読込, u"cmd読込", u"読込"},
        {&cmd履歴削除, u"cmd履歴削除", u"削除"},
        {&cmd履歴クリア, u"cmd履歴クリア", u"クリア"},
        {&cmd見積書, u"cmd見積書", u"見積書"},
    };
    // The buttons are 600 high, spaced 660 apart. The tops are 60, 720, 1380 and 2040, and the
    // last ends at 2640, inside the 2700-high Container3D6.
    double top = 60;
    for (const auto& b : buttons) {
        *b.control = button(Container3D6, QString::fromUtf16(b.name), QString::fromUtf16(b.caption), {}, 60, top,
                            1035, 600);
        top += 660;
    }
    cmdHint2 = pictureButton(p, QStringLiteral("cmdHint2"), PictureButton::glyph(QStringLiteral("?"), Qt::blue), {},
                             12600, 8415, 375, 375);

    CnRirekiMsg = add<Panel3D>(p, QStringLiteral("CnRirekiMsg"), 4200, 3600, 3600, 900);
    lblRirekiMsg = label(CnRirekiMsg, QStringLiteral("lblRirekiMsg"), {}, 60, 60, 3480, 780, Qt::AlignCenter);
    // Copies the font set on EntryMsg in buildPanels, so buildPanels must run first.
    lblRirekiMsg->setFont(EntryMsg->font());
    // The history message panel starts hidden in the middle of the list.
    CnRirekiMsg->hide();
}
