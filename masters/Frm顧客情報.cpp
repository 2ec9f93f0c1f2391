/*
 * Edits the customer master as a list held in the work table w顧客マスタ, filtered by category and
 * kana, with a card panel for one customer. Form_Load binds the list model, empties the table and
 * fills the category and title lists, and only then reads the customers. List actions check
 * BusyPanel::isBusy and commit the grid's pending row first, then run under a BusyPanel message;
 * failures are reported after that panel closes. A customer can be found through the search
 * component, and the current row can be handed to the quotation window.
 */
#include "masters/Frm顧客情報.h"

#include "core/CodeValues.h"
#include "core/CompanySettings.h"
#include "core/Globals.h"
#include "core/Hint.h"
#include "core/MsgDisp.h"
#include "core/UserAction.h"
#include "core/PostalLookup.h"
#include "core/TypedCode.h"
#include "core/WindowLinks.h"
#include "lookup/api/ClsKokyakuBrenn.h"
#include "lookup/api/ComponentLoader.h"
#include "masters/CustomerList.h"
#include "masters/LinkImport.h"
#include "platform/ui/TableSweep.h"
#include "platform/widgets/BusyPanel.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"

#include <QLabel>
#include <QPushButton>
#include <QtDebug>

namespace {

const QString kReading = QStringLiteral("読込中です････");
const QString kStoring = QStringLiteral("登録中です････");
const QString kDeleting = QStringLiteral("削除中です････");

// Turns a cell into text, showing a Null cell as an empty field.
QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// An empty field is stored as the empty text, never as Null.
QVariant storedText(const QString& field)
{
    // This tests isNull, not isEmpty: only null text needs replacing, since an empty non-null
    // string is already stored as empty text.
    return field.isNull() ? QStringLiteral("") : field;
}

} // namespace

Frm顧客情報::Frm顧客情報()
{
    setObjectName(QStringLiteral("Frm顧客情報"));
    setWindowTitle(QStringLiteral("顧客情報"));
    build();
    connectHandlers();
    connectKeys();
}

// The list is refilled whenever the window opens: once the window goes it
// is emptied after the close, unless a newer window has filled it meanwhile.
Frm顧客情報::~Frm顧客情報()
{
    TableSweep::letGo(dbWork, QStringLiteral("w顧客マスタ"), this);
}

bool Frm顧客情報::Form_Load()
{
    // Registering this window on the table is what lets the destructor's letGo tell whether a
    // newer window has taken it over.
    TableSweep::take(dbWork, QStringLiteral("w顧客マスタ"), this);
    // A failed bind stops the load before the table is emptied or any list is read.
    if (const DbResult bound = dat顧客->bind(dbWork, QStringLiteral("w顧客マスタ")); !bound) {
        MsgDispFailure(QStringLiteral("顧客情報を読込"), bound);
        return false;
    }
    // Because of the short-circuit, customers are read only when both the category and title lists
    // were read.
    return Clear顧客情報() && Read顧客マスタ();
}

void Frm顧客情報::refreshList()
{
    if (const DbResult r = dat顧客->refresh(); !r)
        qWarning().noquote() << "customer list not read:" << r.engineText;
}

void Frm顧客情報::showList()
{
    refreshList();
    // The count comes from a separate CustomerList::count rather than from a load.
    txt登録数->setText(countText(CustomerList::count(dbWork)));
}

bool Frm顧客情報::commitGrid()
{
    // A row that cannot be committed returns false, and every caller then stops without acting.
    return Grid顧客マスタ->commitRow();
}

bool Frm顧客情報::Clear顧客情報()
{
    if (const DbResult r = TableSweep::empty(dbWork, QStringLiteral("w顧客マスタ")); !r)
        qWarning().noquote() << "customer list not cleared:" << r.engineText;
    refreshList();
    txtかな検索->clear();
    txt登録数->clear();
    // The title list is read only when the category list was read.
    return Read顧客区分() && Read敬称();
}

