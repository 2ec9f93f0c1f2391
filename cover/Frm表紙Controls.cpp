/*
 * Builds the widget tree of the cover-sheet editor from two tables, kBlocks and kLocBoxes, indexed
 * by block number. build() fills every pointer in Frm表紙Controls, so it must run before any of them
 * is used. A main panel holds one row per block (label, text box, font list, font button,
 * alignment list) and a button bar. Three hidden panels are parented directly to the window: load,
 * save and layout. Because they are created in that order, a later panel is drawn above an earlier
 * one where they overlap.
 */
#include "cover/Frm表紙Controls.h"

#include "cover/LayoutBox.h"
#include "platform/report/WinColor.h"
#include "platform/text/Twips.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Placement::add;
using Placement::label;

// Wraps Placement::button and sets the Button palette role from WinColor::toColor, so every button
// made through this helper shares one face color.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QString& tooltip,
                    double left, double top, double width, double height)
{
    auto* b = Placement::button(parent, name, caption, tooltip, left, top, width, height);
    QPalette palette = b->palette();
    palette.setColor(QPalette::Button, WinColor::toColor(0x4E9675));
    b->setPalette(palette);
    return b;
}

// Title band of a panel: white on dark blue.
void panelTitle(QWidget* panel, const QString& caption, double left, double right, double top)
{
    // The title spans from left to right at a fixed height of 360. For the save panel, 1860 to
    // 3975 gives a width of 2115.
    auto* title = label(panel, {}, caption, left, top, right - left, 360);
    title->setAlignment(Qt::AlignCenter);
    // A QLabel paints its Window color only with autoFillBackground on; without it the band would
    // show the panel beneath.
    title->setAutoFillBackground(true);
    QPalette palette = title->palette();
    palette.setColor(QPalette::Window, WinColor::toColor(0x800000));
    palette.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(palette);
}

// Discards typed characters: a list's text is only ever picked, never typed.
// Tab, Enter and the other keys without a character still work.
class NoTyping : public QObject
{
public:
    using QObject::QObject;

protected:
    // Consumes only key presses whose text begins with a printable character. Tab's text is a
    // control character and arrow keys have empty text, so both pass through, as do all other
    // event types.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        return !text.isEmpty() && text.at(0).isPrint();
    }
};

// A list whose text may be set to any value, as a stored alignment is, but
// cannot be typed into.
QComboBox* pickList(QWidget* parent, const QString& name, double left, double top, double width)
{
    // Every list made here has the same height of 360.
    auto* combo = add<QComboBox>(parent, name, left, top, width, 360);
    // Editable so the shown text can be set to a value that is not among the items. NoInsert and
    // the read-only line edit keep such text from becoming a new item.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setReadOnly(true);
    // The filter is owned by the combo and deleted with it. One instance serves both the combo and
    // its line edit, since key presses may reach either.
    auto* filter = new NoTyping(combo);
    combo->installEventFilter(filter);
    combo->lineEdit()->installEventFilter(filter);
    return combo;
}

// One row's geometry. A boxHeight above 360 selects a memo. rowTop places the label, lists and
// button, and may differ from boxTop: for block 7 these are 5760 against 5700.
struct Block
{
    const char16_t* label;
    const char16_t* box;
    double boxLeft;
    double boxTop;
    double boxWidth;
    double boxHeight;
    double rowTop;
};

// The order must match the block indices shared with kLocBoxes and CoverSheet::kDefaultTops. Only
// the last two rows have box heights above 360 (1395 and 1275).
constexpr Block kBlocks[CoverSheet::kBlocks] = {
    {u"タイトル1", u"txtタイトル1", 1380, 780, 6855, 360, 780},
    {u"タイトル2", u"txtタイトル2", 1380, 1260, 6855, 360, 1260},
    {u"副題1", u"txt副題1", 1320, 2340, 6915, 360, 2340},
    {u"副題2", u"txt副題2", 1320, 2760, 6915, 360, 2760},
    {u"自社名1", u"txt自社名1", 1320, 3360, 6915, 360, 3360},
    {u"自社名2", u"txt自社名2", 1320, 3780, 6915, 360, 3780},
    {u"自社情報1", u"txt自社情報1", 1320, 4200, 6915, 1395, 4200},
    {u"自社情報2", u"txt自社情報2", 1320, 5700, 6915, 1275, 5760},
};

