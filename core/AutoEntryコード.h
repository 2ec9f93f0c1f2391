#pragma once

#include "core/CompanySettings.h"
#include "core/Globals.h"

#include <QVariant>

struct [[nodiscard]] AutoEntryResult
{
    bool written = false; // the value now fills a free row of its kind
    DbResult result;      // not ok when the list could not be read or the write failed
};

// Whether `settings` switch on the registration of values of `kind`.
bool registersCode(const QString& kind, const CompanySettings& settings);

// Registers a value typed into a pick-list field in コードマスタ: it fills the
// first free row (Null or empty sname, in code order) of its kind. Nothing is
// written when the kind's switch in `settings` is off, when the value is already listed or
// when no row is free; rows are never added. Only a null QVariant is Null (it
// equals no entry); any QString, a null one included, is a text.
AutoEntryResult AutoEntryコード(const QString& kind, const QVariant& value, const CompanySettings& settings,
                                const Database& db = dbData);
