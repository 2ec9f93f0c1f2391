/*
 * Wires the history tab's buttons and list grid to handlers that read the filtered list of stored
 * quotations into dat履歴, delete the ticked ones, and open one on the first tab. Reading and
 * deleting run under a BusyPanel over the history list and return at once if the window is already
 * busy; failures are reported only after that panel's scope has closed. The list model fills
 * itself by position through two callbacks that query HistoryList with the filter captured at the
 * time of the read. Opening copies the number in column 1 of the current row into txtNo, switches
 * to tab 0 and has the store read that quotation.
 */
#include "workspace/OvreltaHistory.h"

#include "core/MsgDisp.h"
#include "core/UserAction.h"
#include "platform/widgets/BusyPanel.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"
#include "workspace/HistoryList.h"
#include "workspace/OvreltaParts.h"
#include "workspace/OvreltaStore.h"

#include <QPushButton>

#include <optional>
#include <utility>

OvreltaHistory::OvreltaHistory(OvreltaParts& window) : w(window)
{
    // Every connection has the window widget as its receiver, so all of them end with the window.
    QObject::connect(w.cmd読込, &QPushButton::clicked, &w.widget(), [this] { cmd読込_Click(); });
    QObject::connect(w.cmd履歴削除, &QPushButton::clicked, &w.widget(), [this] { cmd履歴削除_Click(); });
    QObject::connect(w.cmd見積書, &QPushButton::clicked, &w.widget(), [this] { cmd見積書_Click(); });
    QObject::connect(w.Grid履歴リスト, &SheetGrid::dblClick, &w.widget(), [this] { Grid履歴リスト_DblClick(); });
    QObject::connect(w.Grid履歴リスト, &SheetGrid::focusLost, &w.widget(), [this] { Grid履歴リスト_LostFocus(); });
    QObject::connect(w.Grid履歴リスト, &SheetGrid::commitFailed, &w.widget(), [](const DbResult& r) {
        MsgDispFailure(QStringLiteral("履歴の選択を保存"), r);
    });
    QObject::connect(w.dat履歴, &WorkTableModel::readFailed, &w.widget(), [](const DbResult& r) {
        MsgDispFailure(QStringLiteral("見積書の履歴を読込"), r);
    });
}

void OvreltaHistory::cmd読込_Click()
{
    Read見積履歴();
}

void OvreltaHistory::Read見積履歴()
{
    if (BusyPanel::isBusy(&w.widget()))
        return;
    // Declared outside the busy block so that the failure message is shown after the panel's scope
    // has ended.
    HistoryList::ReadResult read;
    {
        BusyPanel busy(w.CnRirekiMsg, w.lblRirekiMsg, QStringLiteral("読込中です････"));
        // A date field left empty passes a null QDate, so that end of the range is open to the
        // filter.
        const HistoryList::Filter filter{w.cmb履歴顧客名->text(), w.txt開始->date().value_or(QDate()),
                                         w.txt終了->date().value_or(QDate())};
        read = HistoryList().Read見積履歴(filter);
        if (read.result) {
            WorkTableModel* list = w.dat履歴;
            // The read has just counted the list; a later refresh counts again.
            list->setFilledByPosition(
                [filter, counted = std::optional<int>(read.listed)]() mutable {
                    // The first count returns the number the read found and clears it; for
                    // example, with 12 listed, the first call answers 12 and any later refresh
                    // asks HistoryList().size(filter) again.
                    return counted ? std::exchange(counted, std::nullopt) : HistoryList().size(filter);
                },
                [filter, list](int first, int count) {
                    // The fill is given the model's current row count together with the first
                    // position and count it asks for.
                    return HistoryList().fill(filter, list->rowCount(), first, count);
                });
        }
        // The refresh runs even after a failed read; its own read errors arrive through
        // readFailed, which the constructor connects.
        ignoreResult(w.dat履歴->refresh());
        if (read.result)
            w.txt登録数->setText(read.count.text());
    }
    if (!read.result)
        MsgDispFailure(QStringLiteral("見積書の履歴を読込"), read.result);
}

void OvreltaHistory::cmd履歴削除_Click()
{
    Delete履歴();
}

void OvreltaHistory::Delete履歴()
{
    if (BusyPanel::isBusy(&w.widget()))
        return;
    const UserAction action;
    // Ticks still pending in the grid are part of the choice.
    if (!w.Grid履歴リスト->commitRow())
        return;
    // Nothing is deleted unless the user confirms.
    if (!MsgDisp(Msg::削除::指定確認, QStringLiteral("見積書")))
        return;
    HistoryList::DeleteResult done;
    {
        const BusyPanel busy(w.CnRirekiMsg, w.lblRirekiMsg, QStringLiteral("削除中です････"));
        done = HistoryList().Delete履歴();
        // The list is reloaded only when at least one quotation was actually deleted.
        if (done.result && done.deleted > 0)
            ignoreResult(w.dat履歴->refresh());
    }
    if (!done.result)
        MsgDispFailure(QStringLiteral("指定された見積書を削除"), done.result);
}

void OvreltaHistory::cmd見積書_Click()
{
    // Column 1 holds the quotation number; a row with no number there opens nothing.
    const QVariant number = w.Grid履歴リスト->value(w.Grid履歴リスト->currentRow(), 1);
    if (number.isNull())
        return;
    w.txtNo->setText(number.toString());
    w.Tab1->setCurrentIndex(0);
    w.store->Read見積書();
    w.Grid明細->setFocus();
}

void OvreltaHistory::Grid履歴リスト_DblClick()
{
    // On the check column the click of the same gesture has already turned
    // the tick over; turning it again would undo the double-click.
    if (w.Grid履歴リスト->currentColumn() == 0)
        return;
    // A double-click on a row without a number does nothing.
    if (!w.Grid履歴リスト->value(w.Grid履歴リスト->currentRow(), 1).isNull())
        cmd見積書_Click();
}

void OvreltaHistory::Grid履歴リスト_LostFocus()
{
    (void)w.Grid履歴リスト->commitRow(); // a row not written is told through commitFailed and stays pending
}