// A mock-up box's name and height; the left position and the width are the same for every block.
struct LocBox
{
    const char16_t* name;
    double height;
};

// Single-line blocks get 330; the two memo blocks get 700 and 600.
constexpr LocBox kLocBoxes[CoverSheet::kBlocks] = {
    {u"txtLocタイトル1", 330}, {u"txtLocタイトル2", 330}, {u"txtLoc副題1", 330},   {u"txtLoc副題2", 330},
    {u"txtLoc自社名1", 330},   {u"txtLoc自社名2", 330},   {u"txtLoc自社情報1", 700}, {u"txtLoc自社情報2", 600},
};

} // namespace

void Frm表紙Controls::build(QWidget* window)
{
    // The main panel is given the same 13590 by 7350 extent as the window, so it covers all of it.
    window->setFixedSize(twips(13590), twips(7350));
    Container3D1 = add<Panel3D>(window, QStringLiteral("Container3D1"), 0, 0, 13590, 7350);
    lblテンプレート名 = label(Container3D1, QStringLiteral("lblテンプレート名"), {}, 3720, 240, 5415, 255);
    cmdHint = Placement::pictureButton(Container3D1, QStringLiteral("cmdHint"),
                                       PictureButton::glyph(QStringLiteral("?"), Qt::blue), {}, 12855, 120, 555, 630);
    label(Container3D1, QStringLiteral("Label9"), QStringLiteral("フォント"), 9180, 480, 1000, 255);
    label(Container3D1, QStringLiteral("Label10"), QStringLiteral("位置"), 11640, 480, 700, 255);
    // Container3D1 must exist before buildBlocks and buildButtonBar, which place their controls
    // inside it.
    buildBlocks();
    buildButtonBar();
    // Later panels lie above earlier ones: layout over save over load.
    buildLoadPanel(window);
    buildSavePanel(window);
    buildLayoutPanel(window);
}

void Frm表紙Controls::buildBlocks()
{
    for (int k = 0; k < CoverSheet::kBlocks; ++k) {
        const Block& b = kBlocks[k];
        // The last row's lists and button sit further right: font list at 8400 rather than 8280,
        // button at 11040 rather than 10980, alignment list at 11580 rather than 11520.
        const bool last = k == CoverSheet::kBlocks - 1;
        // Labels are numbered from 1 (Label1 to Label8), whereas the lists and buttons are
        // numbered from 0 (cmb文字情報0 and so on).
        QLabel* row = label(Container3D1, QStringLiteral("Label%1").arg(k + 1), QString::fromUtf16(b.label), 120,
                            b.rowTop, 1140, 360);
        QPalette palette = row->palette();
        palette.setColor(QPalette::WindowText, Qt::darkBlue);
        row->setPalette(palette);
        const QString box = QString::fromUtf16(b.box);
        // The test is strictly greater than 360. 自社情報1 (1395) becomes a MemoField, and タイトル1
        // (exactly 360) becomes a TextField.
        if (b.boxHeight > 360)
            txt[k] = add<MemoField>(Container3D1, box, b.boxLeft, b.boxTop, b.boxWidth, b.boxHeight);
        else
            txt[k] = add<TextField>(Container3D1, box, b.boxLeft, b.boxTop, b.boxWidth, b.boxHeight);
        cmb文字情報[k] = pickList(Container3D1, QStringLiteral("cmb文字情報%1").arg(k), last ? 8400 : 8280, b.rowTop, 2595);
        // Only the first font button gets a tooltip; the other seven get an empty one.
        cmdFont[k] = button(Container3D1, QStringLiteral("cmdFont%1").arg(k), QStringLiteral("F"),
                            k == 0 ? QStringLiteral("フォント設定画面を開きます") : QString(), last ? 11040 : 10980,
                            b.rowTop, 435, 375);
        cmb位置[k] = pickList(Container3D1, QStringLiteral("cmb位置%1").arg(k), last ? 11580 : 11520, b.rowTop, 915);
        // Only the alignment lists get items here, in the order 中央, 左, 右; the font lists start
        // empty.
        cmb位置[k]->addItems({QStringLiteral("中央"), QStringLiteral("左"), QStringLiteral("右")});
    }
}

