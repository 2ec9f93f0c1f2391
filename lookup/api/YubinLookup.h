#pragma once

#include "lookup/api/ComponentFactory.h"
#include "platform/db/DbResult.h"

#include <QString>
#include <QtPlugin>

// The postal-code look-up component. A caller creates one instance per
// look-up (ComponentLoader::create<YubinLookup>()), sets dataFilePath and then
// dictionaryPath, calls search() and then takeResult(), and reads postalCode
// and address. The members are plain storage.
class YubinLookup
{
public:
    virtual ~YubinLookup() = default;

    // Kept and otherwise unused: the look-up reads the dictionary only.
    QString dataFilePath;
    // Full path of the postal-code dictionary; the component only reads it.
    QString dictionaryPath;

    // After takeResult(): the chosen postal code as seven digits without a
    // hyphen, or "" when nothing was chosen.
    QString postalCode;
    // After takeResult(): the chosen address (prefecture, city, town and, for
    // a large business's own code, its street number), or "".
    QString address;

    // Runs the modal search and returns when it closes. A dictionary that
    // cannot be opened shows no dialog and is reported here.
    virtual DbResult search() = 0;
    // Copies the outcome of the last search into postalCode and address.
    virtual void takeResult() = 0;
};

using PostalLookupFactory = ComponentFactory<YubinLookup>;

#define YubinLookup_iid "jp.ovrelta.YubinLookup/1.0"
Q_DECLARE_INTERFACE(PostalLookupFactory, YubinLookup_iid)
