#pragma once

#include "platform/db/Database.h"

// Empties the data file for a fresh start: customers, products, stored
// quotations and cover-sheet templates go, every code-list entry is blanked
// and the settings row is replaced by one holding only the twelve
// automatic-registration switches. One transaction: all of it or nothing.
DbResult resetData(const Database& db);
