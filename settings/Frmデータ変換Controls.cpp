#include "settings/Frmデータ変換.h"

#include "platform/text/Twips.h"
#include "platform/widgets/Panel3D.h"

#include <QLabel>
#include <QPushButton>

void Frmデータ変換::build()
{
    setFixedSize(twips(7200), twips(3720));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    Container3D1 = new Panel3D(this);
    Container3D1->setObjectName(QStringLiteral("Container3D1"));
    Container3D1->setGeometry(twipsRect(0, 0, 7200, 3720));

    Container3D2 = new Panel3D(Container3D1);
    Container3D2->setObjectName(QStringLiteral("Container3D2"));
    Container3D2->setGeometry(twipsRect(120, 120, 6960, 600));
    Label1 = new QLabel(Container3D2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(120, 120, 6720, 360));
    Label1->setText(QStringLiteral("データ変換  Access97 →Access2000"));
    QFont title = font();
    title.setPointSize(12);
    title.setBold(true);
    Label1->setFont(title);

    Lbl説明 = new QLabel(Container3D1);
    Lbl説明->setObjectName(QStringLiteral("Lbl説明"));
    Lbl説明->setGeometry(twipsRect(240, 900, 6720, 1920));
    Lbl説明->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Lbl説明->setWordWrap(true);

    cmd実行 = new QPushButton(QStringLiteral("実　行"), Container3D1);
    cmd実行->setObjectName(QStringLiteral("cmd実行"));
    cmd実行->setGeometry(twipsRect(4440, 3000, 1200, 480));
    cmd実行->setAutoDefault(false);
    cmd閉じる = new QPushButton(QStringLiteral("閉じる"), Container3D1);
    cmd閉じる->setObjectName(QStringLiteral("cmd閉じる"));
    cmd閉じる->setGeometry(twipsRect(5760, 3000, 1200, 480));
    cmd閉じる->setToolTip(QStringLiteral("データ変換フォームを閉じます。"));
    cmd閉じる->setAutoDefault(false);
}