bool Frm顧客情報::Read顧客マスタ()
{
    // A busy window skips the read and still returns true, so a caller does not treat it as a
    // failure.
    if (BusyPanel::isBusy(this))
        return true;
    DbRead<RecordCount> loaded;
    {
        BusyPanel busy(CnKokyakuMsg, LblKokyakuMsg, kReading);
        // The load filters by the selected category and the kana search text.
        loaded = CustomerList::load(dbWork, {cmb顧客区分選択->text(), txtかな検索->text()});
        // On a failed load the grid and its count keep their earlier contents.
        if (loaded.result) {
            if (const DbResult r = dat顧客->refreshFilled(loaded.value.rows); !r)
                qWarning().noquote() << "customer list not read:" << r.engineText;
            txt登録数->setText(countText(loaded));
        }
    }
    if (!loaded.result)
        MsgDispFailure(QStringLiteral("顧客情報を読込"), loaded.result);
    return loaded.result.ok;
}

void Frm顧客情報::Read顧客リンク()
{
    const QString application = liveSettings().cfg顧客リンクアプリ;
    const QString path = liveSettings().cfg顧客リンクパス;
    // Both a busy window and a link that is not ready return silently.
    if (BusyPanel::isBusy(this) || !LinkImport::linkReady(application, path))
        return;
    LinkImport::ImportResult outcome;
    {
        BusyPanel busy(CnKokyakuMsg, LblKokyakuMsg, kReading);
        outcome = LinkImport::importCustomerLink(dbWork, application, path);
        // The list is refreshed whether the import succeeded or not; any failure is reported only
        // once the busy panel has gone.
        refreshList();
    }
    LinkImport::reportFailure(outcome, path, QStringLiteral("顧客情報"));
}

void Frm顧客情報::Entry顧客情報()
{
    // Committing first means the store sees the row being edited in the grid.
    if (BusyPanel::isBusy(this) || !commitGrid())
        return;
    const UserAction action;
    if (!MsgDisp(Msg::登録::確認, QStringLiteral("顧客情報")))
        return;
    DbResult stored;
    {
        BusyPanel busy(CnKokyakuMsg, LblKokyakuMsg, kStoring);
        stored = CustomerList::store(dbWork);
    }
    if (!stored)
        MsgDispFailure(QStringLiteral("顧客情報を登録"), stored);
}

void Frm顧客情報::Delete顧客()
{
    if (BusyPanel::isBusy(this) || !commitGrid())
        return;
    const UserAction action;
    if (!MsgDisp(Msg::削除::指定確認, QStringLiteral("顧客情報")))
        return;
    DbResult r;
    {
        BusyPanel busy(CnKokyakuMsg, LblKokyakuMsg, kDeleting);
        // Rows carrying the mark are deleted; the list is refreshed only after a successful
        // delete.
        r = CustomerList::deleteMarked(dbWork);
        if (r)
            refreshList();
    }
    if (!r)
        MsgDispFailure(QStringLiteral("顧客情報を削除"), r);
}

void Frm顧客情報::cmdクリア_Click()
{
    if (BusyPanel::isBusy(this))
        return;
    const UserAction action;
    // The busy panel stays up for the whole clear, including both code-list reads.
    BusyPanel busy(CnKokyakuMsg, LblKokyakuMsg, kReading);
    // A list that could not be read has been told, and the window stays as it is.
    static_cast<void>(Clear顧客情報());
}

bool Frm顧客情報::Read顧客区分()
{
    const auto [values, r] = codeValues(dbData, QStringLiteral("顧客区分"));
    // The card's combo and the filter combo get the same entries, and both are emptied.
    for (EditableCombo* combo : {cmb顧客区分, cmb顧客区分選択}) {
        combo->setItems(values);
        combo->setText(QString());
    }
    // The combos are filled even when the read fails.
    if (!r)
        MsgDispFailure(QStringLiteral("顧客区分の一覧を読込"), r);
    return r.ok;
}

bool Frm顧客情報::Read敬称()
{
    const auto [values, r] = codeValues(dbData, QStringLiteral("敬称"));
    cmb敬称->setItems(values);
    cmb敬称->setText(QString());
    if (!r)
        MsgDispFailure(QStringLiteral("敬称の一覧を読込"), r);
    return r.ok;
}

