#include "postal/PostalLookupComponent.h"

#include "postal/PostalLookupDialog.h"
#include "postal/PostalDictionary.h"

#include <QApplication>
#include <QtDebug>

DbResult PostalLookupComponent::search()
{
    // A look-up that fails or is closed without a choice hands back nothing,
    // never the entry of an earlier search.
    m_chosen.reset();
    // Named after the instance: every library copy in the process gets a connection of its own.
    const QString connection = QStringLiteral("PrjYubinLookup-%1").arg(quintptr(this), 0, 16);
    const DbResult opened = PostalDictionary::openReadOnly(connection, dictionaryPath);
    if (!opened) {
        qWarning().noquote() << "postal-code look-up: cannot open" << opened.what << opened.engineText;
        return opened;
    }
    {
        const PostalQuery query(Database(connection, QStringLiteral("main")));
        PostalLookupDialog dialog(query, QApplication::activeWindow());
        if (dialog.exec() == QDialog::Accepted)
            m_chosen = dialog.chosen();
    }
    DbConnection::close(connection);
    return {};
}

void PostalLookupComponent::takeResult()
{
    postalCode = m_chosen ? m_chosen->郵便番号 : QString();
    address = m_chosen ? m_chosen->住所 : QString();
}
