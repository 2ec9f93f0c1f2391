#include "masters/Frm商品情報.h"

#include "core/CompanySettings.h"
#include "core/Get商品情報.h"
#include "core/Globals.h"
#include "core/Hint.h"
#include "core/MsgDisp.h"
#include "core/TypedCode.h"
#include "core/UserAction.h"
#include "core/WindowLinks.h"
#include "lookup/api/ClsSyohinOvrelta.h"
#include "lookup/api/ComponentLoader.h"
#include "masters/LinkImport.h"
#include "masters/MasterControls.h"
#include "masters/ProductList.h"
#include "platform/db/YesNo.h"
#include "platform/ui/InputMethod.h"
#include "platform/db/LockWait.h"
#include "platform/ui/TableSweep.h"
#include "platform/widgets/BusyPanel.h"
#include "platform/widgets/ChoiceCombo.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtDebug>

using MasterControls::settle;

namespace {

enum Column { チェック, 名称, 品種, 規格, 単位, 単価, 非課税, ふりがな };

bool withDecimals(DecimalUse cfg小数)
{
    return takesDecimals(cfg小数, DecimalColumn::Price);
}

// A code list's entries; one that cannot be read offers no items.
QStringList comboItems(const QString& kind)
{
    const auto [items, r] = ProductList::comboItems(dbData, kind);
    if (!r)
        qWarning().noquote() << "code list" << kind << "not read:" << r.engineText;
    return items;
}

const QString kLoading = QStringLiteral("読込中です････");
const QString kStoring = QStringLiteral("登録中です････");
const QString kDeleting = QStringLiteral("削除中です････");

} // namespace

Frm商品情報::Frm商品情報()
{
    setObjectName(QStringLiteral("Frm商品情報"));
    setWindowTitle(QStringLiteral("商品情報"));
    build();
    connectHandlers();
}

// The list is refilled whenever the window opens: once the window goes it
// is emptied after the close, unless a newer window has filled it meanwhile.
Frm商品情報::~Frm商品情報()
{
    TableSweep::letGo(dbWork, QStringLiteral("w商品マスタ"), this);
}

bool Frm商品情報::Form_Load()
{
    TableSweep::take(dbWork, QStringLiteral("w商品マスタ"), this);
    if (const DbResult init = FormInit(); !init) {
        MsgDispFailure(QStringLiteral("商品情報を読込"), init);
        return false;
    }
    return Clear商品情報() && Read商品マスタ();
}

DbResult Frm商品情報::FormInit()
{
    DbResult bound = dat商品->bind(dbWork, QStringLiteral("w商品マスタ"));
    const std::pair<WorkTableModel*, const char16_t*> lists[] = {
        {dat規格参照, u"w商品規格参照"}, {dat品種参照, u"w商品品種参照"}, {dat単位参照, u"w商品単位参照"}};
    for (const auto& [list, table] : lists)
        if (bound)
            bound = list->bind(dbWork, QString::fromUtf16(table));
    const bool decimals = withDecimals(liveSettings().cfg小数);
    // The list keeps stored prices whole; only their display follows the setting.
    dat商品->setColumnFormat(単価, decimals ? QStringLiteral("#,##0.00") : QStringLiteral("#,###"));
    num単価->setDisplayFormat(decimals ? QStringLiteral("#,##0.00") : QStringLiteral("#,###"));
    cmb規格選択->setCurrentIndex(-1);
    cmb品種選択->setCurrentIndex(-1);
    Grid商品マスタ->setFrozenColumns({チェック, 名称});
    Grid商品マスタ->setRecordSelectors(1, false);
    refreshList();
    return bound;
}

void Frm商品情報::refreshList()
{
    if (const DbResult r = dat商品->refresh(); !r)
        qWarning().noquote() << "w商品マスタ:" << r.engineText;
}

bool Frm商品情報::Clear商品情報()
{
    if (const DbResult r = TableSweep::empty(dbWork, QStringLiteral("w商品マスタ")); !r)
        qWarning().noquote() << "w商品マスタ:" << r.engineText;
    const bool listed = SetDD();
    refreshList();
    txt登録数->clear();
    if (listed)
        SetCmb();
    return listed;
}

bool Frm商品情報::SetDD()
{
    const DbResult r = ProductList::rebuildDropDowns(dbWork);
    for (WorkTableModel* source : {dat品種参照, dat規格参照, dat単位参照})
        ignoreResult(source->refresh());
    if (!r)
        MsgDispFailure(QStringLiteral("品種・規格・単位の一覧を作成"), r);
    return r.ok;
}

void Frm商品情報::SetCmb()
{
    const QStringList kinds = comboItems(QStringLiteral("品種"));
    const QStringList sizes = comboItems(QStringLiteral("規格"));
    cmb品種->setItems(kinds);
    cmb品種->setText({});
    cmb品種選択->setItems(kinds);
    cmb品種選択->setCurrentIndex(-1);
    cmb規格->setItems(sizes);
    cmb規格->setText({});
    cmb規格選択->setItems(sizes);
    cmb規格選択->setCurrentIndex(-1);
    cmb単位->setItems(comboItems(QStringLiteral("単位")));
    cmb単位->setText({});
}

