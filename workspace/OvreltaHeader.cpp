#include "workspace/OvreltaHeader.h"

#include "core/Globals.h"
#include "core/Hint.h"
#include "core/WindowLinks.h"
#include "core/MsgDisp.h"
#include "core/PostalLookup.h"
#include "core/UserAction.h"
#include "core/CompanySettings.h"
#include "core/TypedCode.h"
#include "lookup/api/ClsSyohinOvrelta.h"
#include "lookup/api/ComponentLoader.h"
#include "platform/db/YesNo.h"
#include "platform/widgets/BusyPanel.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "workspace/CustomerLookup.h"
#include "workspace/OvreltaParts.h"
#include "workspace/OvreltaSheet.h"
#include "workspace/ProductPlacement.h"
#include "workspace/SheetEntry.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Enter and Right go on to `next`, Left back to `previous`; the key itself
// still reaches the combo.
void chain(int key, QWidget* next, QWidget* previous)
{
    if (isEnter(key) || key == Qt::Key_Right)
        next->setFocus();
    else if (key == Qt::Key_Left)
        previous->setFocus();
}

template <class Handler>
void onKeyDown(ComboBase* combo, Handler handler)
{
    QObject::connect(combo, &ComboBase::keyDown, combo,
                     [handler](int* key, Qt::KeyboardModifiers) { handler(*key); });
}

// Calls `action` on a double-click of `watched`, which has no signal for it.
class DoubleClick : public QObject
{
public:
    DoubleClick(QWidget* watched, std::function<void()> action) : QObject(watched), m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

} // namespace

OvreltaHeader::OvreltaHeader(OvreltaParts& window) : w(window)
{
    QObject::connect(w.cmb顧客名, &ComboBase::focusLost, w.cmb顧客名, [this] { cmb顧客名_LostFocus(); });
    onKeyDown(w.cmb顧客名, [this](int key) { cmb顧客名_KeyDown(key); });
    onKeyDown(w.cmb敬称, [this](int key) { cmb敬称_KeyDown(key); });
    onKeyDown(w.cmb有効期限, [this](int key) { cmb有効期限_KeyDown(key); });
    onKeyDown(w.cmb支払条件, [this](int key) { cmb支払条件_KeyDown(key); });
    onKeyDown(w.cmb受渡場所, [this](int key) { cmb受渡場所_KeyDown(key); });
    onKeyDown(w.cmb納期, [this](int key) { cmb納期_KeyDown(key); });
    QObject::connect(w.cmb有効期限, &ComboBase::focusLost, w.cmb有効期限, [this] { cmb有効期限_LostFocus(); });
    QObject::connect(w.cmb支払条件, &ComboBase::focusLost, w.cmb支払条件, [this] { cmb支払条件_LostFocus(); });
    QObject::connect(w.cmb受渡場所, &ComboBase::focusLost, w.cmb受渡場所, [this] { cmb受渡場所_LostFocus(); });
    QObject::connect(w.cmb納期, &ComboBase::focusLost, w.cmb納期, [this] { cmb納期_LostFocus(); });
    QObject::connect(w.cmd標準, &QPushButton::clicked, w.cmd標準, [this] { cmd標準_Click(); });

    QObject::connect(w.cmd商品検索, &QPushButton::clicked, w.cmd商品検索, [this] { cmd商品検索_Click(); });
    QObject::connect(w.cmd郵便, &PictureButton::clicked, w.cmd郵便, [this] { cmd郵便_Click(); });

    // The other subsystems' windows; one not built into the program, or one
    // that cannot be shown, has been warned of and leaves its button without effect.
    const std::pair<QPushButton*, LinkedWindow> windows[] = {{w.cmd顧客, LinkedWindow::Frm顧客情報},
                                                             {w.cmd商品, LinkedWindow::Frm商品情報},
                                                             {w.cmdコード表, LinkedWindow::Frmコード},
                                                             {w.cmd設定, LinkedWindow::Frm設定},
                                                             {w.cmd表紙編集, LinkedWindow::Frm表紙}};
    for (const auto& [button, opened] : windows)
        QObject::connect(button, &QPushButton::clicked, button,
                         [linked = opened] { static_cast<void>(WindowLinks::open(linked)); });

    new DoubleClick(w.lbl自社情報, [this] { lbl自社情報_DblClick(); });

    QObject::connect(w.cmdクリア, &QPushButton::clicked, w.cmdクリア, [this] { cmdクリア_Click(); });
    QObject::connect(w.cmd閉じる, &QPushButton::clicked, w.cmd閉じる, [this] { cmd閉じる_Click(); });
    QObject::connect(w.cmdHint, &PictureButton::clicked, w.cmdHint, [this] { cmdHint_Click(); });
    QObject::connect(w.cmdHint2, &PictureButton::clicked, w.cmdHint2, [this] { cmdHint2_Click(); });
}

