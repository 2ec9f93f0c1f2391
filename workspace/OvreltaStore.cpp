#include "workspace/OvreltaStore.h"

#include "core/MsgDisp.h"
#include "core/QuotationLine.h"
#include "core/UserAction.h"
#include "platform/widgets/BusyPanel.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"
#include "workspace/OvreltaParts.h"
#include "workspace/OvreltaSheet.h"
#include "workspace/QuotationNumber.h"
#include "workspace/QuotationStore.h"
#include "workspace/SheetCalc.h"

#include <QPushButton>

OvreltaStore::OvreltaStore(OvreltaParts& window) : w(window)
{
    QObject::connect(w.cmd登録, &QPushButton::clicked, &w.widget(), [this] { cmd登録_Click(); });
    QObject::connect(w.cmd削除, &QPushButton::clicked, &w.widget(), [this] { cmd削除_Click(); });
    QObject::connect(w.cmdBef, &QToolButton::clicked, &w.widget(), [this] { cmdBef_Click(); });
    QObject::connect(w.cmdNext, &QToolButton::clicked, &w.widget(), [this] { cmdNext_Click(); });
    QObject::connect(w.txtNo, &TextField::focusLost, &w.widget(), [this] { txtNo_LostFocus(); });
    QObject::connect(w.txtNo, &TextField::keyDown, &w.widget(),
                     [this](int* key, Qt::KeyboardModifiers modifiers) { txtNo_KeyDown(key, modifiers); });
    // A number the program puts into txtNo (the proposal of a cleared
    // workspace, a step, a recall) is the one on screen; typing marks the
    // field modified and leaves the shown number as it was.
    QObject::connect(w.txtNo, &QLineEdit::textChanged, &w.widget(), [this](const QString& text) {
        if (!w.txtNo->isModified())
            m_shown = QuotationNumber::parse(text);
    });
}

void OvreltaStore::cmd登録_Click()
{
    if (BusyPanel::isBusy(&w.widget()))
        return;
    // The checks, the store and the clearing after it wait for a lock once.
    const UserAction action;
    // A row still pending in the sheet (a cell being typed, a product handed
    // back by the product window) belongs to the quotation being stored.
    if (!w.Grid明細->commitRow())
        return;
    if (!EntryCheck())
        return;
    if (!totalShown())
        return;
    const std::optional<qint32> number = numberOrRefuse();
    if (!number)
        return;
    if (!Msg登録(Msg::登録::確認, QStringLiteral(" ") + w.cmb顧客名->text()))
        return;
    Entry見積書(*number);
}

bool OvreltaStore::EntryCheck()
{
    QWidget* empty = w.txtNo->text().isEmpty() ? static_cast<QWidget*>(w.txtNo)
        : !w.dt日付->date()                    ? static_cast<QWidget*>(w.dt日付)
        : w.cmb顧客名->text().isEmpty()         ? static_cast<QWidget*>(w.cmb顧客名)
                                               : nullptr;
    if (!empty)
        return true;
    Msg登録(Msg::登録::チェック, QString());
    empty->setFocus();
    return false;
}

// An empty 合計 over lines that hold an amount is a total that could not be
// worked out; storing it would keep 0 as the quotation's total.
bool OvreltaStore::totalShown()
{
    if (w.num合計->value())
        return true;
    // Lines that could not be read say nothing of the total.
    const auto [lines, read] = ReadQuotationLines(dbWork);
    if (!read) {
        MsgDispFailure(QStringLiteral("見積書の明細を読込"), read);
        return false;
    }
    if (LinesTotal(lines) == Money())
        return true;
    MsgDisp(Msg::その他::注意, QStringLiteral("合計が空欄のため登録できません。明細の金額と消費税を確かめてください。"));
    w.num合計->setFocus();
    return false;
}

void OvreltaStore::Entry見積書(qint32 number)
{
    const QString customer = w.cmb顧客名->text();
    DbResult stored;
    {
        BusyPanel busy(w.CnEntryMsg, w.EntryMsg, QStringLiteral("登録中です････"));
        stored = QuotationStore().Entry見積書(headerOnScreen(number), liveSettings());
    }
    // Nothing of a failed store was written, and the screen keeps the quotation.
    if (!stored) {
        MsgDispFailure(QStringLiteral("見積書を登録"), stored);
        return;
    }
    Msg登録(Msg::登録::完了, QStringLiteral(" ") + customer);
    clearAfterStore();
}

void OvreltaStore::clearAfterStore()
{
    {
        const BusyPanel busy(w.CnEntryMsg, w.EntryMsg, QStringLiteral("読込中です･･･"));
        w.Clear見積書(true);
    }
    w.cmb顧客名->setFocus();
}

void OvreltaStore::txtNo_KeyDown(int* key, Qt::KeyboardModifiers)
{
    if (*key == Qt::Key_Return || *key == Qt::Key_Enter)
        w.cmb顧客名->setFocus();
}

void OvreltaStore::txtNo_LostFocus()
{
    switch (QuotationNumber::onLeave(w.txtNo->text(), m_shown)) {
    case QuotationNumber::Leave::Nothing:
        return;
    case QuotationNumber::Leave::Refuse:
        numberOrRefuse();
        return;
    case QuotationNumber::Leave::Recall:
        Read見積書();
        return;
    }
}