bool Frm商品情報::Read商品マスタ()
{
    DbRead<RecordCount> loaded;
    {
        BusyPanel busy(CnSyohinMsg, LblSyohinMsg, kLoading);
        loaded = ProductList::load(dbWork, cmb品種選択->text(), cmb規格選択->text(), liveSettings().cfg商品表示順);
        if (!loaded.result)
            refreshList();
        else if (const DbResult r = dat商品->refreshFilled(loaded.value.rows); !r)
            qWarning().noquote() << "w商品マスタ:" << r.engineText;
        // A list that could not be read stays as it was, and so does its count.
        if (loaded.result)
            txt登録数->setText(countText(loaded));
    }
    if (!loaded.result)
        MsgDispFailure(QStringLiteral("商品情報を読込"), loaded.result);
    return loaded.result.ok;
}

void Frm商品情報::Read商品リンク()
{
    const QString application = liveSettings().cfg商品リンクアプリ;
    const QString path = liveSettings().cfg商品リンクパス;
    if (!LinkImport::linkReady(application, path))
        return;
    LinkImport::ImportResult outcome;
    {
        BusyPanel busy(CnSyohinMsg, LblSyohinMsg, kLoading);
        outcome = LinkImport::importProductLink(dbWork, application, path);
        refreshList();
    }
    LinkImport::reportFailure(outcome, path, QStringLiteral("商品情報"));
}

void Frm商品情報::Entry商品情報()
{
    const UserAction action;
    if (!MsgDisp(Msg::登録::確認, QStringLiteral("商品情報")))
        return;
    DbResult result;
    {
        BusyPanel busy(CnSyohinMsg, LblSyohinMsg, kStoring);
        result = ProductList::store(dbWork);
    }
    if (!result)
        MsgDispFailure(QStringLiteral("商品情報を登録"), result);
}

void Frm商品情報::Delete商品()
{
    const UserAction action;
    if (!MsgDisp(Msg::削除::指定確認, QStringLiteral("商品情報")))
        return;
    DbResult r;
    {
        BusyPanel busy(CnSyohinMsg, LblSyohinMsg, kDeleting);
        bool deleted = false;
        r = ProductList::deleteMarked(dbWork, &deleted);
        if (r && deleted)
            refreshList();
    }
    if (!r)
        MsgDispFailure(QStringLiteral("商品情報を削除"), r);
}

bool Frm商品情報::busyOrSettle()
{
    if (BusyPanel::isBusy(this))
        return true;
    settle(Grid商品マスタ);
    return false;
}

void Frm商品情報::cmd読込_Click()
{
    // A list that could not be read has been told.
    if (!busyOrSettle())
        static_cast<void>(Read商品マスタ());
}

void Frm商品情報::cmd登録_Click()
{
    if (!busyOrSettle())
        Entry商品情報();
}

void Frm商品情報::cmd削除_Click()
{
    if (!busyOrSettle())
        Delete商品();
}

void Frm商品情報::cmdクリア_Click()
{
    if (busyOrSettle())
        return;
    const UserAction action;
    BusyPanel busy(CnSyohinMsg, LblSyohinMsg, kLoading);
    // A list that could not be made has been told, and the window stays as it is.
    static_cast<void>(Clear商品情報());
}

void Frm商品情報::cmdリンク参照_Click()
{
    if (!busyOrSettle())
        Read商品リンク();
}

void Frm商品情報::goToProduct(const QString& name)
{
    const auto [row, r] = dat商品->rowHolding(名称, name);
    if (!r)
        MsgDispFailure(QStringLiteral("商品情報を読込"), r);
    if (row < 0 || !Grid商品マスタ->setCurrentRow(row))
        return;
    Grid商品マスタ->setCurrentColumn(名称);
    Grid商品マスタ->setFocus();
}

void Frm商品情報::cmd商品検索_Click()
{
    if (busyOrSettle())
        return;
    const std::unique_ptr<ClsSyohinOvrelta> search = ComponentLoader::create<ClsSyohinOvrelta>();
    if (!search)
        return;
    search->pcFrmStyle = qint16(0);
    search->pc単数選択 = true;
    search->pc小数モード = withDecimals(liveSettings().cfg小数);
    search->pcDataFileName = dataDbPath;
    if (!search->show())
        return;
    search->Ret品名();
    // A user who switched the dialog to several products picked no single one.
    if (!search->pc単数選択.toBool() || search->pc品名.isNull())
        return;
    if (const QString name = search->pc品名.toString(); !name.isEmpty())
        goToProduct(name);
}