void Frm表紙Controls::buildButtonBar()
{
    // The bar's coordinates are relative to Container3D1. Each button starts at or just left of
    // its neighbour's right edge: for example, 60 + 675 = 735, while 登録 starts at 720.
    Container3D3 = add<Panel3D>(Container3D1, QStringLiteral("Container3D3"), 8340, 6180, 5145, 975);
    QWidget* p = Container3D3;
    cmd読込 = button(p, QStringLiteral("cmd読込"), QStringLiteral("読込"), QStringLiteral("表紙情報を読込します"), 60, 60,
                   675, 855);
    cmd登録 = button(p, QStringLiteral("cmd登録"), QStringLiteral("登録"), QStringLiteral("表紙情報を登録します"), 720,
                   60, 675, 855);
    cmd削除 = button(p, QStringLiteral("cmd削除"), QStringLiteral("削除"), QStringLiteral("表紙情報を削除します"), 1380,
                   60, 615, 855);
    cmdレイアウト = button(p, QStringLiteral("cmdレイアウト"), QStringLiteral("ﾚｲｱｳﾄ"),
                       QStringLiteral("レイアウト画面を開きます"), 1980, 60, 795, 855);
    cmdクリア = button(p, QStringLiteral("cmdクリア"), QStringLiteral("クリア"), QStringLiteral("表紙情報画面を消去します"),
                    2760, 60, 660, 855);
    cmdプレビュー = button(p, QStringLiteral("cmdプレビュー"), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"),
                       QStringLiteral("表紙の印刷ﾌﾟﾚﾋﾞｭｰを表示します"), 3420, 60, 915, 855);
    cmd閉じる = button(p, QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"), QStringLiteral("表紙情報画面を閉じます"),
                    4320, 60, 735, 855);
}

void Frm表紙Controls::buildSavePanel(QWidget* window)
{
    // Parented to the window rather than Container3D1, so the panel can lie over the main
    // controls. The filled background hides what is beneath it.
    Cn登録 = add<Panel3D>(window, QStringLiteral("Cn登録"), 3720, 2640, 5775, 2055);
    Cn登録->setAutoFillBackground(true);
    panelTitle(Cn登録, QStringLiteral("表紙の登録"), 1860, 3975, 120);
    label(Cn登録, QStringLiteral("Label11"), QStringLiteral("表紙保存名"), 120, 660, 1260, 255);
    txtテンプレート名 = add<TextField>(Cn登録, QStringLiteral("txtテンプレート名"), 1440, 600, 4095, 375);
    cmd登録実行 = button(Cn登録, QStringLiteral("cmd登録実行"), QStringLiteral("登録"),
                     QStringLiteral("表紙データを登録します"), 2340, 1020, 795, 855);
    cmd表紙名閉じる = button(Cn登録, QStringLiteral("cmd表紙名閉じる"), QStringLiteral("閉じる"),
                        QStringLiteral("表紙登録画面を閉じます"), 3180, 1020, 795, 855);
    // The panel starts hidden; the editor decides when to show it.
    Cn登録->hide();
}

