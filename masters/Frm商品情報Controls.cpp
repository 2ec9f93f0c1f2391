/*
 * Builds the product window's widgets and wires their signals to the class's handlers. build lays
 * out the filter row, the list grid over dat商品 with drop-downs fed by the three reference models,
 * the button column, the card panel (through buildCard) and the hidden message panel.
 * connectHandlers then routes button clicks, grid events and card field events to the _Click and
 * _LostFocus methods. It connects to widgets that build creates, so build must run first.
 */
#include "masters/Frm商品情報.h"

#include "core/InputLimits.h"
#include "core/MsgDisp.h"
#include "masters/MasterControls.h"
#include "platform/ui/InputMethod.h"
#include "platform/widgets/ChoiceCombo.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace MasterControls;

namespace {

// Enter and Right go on to `next`, Left back to `previous`; other keys keep their effect.
template <class Field>
void chain(Field* field, QWidget* previous, QWidget* next)
{
    // The lambda receives the key by pointer; setting it to 0 after moving focus consumes the key,
    // so the field does not also act on it.
    QObject::connect(field, &Field::keyDown, field, [previous, next](int* key, Qt::KeyboardModifiers) {
        // Left picks previous; Return, Enter and Right pick next; any other key picks nothing. For
        // chain(cmb品種, txt名称, cmb規格), Right in cmb品種 moves to cmb規格 and Left moves back to txt名称.
        QWidget* to = *key == Qt::Key_Left                                      ? previous
                      : (*key == Qt::Key_Return || *key == Qt::Key_Enter || *key == Qt::Key_Right) ? next
                                                                                  : nullptr;
        // Keys that are not chained pass through to the field unchanged.
        if (!to)
            return;
        to->setFocus(Qt::TabFocusReason);
        *key = 0;
    });
}

} // namespace

