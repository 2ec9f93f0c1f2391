#include "lookup/product/ProductSearch.h"

#include "lookup/api/SearchDataFailure.h"
#include "lookup/product/FrmSyohinOvrelta.h"
#include "lookup/product/ModSyohinOvrelta.h"
#include "platform/widgets/BusyPanel.h"

#include <QtDebug>

DbResult ProductSearch::show()
{
    m_mod.gDataFileName = pcDataFileName;
    m_mod.gアプリモード = pcアプリモード;
    m_mod.gFrmStyle = pcFrmStyle;
    m_mod.g単数選択 = pc単数選択;
    m_mod.g小数モード = pc小数モード;
    // A showing closed without a pick must hand back nothing, not the product
    // of an earlier search, which the caller would write over its current line.
    m_mod.g選択商品 = {};
    pcCodes = QString();
    pc品名リスト.clear();

    FrmSyohinOvrelta& dialog = m_mod.dialog();
    DbResult loaded;
    {
        // Opening is one action: it waits for a lock once, in all, under a
        // busy panel on the window the search is called from.
        const BusyPanel busy(BusyPanel::userWindow(), QStringLiteral("読込中です･･･"));
        loaded = dialog.Form_Load();
    }
    if (!loaded) {
        qWarning().noquote() << "product search: cannot open" << loaded.what << loaded.engineText;
        tellSearchDataNotOpened(QStringLiteral("商品検索"), m_mod.gDataFileName.toString(), loaded);
        return loaded;
    }
    dialog.exec();
    return {};
}

QVariant ProductSearch::Ret品名()
{
    pc単数選択 = m_mod.g単数選択;
    if (isTrue(m_mod.g単数選択)) {
        const PickedProduct& picked = m_mod.g選択商品;
        if (picked.名称.toString().isEmpty())
            pc品名 = QVariant(QMetaType::fromType<QString>());
        else
            setPicked(picked);
    } else {
        pcMarkCnt = m_mod.gMarkCnt;
        pcCodes = m_mod.gCodes;
        pc品名リスト = m_mod.g品名リスト;
    }
    return {};
}