void Frm顧客情報::cmd詳細_Click()
{
    // The card is filled from the current row's cells rather than from the stored master.
    const int row = Grid顧客マスタ->currentRow();
    txt顧客名->setText(text(Grid顧客マスタ->value(row, Name)));
    txtふりがな->setText(text(Grid顧客マスタ->value(row, Reading)));
    txt顧客情報->setText(text(Grid顧客マスタ->value(row, Info)));
    cmb敬称->setText(text(Grid顧客マスタ->value(row, Title)));
    cmb顧客区分->setText(text(Grid顧客マスタ->value(row, Category)));
    Cn詳細->show();
    Cn詳細->raise();
    txt顧客名->setFocus();
}

void Frm顧客情報::Clear詳細()
{
    txt顧客名->clear();
    txtふりがな->clear();
    txt顧客情報->setText(QString());
    cmb顧客区分->setText(QString());
    cmb敬称->setText(QString());
}

void Frm顧客情報::Entry詳細()
{
    const QString name = txt顧客名->text();
    // Without a name, the store does nothing and shows no message.
    if (name.isEmpty() || BusyPanel::isBusy(this))
        return;
    const UserAction action;
    if (!MsgDisp(Msg::登録::確認, name))
        return;
    DbResult stored;
    {
        BusyPanel busy(CnKokyakuMsg, LblKokyakuMsg, kReading);
        // The current filters go along with the card, and on success showList refreshes the grid
        // and recounts.
        stored = CustomerList::storeCard(
            dbWork,
            {name, storedText(txt顧客情報->text()), storedText(txtふりがな->text()), storedText(cmb敬称->text()),
             storedText(cmb顧客区分->text())},
            {cmb顧客区分選択->text(), txtかな検索->text()});
        if (stored)
            showList();
    }
    if (!stored)
        MsgDispFailure(QStringLiteral("顧客情報を登録"), stored);
}

void Frm顧客情報::cmd詳細閉じる_Click()
{
    Cn詳細->hide();
    Grid顧客マスタ->setFocus();
}

void Frm顧客情報::cmb顧客区分_LostFocus()
{
    registerTypedCode(QStringLiteral("顧客区分"), cmb顧客区分->text(), CnKokyakuMsg, LblKokyakuMsg);
}

void Frm顧客情報::cmd顧客_Click()
{
    const std::unique_ptr<ClsKokyakuBrenn> search = ComponentLoader::create<ClsKokyakuBrenn>();
    if (!search)
        return;
    search->pcDataFile = dataDbPath;
    search->pcColorSet = qint16(1);
    // A false return from FormShow means the dialog gave nothing back, so nothing more is done.
    if (!search->FormShow())
        return;
    search->SetRetVal();
    const QString name = search->pc顧客名.toString();
    if (name.isEmpty())
        return;
    // The pending row is committed before the cursor moves; if the commit fails, the cursor stays
    // where it is.
    if (!commitGrid())
        return;
    const auto [row, r] = dat顧客->rowHolding(Name, name);
    if (!r)
        MsgDispFailure(QStringLiteral("顧客情報を読込"), r);
    // A negative row means the list does not show that customer, for instance because the filters
    // leave it out.
    if (row >= 0) {
        Grid顧客マスタ->setCurrentRow(row);
        Grid顧客マスタ->setCurrentColumn(Name);
        Grid顧客マスタ->setFocus();
    }
}

void Frm顧客情報::cmd郵便_Click()
{
    // The info text is replaced only when a postal block is found.
    if (const auto block = lookUpPostalBlock(txt顧客情報->text()))
        txt顧客情報->setText(*block);
}

void Frm顧客情報::cmd選択_Click()
{
    const int row = Grid顧客マスタ->currentRow();
    // With no receiver, nothing is handed over, but the window still closes.
    if (QuotationReceiver* receiver = WindowLinks::receiver())
        receiver->Receive顧客(Grid顧客マスタ->text(row, Name), Grid顧客マスタ->text(row, Info));
    close();
}

void Frm顧客情報::cmdHint_Click()
{
    ShowHint(objectName(), cmdHint->objectName(), windowTitle());
}
