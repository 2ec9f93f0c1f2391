/*
 * Builds the customer window's controls at twips positions, wires their signals to the form's
 * handlers, and moves the focus between the detail card's fields by key. build lays out the button
 * row, the filter fields, the grid bound to the work model dat顧客, the hidden card and the hidden
 * message panel. connectHandlers and connectKeys connect through the pointers that build sets, so
 * they have to run after it. The honorific combo moves the focus through eventFilter instead of a
 * keyDown signal, and m_keyDownIn敬称 pairs each key release with a press made in that combo.
 */
#include "masters/Frm顧客情報.h"

#include "core/MsgDisp.h"
#include "masters/MasterControls.h"
#include "platform/text/Twips.h"
#include "platform/ui/InputMethod.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using MasterControls::add;
using MasterControls::dataControl;
using MasterControls::label;
using Placement::pictureButton;

// Every button made here has the fixed height of 420 twips; only the width changes, 1000 twips
// unless the caller gives one.
QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption, const QString& tip,
                    double left, double top, double width = 1000)
{
    return MasterControls::button(parent, objectName, caption, tip, left, top, width, 420);
}

// Both Enter keys and Right count as moving forward; Left, the backward key, is tested separately
// by each caller.
bool isNext(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right;
}

} // namespace

void Frm顧客情報::build()
{
    setFixedSize(twips(11520), twips(8400));
    // Each entry ties a member pointer to its object name, caption and tooltip, so the loop below
    // fills the member and places the buttons in array order.
    const std::tuple<QPushButton**, const char16_t*, const char16_t*, const char16_t*> buttons[] = {
        {&cmd読込, u"cmd読込", u"読込", u"顧客情報を明細に読込みます。区分や「かな」の一部でも絞り込めます"},
        {&cmd顧客, u"cmd顧客", u"検索", u"顧客を検索し、指定された顧客情報のある行に移動します"},
        {&cmd登録, u"cmd登録", u"登録", u"明細らんの情報をすべて登録します"},
        {&cmd削除, u"cmd削除", u"削除", u"チェックマークのある行の顧客情報タを削除します。"},
        {&cmdクリア, u"cmdクリア", u"クリア", u"顧客情報画面を消去します。登録済みデータは削除されません。"},
        {&cmd詳細, u"cmd詳細", u"詳細", u"フォーカスのある行の情報をカード形式で表示します"},
        {&cmdリンク参照, u"cmdリンク参照", u"参照", u"リンク参照　指定された他のアプリの顧客情報を参照する"},
        {&cmd選択, u"cmd選択", u"選択", u"指定された行の顧客情報を見積書に記入する"},
        {&cmd閉じる, u"cmd閉じる", u"閉じる", u"顧客情報画面を閉じます"},
    };
    // The buttons start 120 twips in and step 1080 apart, so the ninth, 閉じる, lands at 120 + 8 ×
    // 1080 = 8760 and ends at 9760, clear of the hint button at 10980.
    double left = 120;
    for (const auto& [control, name, caption, tip] : buttons) {
        *control = button(this, QString::fromUtf16(name), QString::fromUtf16(caption), QString::fromUtf16(tip),
                          left, 120);
        left += 1080;
    }
    cmdHint = pictureButton(this, QStringLiteral("cmdHint"), PictureButton::glyph(QStringLiteral("?"), Qt::blue),
                            QStringLiteral("顧客情報に関するヒント"), 10980, 120, 420, 420);

    label(this, QStringLiteral("区分"), 120, 720, 480);
    cmb顧客区分選択 = add<EditableCombo>(this, QStringLiteral("cmb顧客区分選択"), 600, 690, 2400, 330);
    label(this, QStringLiteral("かな"), 3240, 720, 480);
    txtかな検索 = add<TextField>(this, QStringLiteral("txtかな検索"), 3720, 690, 2400, 330);
    label(this, QStringLiteral("登録数"), 8520, 720, 720);
    txt登録数 = add<TextField>(this, QStringLiteral("txt登録数"), 9240, 690, 2160, 330);
    txt登録数->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txt登録数->setReadOnly(true);

    // The model's column order has to match the Column enum, Check 0 through Category 5, because
    // the caption loop and the rowColChange handler index columns by it.
    dat顧客 = dataControl(this, QStringLiteral("dat顧客"),
                          {QStringLiteral("チェック"), QStringLiteral("顧客名"), QStringLiteral("顧客情報"),
                           QStringLiteral("ふりがな"), QStringLiteral("敬称"), QStringLiteral("顧客区分")});
    Grid顧客マスタ = add<SheetGrid>(this, QStringLiteral("Grid顧客マスタ"), 120, 1140, 11280, 7140);
    Grid顧客マスタ->setDataSource(dat顧客);
    // One entry per Column value, since the loop reads up to Category; the empty caption heads the
    // check column.
    const std::pair<const char16_t*, int> columns[] = {
        {u"", 30}, {u"顧客名", 200}, {u"顧客情報", 230}, {u"ふりがな", 140}, {u"敬称", 60}, {u"顧客区分", 90}};
    for (int c = 0; c <= Category; ++c) {
        Grid顧客マスタ->setColumnCaption(c, QString::fromUtf16(columns[c].first));
        Grid顧客マスタ->setColumnWidth(c, columns[c].second);
    }

    // The card is created before the message panel, so the panel is the later sibling and is drawn
    // above the card where the two overlap.
    buildCard();

    CnKokyakuMsg = add<Panel3D>(this, QStringLiteral("CnKokyakuMsg"), 3960, 3720, 3600, 720);
    LblKokyakuMsg = add<QLabel>(CnKokyakuMsg, QStringLiteral("LblKokyakuMsg"), 120, 180, 3360, 360);
    LblKokyakuMsg->setAlignment(Qt::AlignCenter);
    CnKokyakuMsg->hide();
}

