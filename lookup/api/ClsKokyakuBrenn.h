#pragma once

#include "lookup/api/ComponentFactory.h"
#include "platform/db/DbResult.h"

#include <QVariant>
#include <QtPlugin>

// The customer search component. A caller creates one instance per search
// (ComponentLoader::create<ClsKokyakuBrenn>()), sets pcDataFile, calls
// FormShow() and SetRetVal(), and reads pc顧客名. The members are plain
// storage; a new instance holds Empty (an invalid QVariant) in each.
class ClsKokyakuBrenn
{
public:
    virtual ~ClsKokyakuBrenn() = default;

    // After SetRetVal(): the name of the customer picked in the last showing;
    // Empty when it closed without a pick, "" for a pick of the blank row.
    QVariant pc顧客名;
    // Full path of the data file to search; the component only reads it.
    QVariant pcDataFile;
    // Kept and otherwise unused.
    QVariant pcDataMode;
    QVariant pcColorSet;

    // Runs the search dialog modally and returns when it closes. A data file
    // that cannot be opened shows no dialog: a box naming the file tells the
    // user, and the failure is returned here.
    virtual DbResult FormShow() = 0;
    // Copies the pick of the last showing into pc顧客名; the result is always Empty.
    virtual QVariant SetRetVal() = 0;
};

using CustomerSearchFactory = ComponentFactory<ClsKokyakuBrenn>;

#define ClsKokyakuBrenn_iid "jp.ovrelta.ClsKokyakuBrenn/1.0"
Q_DECLARE_INTERFACE(CustomerSearchFactory, ClsKokyakuBrenn_iid)
