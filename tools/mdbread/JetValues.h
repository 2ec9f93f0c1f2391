#pragma once

#include "tools/mdbread/JetPages.h"

#include <functional>
#include <string>
#include <vector>

// A table as the reader prints it: first {"columns":[{"name":…,"type":…},…]},
// then one array per row in column order, then {"end":<row count>}, each on
// its own line. Null is null, yes/no a boolean, whole numbers and doubles
// numbers (a single the shortest text that reads back as the same single),
// currency its exact decimal text with four decimals, a date
// "YYYY-MM-DDTHH:MM:SS", text and memo whole, binary values hex text.
namespace jet {

// The decimal text of a numeric value at `start` in `page`.
using NumericText = std::function<std::string(const unsigned char* page, int start, int scale, int precision)>;

// Prints table `name` whole, or only `columns` (by name, in the order given);
// `write` receives the text in pieces as it grows. Fails with NoTable or
// NoColumn, or as a damaged file, before or while the rows are printed.
void printTable(Pages& pages, const std::string& name, const std::vector<std::string>& columns,
                const NumericText& numeric, const std::function<void(const std::string&)>& write);

} // namespace jet
