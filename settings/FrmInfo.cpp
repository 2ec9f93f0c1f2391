/*
 * Builds a fixed-size window with a raised panel holding one centred label, and fills that label
 * with the program name, version and last-update constants.
 */
#include "settings/FrmInfo.h"

#include "core/ProgramVersion.h"
#include "platform/text/Twips.h"
#include "platform/widgets/Panel3D.h"

#include <QLabel>

FrmInfo::FrmInfo()
{
    setObjectName(QStringLiteral("FrmInfo"));
    setWindowTitle(QStringLiteral("情報"));
    // Sizes are in twips: the panel sits 120 twips in from each edge, since 120 + 5760 + 120 =
    // 6000 and 120 + 960 + 120 = 1200.
    setFixedSize(twips(6000), twips(1200));

    CnVersion = new Panel3D(this);
    CnVersion->setObjectName(QStringLiteral("CnVersion"));
    CnVersion->setGeometry(twipsRect(120, 120, 5760, 960));
    lblVersion = new QLabel(CnVersion);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(twipsRect(120, 240, 5520, 480));
    lblVersion->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSize(12);
    lblVersion->setFont(font);

    // SetDinfo writes to lblVersion, so it must run after the label is created.
    SetDinfo();
}

void FrmInfo::SetDinfo()
{
    lblVersion->setText(QStringLiteral("Ovrelta 見積書") + QStringLiteral(" Ver ") + kProgramVersion
                        + QStringLiteral(" LastUpdate ") + kProgramLastUpdate);
}