// Lays out the list side of the window. Positions and sizes are given in the units the
// MasterControls helpers take, with twips() converting where Qt needs pixels directly.
void Frm商品情報::build()
{
    setFixedSize(twips(11100), twips(7920));
    label(this, QStringLiteral("品　種"), 120, 150, 660);
    cmb品種選択 = add<ChoiceCombo>(this, QStringLiteral("cmb品種選択"), 840, 120, 2000, 330);
    label(this, QStringLiteral("規　格"), 3000, 150, 660);
    cmb規格選択 = add<ChoiceCombo>(this, QStringLiteral("cmb規格選択"), 3720, 120, 2000, 330);
    label(this, QStringLiteral("登録数"), 6000, 150, 660);
    txt登録数 = add<QLineEdit>(this, QStringLiteral("txt登録数"), 6720, 120, 1800, 330);
    txt登録数->setReadOnly(true);
    txt登録数->setAlignment(Qt::AlignRight);
    // The filter combos take picks only, so Read商品マスタ filters by listed entries.
    refuseTyping(cmb品種選択);
    refuseTyping(cmb規格選択);

    // The order of these field names sets the column indices 0 to 7. The Column enum (チェック to
    // ふりがな) and the literal indices below (5 for the price, 2 to 4 for the drop-downs) depend on
    // that order.
    dat商品 = dataControl(this, QStringLiteral("dat商品"),
                          {QStringLiteral("チェック"), QStringLiteral("名称"), QStringLiteral("品種"),
                           QStringLiteral("規格"), QStringLiteral("単位"), QStringLiteral("単価"),
                           QStringLiteral("非課税"), QStringLiteral("ふりがな")});
    // Each reference model has the single column sname and is bound to its w商品…参照 table in
    // FormInit.
    dat品種参照 = dataControl(this, QStringLiteral("dat品種参照"), {QStringLiteral("sname")});
    dat規格参照 = dataControl(this, QStringLiteral("dat規格参照"), {QStringLiteral("sname")});
    dat単位参照 = dataControl(this, QStringLiteral("dat単位参照"), {QStringLiteral("sname")});
    const QString captions[] = {QString(),           QStringLiteral("品　　　　名"), QStringLiteral("品種"),
                                QStringLiteral("規格"), QStringLiteral("単位"),         QStringLiteral("単価"),
                                QStringLiteral("非課税"), QStringLiteral("ふりがな")};
    // Widths are in twips, index-aligned with captions and with dat商品's fields. The loop below
    // runs to 8, the length of each array, so adding a column means changing all three and the
    // bound.
    const double widths[] = {300, 3000, 1200, 1500, 700, 1200, 600, 2400};
    Grid商品マスタ = add<SheetGrid>(this, QStringLiteral("Grid商品マスタ"), 120, 540, 9600, 7260);
    Grid商品マスタ->setDataSource(dat商品);
    for (int c = 0; c < 8; ++c) {
        dat商品->setColumnCaption(c, captions[c]);
        Grid商品マスタ->setColumnWidth(c, twips(widths[c]));
    }
    // Column 5 is 単価; right alignment lines up the figures whatever format FormInit sets.
    dat商品->setColumnAlignment(5, Qt::AlignRight);
    DD品種 = dropDown(this, QStringLiteral("DD品種"), dat品種参照, 2000);
    DD規格 = dropDown(this, QStringLiteral("DD規格"), dat規格参照, 2500);
    DD単位参照 = dropDown(this, QStringLiteral("DD単位参照"), dat単位参照, 1500);
    // Columns 2, 3 and 4 (品種, 規格, 単位) each offer the entries of their reference model.
    Grid商品マスタ->setColumnDropDown(2, DD品種);
    Grid商品マスタ->setColumnDropDown(3, DD規格);
    Grid商品マスタ->setColumnDropDown(4, DD単位参照);

    // All list buttons share this x position and size and step down by 480: 540, 1020, 1500 and
    // onward to 3900, with 閉じる placed at the bottom.
    const double left = 9840, width = 1140, height = 420;
    cmd読込 = button(this, QStringLiteral("cmd読込"), QStringLiteral("読込"),
                     QStringLiteral("商品情報を明細に読込みます。"), left, 540, width, height);
    cmd商品検索 = button(this, QStringLiteral("cmd商品検索"), QStringLiteral("検索"),
                         QStringLiteral("商品を検索し明細らんの位置へ移動します"), left, 1020, width, height);
    cmd登録 = button(this, QStringLiteral("cmd登録"), QStringLiteral("登録"),
                     QStringLiteral("明細らんに表示されている情報を登録します。"), left, 1500, width, height);
    cmd削除 = button(this, QStringLiteral("cmd削除"), QStringLiteral("削除"),
                     QStringLiteral("チェックマークのある行の商品データを削除します"), left, 1980, width, height);
    cmdクリア = button(this, QStringLiteral("cmdクリア"), QStringLiteral("クリア"),
                       QStringLiteral("商品画面を消去します。登録済みデータは削除されません"), left, 2460, width, height);
    cmd詳細 = button(this, QStringLiteral("cmd詳細"), QStringLiteral("詳細"),
                     QStringLiteral("商品情報のひとつをカード形式で表示します"), left, 2940, width, height);
    cmdリンク参照 = button(this, QStringLiteral("cmdリンク参照"), QStringLiteral("参照"),
                           QStringLiteral("リンク参照　指定された他のアプリの商品データを参照する"), left, 3420, width,
                           height);
    cmd選択 = button(this, QStringLiteral("cmd選択"), QStringLiteral("選択"),
                     QStringLiteral("指定された行商品情報を見積書に記入する。"), left, 3900, width, height);
    cmdHint = Placement::pictureButton(this, QStringLiteral("cmdHint"),
                                       PictureButton::glyph(QStringLiteral("?"), Qt::blue),
                                       QStringLiteral("商品情報に関するヒント"), 10230, 6840, 360, 360);
    cmd閉じる = button(this, QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"),
                       QStringLiteral("商品情報画面を閉じます。"), left, 7380, width, height);

    // The card is built before the message panel, so the later-created message panel stacks above
    // the card and grid where they overlap.
    buildCard();

    CnSyohinMsg = add<Panel3D>(this, QStringLiteral("CnSyohinMsg"), 3000, 3300, 4200, 900);
    LblSyohinMsg = add<QLabel>(CnSyohinMsg, QStringLiteral("LblSyohinMsg"), 120, 120, 3960, 660);
    LblSyohinMsg->setAlignment(Qt::AlignCenter);
    CnSyohinMsg->hide();
}

