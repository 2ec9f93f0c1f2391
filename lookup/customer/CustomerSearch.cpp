#include "lookup/customer/CustomerSearch.h"

#include "lookup/api/SearchDataFailure.h"
#include "lookup/customer/FrmKokyakuBrenn.h"
#include "lookup/customer/ModKokyakuBrenn.h"
#include "platform/widgets/BusyPanel.h"

#include <QtDebug>

DbResult CustomerSearch::FormShow()
{
    m_mod.gDataFile = pcDataFile;
    m_mod.gDataMode = pcDataMode;
    m_mod.gColorSet = pcColorSet;
    // A showing closed without a pick must hand back nothing, not the
    // customer of an earlier search.
    m_mod.g顧客名 = QVariant();

    FrmKokyakuBrenn dialog(m_mod);
    DbResult loaded;
    {
        // Opening is one action: it waits for a lock once, in all, under a
        // busy panel on the window the search is called from.
        const BusyPanel busy(BusyPanel::userWindow(), QStringLiteral("読込中です･･･"));
        loaded = dialog.Form_Load();
    }
    if (!loaded) {
        qWarning().noquote() << "customer search: cannot open" << loaded.what << loaded.engineText;
        tellSearchDataNotOpened(QStringLiteral("顧客検索"), m_mod.gDataFile.toString(), loaded);
        return loaded;
    }
    dialog.exec();
    return {};
}

QVariant CustomerSearch::SetRetVal()
{
    pc顧客名 = m_mod.g顧客名;
    return {};
}