void OvreltaHeader::cmb顧客名_LostFocus()
{
    const CustomerBlock shown = CustomerLookup::nameLeft(w.cmb顧客名->text());
    if (shown.顧客情報)
        w.txt顧客情報->setText(*shown.顧客情報);
    if (shown.敬称)
        w.cmb敬称->setText(*shown.敬称);
}

void OvreltaHeader::cmb顧客名_KeyDown(int key)
{
    if (isEnter(key))
        focusSheetName();
}

void OvreltaHeader::cmb敬称_KeyDown(int key)
{
    if (isEnter(key))
        focusSheetName();
}

void OvreltaHeader::cmb有効期限_KeyDown(int key)
{
    chain(key, w.cmb支払条件, w.txt件名);
}

void OvreltaHeader::cmb支払条件_KeyDown(int key)
{
    chain(key, w.cmb受渡場所, w.cmb有効期限);
}

void OvreltaHeader::cmb受渡場所_KeyDown(int key)
{
    chain(key, w.cmb納期, w.cmb支払条件);
}

void OvreltaHeader::cmb納期_KeyDown(int key)
{
    chain(key, w.num見積金額, w.cmb受渡場所);
}

void OvreltaHeader::cmb有効期限_LostFocus()
{
    registerTerm(QStringLiteral("有効期限"), w.cmb有効期限->text());
}

void OvreltaHeader::cmb支払条件_LostFocus()
{
    registerTerm(QStringLiteral("支払条件"), w.cmb支払条件->text());
}

void OvreltaHeader::cmb受渡場所_LostFocus()
{
    registerTerm(QStringLiteral("受渡場所"), w.cmb受渡場所->text());
}

void OvreltaHeader::cmb納期_LostFocus()
{
    registerTerm(QStringLiteral("納期"), w.cmb納期->text());
}

// The combo's own list shows a new term only after the next full clearing.
void OvreltaHeader::registerTerm(const QString& kind, const QString& value)
{
    registerTypedCode(kind, value, w.CnEntryMsg, w.EntryMsg);
}

void OvreltaHeader::cmd標準_Click()
{
    const CompanySettings& settings = liveSettings();
    w.cmb支払条件->setText(settings.cfg支払条件);
    w.cmb納期->setText(settings.cfg納期);
    w.cmb有効期限->setText(settings.cfg有効期限);
    w.cmb受渡場所->setText(settings.cfg受渡場所);
}

void OvreltaHeader::cmd商品検索_Click()
{
    if (const std::unique_ptr<ClsSyohinOvrelta> search = ComponentLoader::create<ClsSyohinOvrelta>()) {
        ProductPlacement::prepare(*search, dataDbPath, liveSettings().cfg小数);
        // A data file the search cannot open shows no dialog; an earlier
        // choice must not be placed instead.
        if (search->show()) {
            search->Ret品名();
            place(ProductPlacement(subtotalFlags()).fromSearch(*search, w.Grid明細->currentRow()));
        }
    }
    w.Grid明細->setFocus();
}

void OvreltaHeader::cmd郵便_Click()
{
    if (const auto block = lookUpPostalBlock(w.txt顧客情報->text()))
        w.txt顧客情報->setText(*block);
}

void OvreltaHeader::cmdクリア_Click()
{
    if (BusyPanel::isBusy(&w.widget()))
        return;
    const UserAction action;
    const BusyPanel busy(w.CnEntryMsg, w.EntryMsg, QStringLiteral("読込中です･･･"));
    w.Clear見積書(true);
}

void OvreltaHeader::cmd閉じる_Click()
{
    w.widget().close();
}

