#pragma once

#include "core/CompanySettings.h"
#include "core/Globals.h"

// `settings` with the first settings row copied over it, a Null field giving
// its default and a field the row lacks keeping its value. An empty table
// changes nothing. A row that cannot be read changes nothing at all: the
// settings in use stay as they are, and the result says why.
DbRead<CompanySettings> Read自社情報(CompanySettings settings, const Database& db = dbData);

// The stored 税計算 as the program works with it: Null or true is on, any other value off.
bool taxSwitch(const QVariant& stored);

// `settings` with the four print fonts loaded from the font texts of the first
// settings row. A Null, short or unreadable font text leaves its record as it
// was; a row that cannot be read leaves all four, and the result says why.
DbRead<CompanySettings> Read印刷フォント(CompanySettings settings, const Database& db = dbData);

// The live settings and print fonts read again from the settings row, as
// after the row was stored. A failed read changes neither; the result says why.
DbResult reloadLiveSettings(const Database& db = dbData);
