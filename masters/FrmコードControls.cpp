/*
 * Lays out the code-table window and wires its controls to the handlers of Frmコード. Positions and
 * sizes are in twips, converted by twips(); the grid reads the work list through datコード, whose
 * four columns are captioned by index. build must run before connectHandlers, which connects the
 * widgets build creates.
 */
#include "masters/Frmコード.h"

#include "masters/MasterControls.h"
#include "platform/ui/InputMethod.h"
#include "platform/widgets/ChoiceCombo.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/WorkTableModel.h"

#include <QLabel>
#include <QPushButton>

using namespace MasterControls;

void Frmコード::build()
{
    setFixedSize(twips(7095), twips(7560));
    // The panels tile the window: 120 + 5400 + 120 = 5640 puts the button column right of the
    // frame, 5640 + 1335 + 120 = 7095 meets the window width, and 120 + 7320 + 120 = 7560 meets
    // its height.
    Container3D1 = add<Panel3D>(this, QStringLiteral("Container3D1"), 0, 0, 7095, 7560);
    Frame3D4 = add<Panel3D>(Container3D1, QStringLiteral("Frame3D4"), 120, 120, 5400, 7320);
    Container3D3 = add<Panel3D>(Container3D1, QStringLiteral("Container3D3"), 5640, 120, 1335, 7320);

    label(Frame3D4, QStringLiteral("区分"), 120, 150, 600)->setObjectName(QStringLiteral("Label17"));
    cmb区分 = add<ChoiceCombo>(Frame3D4, QStringLiteral("cmb区分"), 780, 120, 2400, 330);
    refuseTyping(cmb区分);

    datコード = dataControl(this, QStringLiteral("datコード"),
                            {QStringLiteral("行番号"), QStringLiteral("チェック"), QStringLiteral("code"),
                             QStringLiteral("sname")});
    // Index-matched to the four data columns: 行番号, the untitled check column, code shown as No and
    // sname shown as 内容.
    const QString captions[] = {QStringLiteral("行番号"), QString(), QStringLiteral("No"), QStringLiteral("内容")};
    for (int c = 0; c < 4; ++c)
        datコード->setColumnCaption(c, captions[c]);
    Gridコードマスタ = add<SheetGrid>(Frame3D4, QStringLiteral("Gridコードマスタ"), 120, 570, 5160, 6630);
    Gridコードマスタ->setDataSource(datコード);
    // 行番号 is hidden and the code column is read-only, so the user edits only the check and the
    // entry; Readコード表 puts the cursor on column 3.
    Gridコードマスタ->setColumnVisible(0, false);
    Gridコードマスタ->setColumnWidth(1, twips(300));
    Gridコードマスタ->setColumnWidth(2, twips(500));
    Gridコードマスタ->setColumnReadOnly(2, true);
    Gridコードマスタ->setColumnWidth(3, twips(3600));
    SetIME(Gridコードマスタ, true);

    QWidget* p = Container3D3;
    // Buttons step down by 540 twips, a 480 button plus a 60 gap: 120, 660, 1200, 1740; 閉じる ends
    // at 6720 + 480 = 7200, inside the 7320-high column.
    cmd読込 = button(p, QStringLiteral("cmd読込"), QStringLiteral("読込"),
                     QStringLiteral("区分で指定されたコード表を読込ます"), 120, 120, 1095, 480);
    cmd登録 = button(p, QStringLiteral("cmd登録"), QStringLiteral("登録"),
                     QStringLiteral("左明細のコード情報を登録します。"), 120, 660, 1095, 480);
    cmd行削除 = button(p, QStringLiteral("cmd行削除"), QStringLiteral("行削除"),
                       QStringLiteral("明細らんでマークされたコード情報を削除します"), 120, 1200, 1095, 480);
    cmdクリア = button(p, QStringLiteral("cmdクリア"), QStringLiteral("クリア"),
                       QStringLiteral("コード情報を画面上から消去します。登録済みの伝票は無くなりません。"), 120, 1740,
                       1095, 480);
    cmd閉じる = button(p, QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"),
                       QStringLiteral("コード表を終了します。"), 120, 6720, 1095, 480);
    cmdHint = Placement::pictureButton(p, QStringLiteral("cmdHint"),
                                       PictureButton::glyph(QStringLiteral("?"), Qt::blue),
                                       QStringLiteral("コード表に関するヒント"), 480, 6180, 360, 360);
}

void Frmコード::connectHandlers()
{
    // Wraps a member-function pointer so each button's clicked signal calls its own handler on
    // this window.
    const auto click = [this](QAbstractButton* b, void (Frmコード::*handler)()) {
        QObject::connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    click(cmd読込, &Frmコード::cmd読込_Click);
    click(cmd登録, &Frmコード::cmd登録_Click);
    click(cmd行削除, &Frmコード::cmd行削除_Click);
    click(cmdクリア, &Frmコード::cmdクリア_Click);
    click(cmd閉じる, &Frmコード::cmd閉じる_Click);
    click(cmdHint, &Frmコード::cmdHint_Click);
    // activated is emitted only for the user's choice, not for a change of the selection made in
    // code.
    QObject::connect(cmb区分, &QComboBox::activated, this, [this] { cmb区分_Click(); });
}