void OvreltaHeader::lbl自社情報_DblClick()
{
    // A settings window that cannot be opened has been warned of; the double-click stays without effect.
    static_cast<void>(WindowLinks::open(LinkedWindow::Frm設定, QStringLiteral("txt自社情報")));
}

void OvreltaHeader::cmdHint_Click()
{
    ShowHint(w.widget().objectName(), w.cmdHint->objectName(), w.widget().windowTitle());
}

void OvreltaHeader::cmdHint2_Click()
{
    ShowHint(w.widget().objectName(), w.cmdHint2->objectName(), QStringLiteral("履歴"));
}

void OvreltaHeader::Receive顧客(const QString& 顧客名, const QString& 顧客情報)
{
    if (!顧客名.isEmpty())
        w.cmb顧客名->setText(顧客名);
    if (!顧客情報.isEmpty())
        w.txt顧客情報->setText(顧客情報);
    // The customer window hands back from its own window: the quotation comes to the front.
    w.widget().raise();
    w.widget().activateWindow();
    w.cmb顧客名->setFocus();
}

void OvreltaHeader::Receive商品(const QString& 名称, const QString& 単位, std::optional<Money> 単価,
                                const QString& ふりがな, bool 非課税)
{
    SheetGrid* grid = w.Grid明細;
    if (grid->currentRow() < 0)
        return;
    if (subtotalFlags().value(grid->currentRow())) {
        MsgDisp(Msg::その他::注意, ProductPlacement::subtotalRefusal());
        return;
    }
    if (!settleEditedCell())
        return;
    const auto textOrNull = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    // A row that refuses the product has been told by the sheet.
    if (!grid->setCellValues({{SheetColumn::名称, textOrNull(名称)},
                              {SheetColumn::単位, textOrNull(単位)},
                              {SheetColumn::単価, 単価 ? 単価->toDb() : QVariant()},
                              {SheetColumn::ふりがな, textOrNull(ふりがな)},
                              {SheetColumn::非課税, 非課税}}))
        return;
    w.sheet->priceWritten();
    w.sheet->Calc明細();
    focusSheetName();
}

void OvreltaHeader::focusSheetName()
{
    w.Grid明細->setFocus();
    w.Grid明細->setCurrentColumn(SheetColumn::名称);
}

QVector<bool> OvreltaHeader::subtotalFlags() const
{
    const SheetGrid* grid = w.Grid明細;
    QVector<bool> flags(grid->rowCount());
    for (int row = 0; row < grid->rowCount(); ++row)
        flags[row] = readYesNo(grid->value(row, SheetColumn::小計)).value_or(false);
    return flags;
}

// A cell still being typed is committed as leaving it would, so that no
// value handed in lands in its editor; false when the sheet refused it.
bool OvreltaHeader::settleEditedCell()
{
    return !w.Grid明細->isEditing() || w.Grid明細->commitRow();
}

void OvreltaHeader::place(const Placement& placement)
{
    if (!placement.refusal.isEmpty()) {
        MsgDisp(Msg::その他::注意, placement.refusal);
        return;
    }
    if (placement.rows.isEmpty() || !settleEditedCell())
        return;
    SheetGrid* grid = w.Grid明細;
    for (const PlacedProduct& placed : placement.rows) {
        // Moving on writes the row left behind; a row the sheet cannot write
        // keeps the cursor, and nothing more is placed over it.
        if (!grid->setCurrentRow(placed.row))
            return;
        const PickedProduct& p = placed.product;
        // A row that refuses the product has been told by the sheet, and
        // nothing more is placed; the totals still follow the rows placed.
        if (!grid->setCellValues({{SheetColumn::名称, p.名称},
                                  {SheetColumn::品種, p.品種},
                                  {SheetColumn::規格, p.規格},
                                  {SheetColumn::単位, p.単位},
                                  {SheetColumn::単価, p.単価.toDb()},
                                  {SheetColumn::非課税, p.非課税},
                                  {SheetColumn::ふりがな, p.ふりがな}}))
            break;
        w.sheet->priceWritten();
    }
    if (placement.endRow && *placement.endRow != grid->currentRow())
        grid->setCurrentRow(*placement.endRow);
    w.sheet->Calc明細();
}