void Frm顧客情報::buildCard()
{
    // The card is a child of the form, placed over the grid, and starts hidden; it covers the list
    // only while it is shown.
    Cn詳細 = add<Panel3D>(this, QStringLiteral("Cn詳細"), 1440, 2400, 8640, 4560);
    label(Cn詳細, QStringLiteral("顧客名"), 240, 300, 1080);
    txt顧客名 = add<TextField>(Cn詳細, QStringLiteral("txt顧客名"), 1320, 270, 5400, 330);
    label(Cn詳細, QStringLiteral("ふりがな"), 240, 780, 1080);
    txtふりがな = add<TextField>(Cn詳細, QStringLiteral("txtふりがな"), 1320, 750, 5400, 330);
    label(Cn詳細, QStringLiteral("顧客区分"), 240, 1260, 1080);
    cmb顧客区分 = add<EditableCombo>(Cn詳細, QStringLiteral("cmb顧客区分"), 1320, 1230, 2400, 330);
    label(Cn詳細, QStringLiteral("敬称"), 3960, 1260, 720);
    cmb敬称 = add<EditableCombo>(Cn詳細, QStringLiteral("cmb敬称"), 4680, 1230, 2040, 330);
    label(Cn詳細, QStringLiteral("顧客情報"), 240, 1740, 1080);
    txt顧客情報 = add<MemoField>(Cn詳細, QStringLiteral("txt顧客情報"), 1320, 1710, 5400, 1800);
    cmd郵便 = pictureButton(Cn詳細, QStringLiteral("cmd郵便"), PictureButton::glyph(QStringLiteral("〒"), Qt::red),
                            QStringLiteral("郵便番号検索画面を開きます"), 6840, 1710, 420, 420);
    cmd詳細登録 = button(Cn詳細, QStringLiteral("cmd詳細登録"), QStringLiteral("登録"),
                         QStringLiteral("詳細が面の顧客情報を登録します"), 5160, 3840, 1080);
    cmd詳細クリア = pictureButton(Cn詳細, QStringLiteral("cmd詳細クリア"), PictureButton::glyph(QStringLiteral("×")),
                                  QStringLiteral("詳細に表示されている情報を画面から消去します"), 6360, 3840, 420, 420);
    cmd詳細閉じる = button(Cn詳細, QStringLiteral("cmd詳細閉じる"), QStringLiteral("閉じる"),
                           QStringLiteral("詳細画面を閉じます"), 7200, 3840, 1080);
    Cn詳細->hide();
}

