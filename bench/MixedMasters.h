#pragma once

#include "platform/db/Database.h"

// Products and customers of a real business: readings mixed as typed (many
// tie once folded), kinds and sizes that repeat, each row with its reading key.
void fillMixedMasters(const Database& data, int rows);