void Frm商品情報::buildCard()
{
    // The card sits over the right part of the grid and stays hidden until cmd詳細_Click shows it.
    Cn商品詳細 = add<Panel3D>(this, QStringLiteral("Cn商品詳細"), 4320, 2880, 5400, 3660);
    label(Cn商品詳細, QStringLiteral("商品詳細"), 120, 60, 2000);
    QWidget* p = Cn商品詳細;
    const double field = 1080;
    label(p, QStringLiteral("品　名"), 120, 420, 900);
    txt名称 = add<TextField>(p, QStringLiteral("txt名称"), field, 420, 4100, 330);
    label(p, QStringLiteral("品　種"), 120, 810, 900);
    cmb品種 = add<EditableCombo>(p, QStringLiteral("cmb品種"), field, 810, 2400, 330);
    label(p, QStringLiteral("規　格"), 120, 1200, 900);
    cmb規格 = add<EditableCombo>(p, QStringLiteral("cmb規格"), field, 1200, 4100, 330);
    label(p, QStringLiteral("単　価"), 120, 1590, 900);
    num単価 = add<NumberEdit>(p, QStringLiteral("num単価"), field, 1590, 1800, 330);
    // The range is symmetric, so the card accepts negative prices down to -k商品単価.
    num単価->setRange(-InputLimits::k商品単価, InputLimits::k商品単価);
    label(p, QStringLiteral("単位"), 120, 1980, 900);
    cmb単位 = add<EditableCombo>(p, QStringLiteral("cmb単位"), field, 1980, 1200, 330);
    label(p, QStringLiteral("ふりがな"), 120, 2370, 900);
    txt商品ふりがな = add<TextField>(p, QStringLiteral("txt商品ふりがな"), field, 2370, 4100, 330);
    chk非課税 = add<QCheckBox>(p, QStringLiteral("chk非課税"), field, 2760, 1800, 300);
    chk非課税->setText(QStringLiteral("非課税"));
    // The card's three buttons sit 1200 apart, starting at the field column.
    cmd詳細登録 = button(p, QStringLiteral("cmd詳細登録"), QStringLiteral("登録"),
                         QStringLiteral("詳細にある商品情報を登録"), field, 3180, 1095, 360);
    cmd詳細クリア = button(p, QStringLiteral("cmd詳細クリア"), QStringLiteral("クリア"),
                           QStringLiteral("商品情報画面を消去します。登録済みデータは削除されません。"), field + 1200,
                           3180, 1095, 360);
    cmd詳細閉じる = button(p, QStringLiteral("cmd詳細閉じる"), QStringLiteral("閉じる"),
                           QStringLiteral("詳細画面を閉じます"), field + 2400, 3180, 1095, 360);
    Cn商品詳細->hide();
}

void Frm商品情報::connectHandlers()
{
    // Any failed read of dat商品, including the refreshes in FormInit and refreshList, is reported
    // to the user here as a product read failure.
    QObject::connect(dat商品, &WorkTableModel::readFailed, this,
                     [](const DbResult& r) { MsgDispFailure(QStringLiteral("商品情報を読込"), r); });
    // Connects a button to a member handler. Because `this` is the context object, the connection
    // ends when the window is destroyed.
    const auto click = [this](QAbstractButton* b, void (Frm商品情報::*handler)()) {
        QObject::connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    click(cmd読込, &Frm商品情報::cmd読込_Click);
    click(cmd登録, &Frm商品情報::cmd登録_Click);
    click(cmd削除, &Frm商品情報::cmd削除_Click);
    click(cmdクリア, &Frm商品情報::cmdクリア_Click);
    click(cmdリンク参照, &Frm商品情報::cmdリンク参照_Click);
    click(cmd商品検索, &Frm商品情報::cmd商品検索_Click);
    click(cmd選択, &Frm商品情報::cmd選択_Click);
    click(cmd詳細, &Frm商品情報::cmd詳細_Click);
    click(cmd閉じる, &Frm商品情報::cmd閉じる_Click);
    click(cmdHint, &Frm商品情報::cmdHint_Click);
    click(cmd詳細登録, &Frm商品情報::cmd詳細登録_Click);
    click(cmd詳細クリア, &Frm商品情報::cmd詳細クリア_Click);
    click(cmd詳細閉じる, &Frm商品情報::cmd詳細閉じる_Click);

    // Leaving the grid settles it, just as busyOrSettle does before each list button acts.
    QObject::connect(Grid商品マスタ, &SheetGrid::focusLost, this, [this] { settle(Grid商品マスタ); });
    QObject::connect(Grid商品マスタ, &SheetGrid::rowColChange, this, [this] { Grid商品マスタ_RowColChange(); });
    // A double-click on a row hands that row to the quotation, as 選択 does.
    QObject::connect(Grid商品マスタ, &SheetGrid::dblClick, this, [this] { cmd選択_Click(); });
    QObject::connect(txt名称, &TextField::focusLost, this, [this] { txt名称_LostFocus(); });
    // Only a user edit sets the flag. showProductOnCard resets it to false and Clear商品詳細 sets it
    // to true, so storeCard writes the price when it was typed or when the card was cleared.
    QObject::connect(num単価, &NumberEdit::valueEdited, this, [this] { m_priceEdited = true; });
    // Leaving a card's 品種 or 規格 combo registers a newly typed code; 単位 has no such hook.
    QObject::connect(cmb品種, &ComboBase::focusLost, this, [this] { registerCode(QStringLiteral("品種"), cmb品種); });
    QObject::connect(cmb規格, &ComboBase::focusLost, this, [this] { registerCode(QStringLiteral("規格"), cmb規格); });
    // Together these form the card path 名称 → 品種 → 規格 → 単価 and 単価 → 単位 → ふりがな. txt名称 and num単価 have
    // no chain of their own.
    chain(cmb品種, txt名称, cmb規格);
    chain(cmb規格, cmb品種, num単価);
    chain(cmb単位, num単価, txt商品ふりがな);
}
