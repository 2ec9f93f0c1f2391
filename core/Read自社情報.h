#pragma once

#include "core/Globals.h"

// Copies the first settings row into the mirrors of Settings.h, a Null field
// giving its default. An empty table changes nothing. A row that cannot be
// read leaves every mirror as it was, except flg税計算, which is then on.
void Read自社情報(const Database& db = dbData);

// Loads the four print fonts gFontInfo from the font texts of the first
// settings row. A Null, short or unreadable font text leaves its record as it was.
void Read印刷フォント(const Database& db = dbData);
