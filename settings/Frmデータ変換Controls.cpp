/*
 * Lays out the conversion window in twips. One outer panel fills the fixed-size window and holds a
 * title panel with the heading, a wrapped description label, and the run and close buttons along
 * the bottom.
 */
#include "settings/Frmデータ変換.h"

#include "platform/text/Twips.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/Placement.h"

#include <QLabel>
#include <QPushButton>

using Placement::add;

void Frmデータ変換::build()
{
    setFixedSize(twips(7200), twips(3720));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    Container3D1 = add<Panel3D>(this, QStringLiteral("Container3D1"), 0, 0, 7200, 3720);

    Container3D2 = add<Panel3D>(Container3D1, QStringLiteral("Container3D2"), 120, 120, 6960, 600);
    Label1 = Placement::label(Container3D2, QStringLiteral("Label1"), QStringLiteral("データ変換  Access97 →Access2000"),
                              120, 120, 6720, 360);
    // The heading starts from the window font set above, enlarged and made bold, so it must come
    // after setFont.
    QFont title = font();
    title.setPointSize(12);
    title.setBold(true);
    Label1->setFont(title);

    Lbl説明 = add<QLabel>(Container3D1, QStringLiteral("Lbl説明"), 240, 900, 6720, 1920);
    Lbl説明->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Lbl説明->setWordWrap(true);

    cmd実行 = Placement::button(Container3D1, QStringLiteral("cmd実行"), QStringLiteral("実　行"), {}, 4440, 3000,
                                1200, 480);
    cmd閉じる = Placement::button(Container3D1, QStringLiteral("cmd閉じる"), QStringLiteral("閉じる"),
                                  QStringLiteral("データ変換フォームを閉じます。"), 5760, 3000, 1200, 480);
}