void OvreltaStore::cmdBef_Click()
{
    if (w.txtNo->text().isEmpty())
        return;
    step(QuotationNumber::previous(w.txtNo->text()));
}

void OvreltaStore::cmdNext_Click()
{
    if (w.txtNo->text().isEmpty())
        return;
    step(QuotationNumber::next(w.txtNo->text()));
}

void OvreltaStore::step(const std::optional<QuotationNumber::Step>& to)
{
    if (to) {
        // A number put without a recall does not own the screen: leaving
        // txtNo with it must still recall it.
        const std::optional<qint32> shown = m_shown;
        w.txtNo->setText(to->text);
        if (to->recall)
            Read見積書();
        else
            m_shown = shown;
    }
    w.cmb顧客名->setFocus();
}

void OvreltaStore::Read見積書()
{
    if (BusyPanel::isBusy(&w.widget()) || w.txtNo->text().isEmpty())
        return;
    const std::optional<qint32> number = numberOrRefuse();
    if (!number)
        return;
    // The clearing and the read are one action: a lock is waited for once.
    const UserAction action;
    DbRead<std::optional<QuotationHeader>> recall;
    {
        BusyPanel busy(w.CnEntryMsg, w.EntryMsg, QStringLiteral("読込中です･･･"));
        w.Clear見積書(false);
        recall = QuotationStore().Read見積書(*number);
        if (recall.value) {
            showHeader(*recall.value);
            w.flg明細変更 = false;
            w.sheet->Calc明細Recalled();
        }
        ignoreResult(w.wkDat->refresh());
    }
    if (!recall.result) {
        // A quotation that could not be read is not on screen, unlike one
        // that is not stored: its number goes with it, so that 登録 cannot
        // store the cleared screen over the stored quotation.
        w.txtNo->setText(QString());
        m_shown.reset();
        MsgDispFailure(QStringLiteral("見積書を読込"), recall.result);
        return;
    }
    m_shown = number;
}

void OvreltaStore::cmd削除_Click()
{
    Delete見積書();
}

void OvreltaStore::Delete見積書()
{
    if (BusyPanel::isBusy(&w.widget()) || w.txtNo->text().isEmpty())
        return;
    const UserAction action;
    const std::optional<qint32> number = numberOrRefuse();
    if (!number)
        return;
    // The prompt names the number that will be deleted, not the text typed ("12.5" deletes 12).
    if (!MsgDisp(Msg::削除::伝票確認, QString::number(*number)))
        return;
    DbResult deleted;
    {
        const BusyPanel busy(w.CnEntryMsg, w.EntryMsg, QStringLiteral("削除中です････"));
        deleted = QuotationStore().Delete見積書(*number);
    }
    if (!deleted) {
        MsgDispFailure(QStringLiteral("見積書を削除"), deleted);
        return;
    }
    clearAfterStore();
}

std::optional<qint32> OvreltaStore::numberOrRefuse()
{
    if (const std::optional<qint32> number = QuotationNumber::parse(w.txtNo->text()))
        return number;
    MsgDisp(Msg::入力::数字のみ, QStringLiteral("伝票番号"));
    // The screen still holds the quotation of the number shown before.
    const std::optional<qint32> shown = m_shown;
    w.txtNo->clear();
    m_shown = shown;
    w.txtNo->setFocus();
    return std::nullopt;
}

QuotationHeader OvreltaStore::headerOnScreen(qint32 number) const
{
    QuotationHeader h;
    h.伝票番号 = number;
    h.日付 = w.dt日付->date().value_or(QDate());
    h.顧客名 = w.cmb顧客名->text();
    h.顧客情報 = w.txt顧客情報->text();
    h.敬称 = w.cmb敬称->text();
    h.メモ = w.txtメモ->text();
    h.件名 = w.txt件名->text();
    h.有効期限 = w.cmb有効期限->text();
    h.支払条件 = w.cmb支払条件->text();
    h.受渡場所 = w.cmb受渡場所->text();
    h.納期 = w.cmb納期->text();
    h.消費税 = w.num消費税->value();
    h.税抜計 = w.num税抜計->value();
    h.合計 = w.num合計->value();
    h.調整額 = w.num調整額->value();
    h.見積金額 = w.num見積金額->value();
    for (int i = 0; i < 4; ++i)
        h.印鑑[i] = w.txt印鑑[i]->text();
    return h;
}

void OvreltaStore::showHeader(const QuotationHeader& h)
{
    w.dt日付->setDate(h.日付.isValid() ? std::optional<QDate>(h.日付) : std::nullopt);
    w.cmb顧客名->setText(h.顧客名);
    w.txt顧客情報->setText(h.顧客情報);
    w.cmb敬称->setText(h.敬称);
    w.num消費税->setValue(h.消費税);
    w.num税抜計->setValue(h.税抜計);
    w.num合計->setValue(h.合計);
    w.num調整額->setValue(h.調整額);
    w.num見積金額->setValue(h.見積金額);
    w.txtメモ->setText(h.メモ);
    w.txt件名->setText(h.件名);
    w.cmb有効期限->setText(h.有効期限);
    w.cmb支払条件->setText(h.支払条件);
    w.cmb受渡場所->setText(h.受渡場所);
    w.cmb納期->setText(h.納期);
    for (int i = 0; i < 4; ++i)
        w.txt印鑑[i]->setText(h.印鑑[i]);
}