// Hands the whole product back, the price as the list shows it, so that the
// sheet's amount is that of the price on paper. A price of 0 or an empty unit
// replaces the line's, so no earlier product's price stays under the new name.
void Frm商品情報::cmd選択_Click()
{
    if (busyOrSettle())
        return;
    QuotationReceiver* receiver = WindowLinks::receiver();
    if (!receiver)
        return;
    const int row = Grid商品マスタ->currentRow();
    const QString name = Grid商品マスタ->value(row, 名称).toString();
    std::optional<Money> price = Money::fromDb(Grid商品マスタ->value(row, 単価));
    if (price)
        price = Money::parse(price->format(Grid商品マスタ->columnFormat(単価).contains(u'.') ? QStringLiteral("0.00")
                                                                                           : QStringLiteral("0")));
    if (name.isEmpty())
        receiver->Focus品名();
    else
        receiver->Receive商品(name, Grid商品マスタ->value(row, 単位).toString(), price,
                              Grid商品マスタ->value(row, ふりがな).toString(),
                              readYesNo(Grid商品マスタ->value(row, 非課税)).value_or(false));
    if (auto* main = dynamic_cast<QWidget*>(receiver)) {
        main->raise();
        main->activateWindow();
    }
}

void Frm商品情報::setListButtonsEnabled(bool enabled)
{
    for (QPushButton* b : {cmd読込, cmd登録, cmd選択, cmd削除, cmdリンク参照, cmd商品検索, cmdクリア})
        b->setEnabled(enabled);
}

// The card shows the product as stored: a name the master does not hold
// empties the other fields.
void Frm商品情報::showProductOnCard(const std::optional<StoredProduct>& product, bool withName)
{
    const StoredProduct shown = product.value_or(StoredProduct());
    if (withName)
        txt名称->setText(shown.名称);
    cmb品種->setText(shown.品種);
    cmb規格->setText(shown.規格);
    cmb単位->setText(shown.単位);
    num単価->setValue(shown.単価);
    txt商品ふりがな->setText(shown.ふりがな);
    chk非課税->setChecked(shown.非課税);
    m_priceEdited = false;
}

void Frm商品情報::cmd詳細_Click()
{
    if (busyOrSettle())
        return;
    setListButtonsEnabled(false);
    Cn商品詳細->show();
    Cn商品詳細->raise();
    const QVariant name = Grid商品マスタ->value(Grid商品マスタ->currentRow(), 名称);
    if (!name.isNull()) {
        // A product that could not be read leaves the card as it was.
        if (const DbRead<std::optional<StoredProduct>> read = Get商品情報(name.toString(), dbData); read.result)
            showProductOnCard(read.value, true);
        else
            MsgDispFailure(QStringLiteral("商品情報を読込"), read.result);
    }
    txt名称->setFocus();
}

void Frm商品情報::txt名称_LostFocus()
{
    if (txt名称->text().isEmpty())
        return;
    // Leaving the name only fills in the card: a product that cannot be read
    // at once, under another program's lock, leaves the card as typed rather
    // than holding the window, and a store that follows tells the lock.
    const NoLockWait atOnce(dbData);
    if (const DbRead<std::optional<StoredProduct>> read = Get商品情報(txt名称->text(), dbData); read.result)
        showProductOnCard(read.value, false);
}

void Frm商品情報::Clear商品詳細()
{
    txt名称->clear();
    cmb品種->setText({});
    cmb規格->setText({});
    txt商品ふりがな->clear();
    num単価->clearValue();
    chk非課税->setChecked(false);
    m_priceEdited = true;
    txt名称->setFocus();
}

void Frm商品情報::Entry商品詳細()
{
    if (txt名称->text().isEmpty()) {
        MsgDisp(Msg::その他::メッセージ, QStringLiteral("品名が入力されていません。"));
        return;
    }
    const UserAction action;
    if (!MsgDisp(Msg::登録::確認, QStringLiteral("商品情報")))
        return;
    const ProductCard card{txt名称->text(), cmb品種->text(),  cmb規格->text(),           cmb単位->text(),
                           num単価->value(), chk非課税->isChecked(), txt商品ふりがな->text()};
    DbResult result;
    {
        BusyPanel busy(CnSyohinMsg, LblSyohinMsg, kStoring);
        result = ProductList::storeCard(dbData, card, m_priceEdited);
    }
    if (!result) {
        MsgDispFailure(QStringLiteral("商品情報を登録"), result);
        return;
    }
    // A list that could not be read again has been told; the product was stored.
    if (Read商品マスタ())
        goToProduct(card.名称);
}

void Frm商品情報::cmd詳細登録_Click()
{
    if (!BusyPanel::isBusy(this))
        Entry商品詳細();
}

void Frm商品情報::cmd詳細クリア_Click()
{
    Clear商品詳細();
}

void Frm商品情報::cmd詳細閉じる_Click()
{
    Cn商品詳細->hide();
    setListButtonsEnabled(true);
    Grid商品マスタ->setFocus();
}

void Frm商品情報::cmd閉じる_Click()
{
    close();
}

void Frm商品情報::cmdHint_Click()
{
    ShowHint(objectName(), cmdHint->objectName(), windowTitle());
}

void Frm商品情報::registerCode(const QString& kind, EditableCombo* combo)
{
    registerTypedCode(kind, combo->text(), CnSyohinMsg, LblSyohinMsg);
}

void Frm商品情報::Grid商品マスタ_RowColChange()
{
    const int column = Grid商品マスタ->currentColumn();
    SetIME(Grid商品マスタ, column != チェック && column != 単価 && column != 非課税,
           column == 単価 ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
}
