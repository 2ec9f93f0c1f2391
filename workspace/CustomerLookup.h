#pragma once

#include "core/Globals.h"

#include <QVariant>

#include <optional>

// The customer the header looked up last: the name as typed and, when the
// master holds a customer of that name, its information block and honorific
// (each Null when the master has none, or no such customer exists).
struct Typ顧客
{
    QString 顧客名;
    QVariant 顧客情報;
    QVariant 敬称;
};

extern Typ顧客 g顧客;

// Looks g顧客.顧客名 up in 顧客マスタ and fills the other two fields.
void Seek顧客情報(const Database& db = dbData);

// What the header shows after a change; a field left unset keeps its text.
struct CustomerBlock
{
    std::optional<QString> 顧客情報;
    std::optional<QString> 敬称;
};

namespace CustomerLookup {

// The customer name left its field: an empty name empties the information
// block; a customer with information fills the block and the honorific; any
// other name changes nothing.
CustomerBlock nameLeft(const QString& name, const Database& db = dbData);

} // namespace CustomerLookup