void Frm顧客情報::connectHandlers()
{
    // Read顧客マスタ returns a bool, which this connection drops; the model's readFailed handler below
    // is what reports a failed read.
    connect(cmd読込, &QPushButton::clicked, this, &Frm顧客情報::Read顧客マスタ);
    connect(cmd顧客, &QPushButton::clicked, this, &Frm顧客情報::cmd顧客_Click);
    connect(cmd登録, &QPushButton::clicked, this, &Frm顧客情報::Entry顧客情報);
    connect(cmd削除, &QPushButton::clicked, this, &Frm顧客情報::Delete顧客);
    connect(cmdクリア, &QPushButton::clicked, this, &Frm顧客情報::cmdクリア_Click);
    connect(cmd詳細, &QPushButton::clicked, this, &Frm顧客情報::cmd詳細_Click);
    connect(cmdリンク参照, &QPushButton::clicked, this, &Frm顧客情報::Read顧客リンク);
    connect(cmd選択, &QPushButton::clicked, this, &Frm顧客情報::cmd選択_Click);
    connect(cmd閉じる, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHint, &PictureButton::clicked, this, &Frm顧客情報::cmdHint_Click);
    connect(cmd詳細登録, &QPushButton::clicked, this, &Frm顧客情報::Entry詳細);
    connect(cmd詳細クリア, &PictureButton::clicked, this, &Frm顧客情報::Clear詳細);
    connect(cmd詳細閉じる, &QPushButton::clicked, this, &Frm顧客情報::cmd詳細閉じる_Click);
    connect(cmd郵便, &PictureButton::clicked, this, &Frm顧客情報::cmd郵便_Click);
    // The card's category combo reacts when it loses focus, not on every change of its text.
    connect(cmb顧客区分, &ComboBase::focusLost, this, &Frm顧客情報::cmb顧客区分_LostFocus);
    // A double click on a row does the same as the 選択 button.
    connect(Grid顧客マスタ, &SheetGrid::dblClick, this, &Frm顧客情報::cmd選択_Click);
    // A row that could not be written has been told through commitFailed.
    connect(Grid顧客マスタ, &SheetGrid::focusLost, this, [this] { static_cast<void>(commitGrid()); });
    connect(dat顧客, &WorkTableModel::readFailed, this,
            [](const DbResult& r) { MsgDispFailure(QStringLiteral("顧客情報を読込"), r); });
    // The input method is on for every column except the check column, and it is set again each
    // time the current cell moves.
    connect(Grid顧客マスタ, &SheetGrid::rowColChange, this,
            [this] { SetIME(Grid顧客マスタ, Grid顧客マスタ->currentColumn() != Check); });
}

// Enter and Right go to the next field, Left to the previous one; a field
// without a neighbour that way stays.
void Frm顧客情報::connectKeys()
{
    // move builds a keyDown handler from a forward target and a backward target; a null target
    // leaves the focus where it is, so Left in txt顧客名 does nothing.
    const auto move = [](QWidget* next, QWidget* previous) {
        return [next, previous](int* key, Qt::KeyboardModifiers) {
            if (QWidget* target = isNext(*key) ? next : *key == Qt::Key_Left ? previous : nullptr)
                target->setFocus();
        };
    };
    connect(txt顧客名, &TextField::keyDown, this, move(txtふりがな, nullptr));
    connect(txtふりがな, &TextField::keyDown, this, move(cmb顧客区分, txt顧客名));
    // The memo has no forward target, so Enter and Right never take the focus out of it; only Left
    // goes back to the honorific.
    connect(txt顧客情報, &MemoField::keyDown, this, move(nullptr, cmb敬称));
    // The filter is installed on both the combo and its line edit, because key events go to
    // whichever of the two has the focus.
    cmb敬称->installEventFilter(this);
    cmb敬称->lineEdit()->installEventFilter(this);
}

// The honorific moves the focus when its key is released, and only for a key
// pressed in it: the release of a key that brought the focus here is not its own.
bool Frm顧客情報::eventFilter(QObject* watched, QEvent* event)
{
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (isKey && (watched == cmb敬称 || watched == cmb敬称->lineEdit())) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress) {
            // The pressed key is remembered so that its release can be matched; a press of another
            // key overwrites it.
            m_keyDownIn敬称 = keyEvent->key();
        } else if (event->type() == QEvent::KeyRelease && keyEvent->key() == m_keyDownIn敬称) {
            // Clearing the key after use means a second release with no new press does nothing.
            // For example, Left in txt顧客情報 moves the focus here on keyDown, and its release then
            // arrives without a matching press, so it is not passed on to cmb顧客区分.
            m_keyDownIn敬称 = 0;
            if (isNext(keyEvent->key()))
                txt顧客情報->setFocus();
            else if (keyEvent->key() == Qt::Key_Left)
                cmb顧客区分->setFocus();
        }
    }
    // Nothing is consumed here: every event, handled or not, goes on to the base filter, and its
    // result is returned, so the combo still gets its keys.
    return QWidget::eventFilter(watched, event);
}
