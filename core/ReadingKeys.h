#pragma once

#include "platform/db/Database.h"

#include <functional>

// The reading keys of the customer and product masters (かなキー, the folded
// ふりがな). The program writes a key with every reading; a key is Null when
// another tool added the row, or changed its reading (a trigger of the data
// file clears the key then). Filling those keys before a list is read lets
// every list take its order from the key and reading indexes.

// Writes the Null keys of `table`; asked first, so that no write is made when none is Null.
DbResult fillReadingKeys(const Database& data, const QString& table);

// The same over a whole file's keys at its first start: when most keys are
// Null the indexes holding the key are dropped for the fill and made again,
// and `progress` is told what is being done between the steps. A failure is
// named by its step, as the user knows the master: "顧客の読みの整理",
// "顧客の索引の作成".
DbResult fillAllReadingKeys(const Database& data, const QString& table,
                            const std::function<void(const QString&)>& progress);