void Frm表紙Controls::buildLoadPanel(QWidget* window)
{
    Cn読込 = add<Panel3D>(window, QStringLiteral("Cn読込"), 2580, 600, 5535, 5655);
    Cn読込->setAutoFillBackground(true);
    panelTitle(Cn読込, QStringLiteral("表紙の読込"), 240, 2355, 180);
    // The model is owned by the window rather than the load panel, and it has two columns.
    datテンプレート表示 = new WorkTableModel({QStringLiteral("チェック"), QStringLiteral("テンプレート名")}, window);
    datテンプレート表示->setObjectName(QStringLiteral("datテンプレート表示"));
    // The grid shows the model, with both columns read-only so rows can be picked but not edited.
    // Column widths are 900 and 3600.
    Grid印プレート名 = add<SheetGrid>(Cn読込, QStringLiteral("Grid印プレート名"), 240, 1080, 5055, 4335);
    Grid印プレート名->setDataSource(datテンプレート表示);
    Grid印プレート名->setColumnCaption(0, QStringLiteral("チェック"));
    // The grid's caption for column 1 differs from the model's header テンプレート名.
    Grid印プレート名->setColumnCaption(1, QStringLiteral("保　存　名"));
    Grid印プレート名->setColumnWidth(0, twips(900));
    Grid印プレート名->setColumnWidth(1, twips(3600));
    Grid印プレート名->setColumnReadOnly(0, true);
    Grid印プレート名->setColumnReadOnly(1, true);
    cmdテンプレート選択 = button(Cn読込, QStringLiteral("cmdテンプレート選択"), QStringLiteral("読込"),
                          QStringLiteral("表紙データを読込ます"), 3660, 120, 795, 855);
    cmd表紙読込閉じる = button(Cn読込, QStringLiteral("cmd表紙読込閉じる"), QStringLiteral("閉じる"),
                         QStringLiteral("表紙読込画面を閉じます"), 4500, 120, 795, 855);
    Cn読込->hide();
}

void Frm表紙Controls::buildLayoutPanel(QWidget* window)
{
    Cn表紙レイアウト = add<Panel3D>(window, QStringLiteral("Cn表紙レイアウト"), 2040, 60, 5955, 7095);
    Cn表紙レイアウト->setAutoFillBackground(true);
    // Container3D4 is the page mock-up inside the layout panel; the boxes below are placed within
    // it.
    Container3D4 = add<Panel3D>(Cn表紙レイアウト, QStringLiteral("Container3D4"), 180, 120, 4798, 6855);
    // The mock-up stands for the white page.
    Container3D4->setAutoFillBackground(true);
    QPalette page = Container3D4->palette();
    page.setColor(QPalette::Window, Qt::white);
    Container3D4->setPalette(page);
    // Each box starts at the shared left CoverSheet::kLocLeft and its block's top from
    // CoverSheet::kDefaultTops, with width 3795. Dragging later changes only the top.
    for (int k = 0; k < CoverSheet::kBlocks; ++k)
        txtLoc[k] = add<LayoutBox>(Container3D4, QString::fromUtf16(kLocBoxes[k].name), CoverSheet::kLocLeft,
                                   CoverSheet::kDefaultTops[k], 3795, kLocBoxes[k].height);
    // The three buttons are stacked to the right of the mock-up, whose right edge is 180 + 4798 =
    // 4978.
    Cmd登録_レイアウト = button(Cn表紙レイアウト, QStringLiteral("Cmd登録_レイアウト"), QStringLiteral("登録"),
                            QStringLiteral("表紙のﾚｲｱｳﾄを登録します"), 5080, 4320, 735, 880);
    Cmdクリア_レイアウト = button(Cn表紙レイアウト, QStringLiteral("Cmdクリア_レイアウト"), QStringLiteral("クリア"),
                             QStringLiteral("ﾚｲｱｳﾄを初期状態に戻します"), 5080, 5220, 735, 880);
    Cmd閉じる_レイアウト = button(Cn表紙レイアウト, QStringLiteral("Cmd閉じる_レイアウト"), QStringLiteral("閉じる"),
                            QStringLiteral("ﾚｲｱｳﾄ画面を閉じます"), 5080, 6120, 735, 855);
    Cn表紙レイアウト->hide();
}
