/*
 * Drives the code-table window: the combo picks a kind, Readコード表 loads it into the work list shown
 * through datコード, and the buttons store it, blank its marked entries or clear it. Every database
 * step goes through CodeTable on dbWork under a busy panel, and failures reach the user through
 * MsgDispFailure. 登録 and 行削除 are enabled only while the list on screen was read for the chosen
 * kind.
 */
#include "masters/Frmコード.h"

#include "core/Globals.h"
#include "core/Hint.h"
#include "core/MsgDisp.h"
#include "core/UserAction.h"
#include "masters/CodeTable.h"
#include "masters/MasterControls.h"
#include "platform/widgets/BusyPanel.h"
#include "platform/widgets/ChoiceCombo.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/WorkTableModel.h"

#include <QPushButton>
#include <QtDebug>

using namespace MasterControls;

Frmコード::Frmコード()
{
    setObjectName(QStringLiteral("Frmコード"));
    setWindowTitle(QStringLiteral("コード表"));
    build();
    connectHandlers();
}

bool Frmコード::Form_Load()
{
    // The grid model must be bound to the work table before any read can be shown; if binding
    // fails the window reports it and loads nothing.
    if (const DbResult bound = datコード->bind(dbWork, QStringLiteral("wコードマスタ")); !bound) {
        MsgDispFailure(QStringLiteral("コード表を読込"), bound);
        return false;
    }
    cmb区分->setItems(CodeTable::kinds());
    cmb区分->setText(QStringLiteral("単位"));
    // Starts on 単位, so a fresh window shows that kind's list.
    return Readコード表();
}

void Frmコード::refreshList()
{
    if (const DbResult r = datコード->refresh(); !r)
        qWarning().noquote() << "wコードマスタ:" << r.engineText;
}

void Frmコード::Clearコード表()
{
    // false gives the bare numbers 1 to 99 as codes instead of "01" to "99".
    if (const DbResult r = CodeTable::clearWork(dbWork, false); !r)
        qWarning().noquote() << "wコードマスタ:" << r.engineText;
    refreshList();
}

bool Frmコード::Readコード表()
{
    DbResult read;
    {
        const BusyPanel busy(this, QStringLiteral("読込中です･･･"));
        read = CodeTable::read(dbWork, cmb区分->text());
    }
    cmd登録->setEnabled(read.ok);
    cmd行削除->setEnabled(read.ok);
    if (!read) {
        MsgDispFailure(cmb区分->text() + QStringLiteral(" を読込"), read);
        return false;
    }
    refreshList();
    // Column 3 is the 内容 entry column, the one the user types in.
    Gridコードマスタ->setCurrentRow(0);
    Gridコードマスタ->setCurrentColumn(3);
    return true;
}

void Frmコード::Entryコード表(bool withMessages)
{
    const QString kind = cmb区分->text();
    if (kind.isEmpty()) {
        MsgDisp(Msg::入力::区分なし, QString());
        cmb区分->setFocus();
        return;
    }
    // withMessages false skips both the confirmation and the completion message.
    if (withMessages && !MsgDisp(Msg::登録::確認, kind))
        return;
    DbResult stored;
    {
        const BusyPanel busy(this, QStringLiteral("登録中です････"));
        stored = CodeTable::store(dbWork, kind);
    }
    if (!stored) {
        MsgDispFailure(kind + QStringLiteral(" を登録"), stored);
        return;
    }
    if (withMessages)
        MsgDisp(Msg::登録::完了, kind);
    cmb区分->setFocus();
}

void Frmコード::LineDelete()
{
    settle(Gridコードマスタ);
    // Marks are counted before any prompt, so with nothing marked the user is not asked.
    const auto [marked, read] = CodeTable::anyMarked(dbWork);
    if (!read) {
        MsgDispFailure(QStringLiteral("指定されたデータを削除"), read);
        return;
    }
    if (!marked) {
        cmb区分->setFocus();
        return;
    }
    if (!MsgDisp(Msg::削除::伝票確認2, QStringLiteral("指定されたデータ")))
        return;
    const QString kind = cmb区分->text();
    if (kind.isEmpty()) {
        Entryコード表(false);
        static_cast<void>(Readコード表());
        return;
    }
    DbResult blanked;
    {
        const BusyPanel busy(this, QStringLiteral("削除中です････"));
        // Blanks, stores and rereads in one transaction, so the list comes back repacked with all
        // marks cleared.
        blanked = CodeTable::blankMarked(dbWork, kind);
    }
    if (!blanked) {
        MsgDispFailure(QStringLiteral("指定されたデータを削除"), blanked);
        return;
    }
    refreshList();
    Gridコードマスタ->setCurrentRow(0);
    Gridコードマスタ->setCurrentColumn(3);
}

void Frmコード::cmb区分_Click()
{
    // A kind that could not be read has been told and keeps 登録 without effect.
    if (!cmb区分->text().isEmpty())
        static_cast<void>(Readコード表());
}

void Frmコード::cmd読込_Click()
{
    settle(Gridコードマスタ);
    if (!cmb区分->text().isEmpty())
        static_cast<void>(Readコード表());
}

void Frmコード::cmd登録_Click()
{
    settle(Gridコードマスタ);
    const UserAction action;
    if (!cmb区分->text().isEmpty())
        Entryコード表(true);
}

void Frmコード::cmd行削除_Click()
{
    const UserAction action;
    LineDelete();
}

void Frmコード::cmdクリア_Click()
{
    settle(Gridコードマスタ);
    // With no kind chosen, 登録 and 読込 do nothing until one is picked.
    cmb区分->setCurrentIndex(-1);
    Clearコード表();
}

void Frmコード::cmd閉じる_Click()
{
    close();
}

void Frmコード::cmdHint_Click()
{
    ShowHint(objectName(), cmdHint->objectName(), windowTitle());
}
