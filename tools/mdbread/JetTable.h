#pragma once

#include "tools/mdbread/JetPages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A table of an Access file: its definition, checked before any row is split
// by it, and its rows, each checked against the definition.
namespace jet {

struct Column
{
    std::string name;
    int type = 0;
    int number = 0;    // the column's bit in a row's null mask
    int varNumber = 0; // its place among a row's variable values
    bool fixed = false;
    int fixedOffset = 0;
    int size = 0;
    int scale = 0;
    int precision = 0;
};

// Access never renumbers: a deleted column keeps its place in the rows, in
// the most columns a row holds and in the count of variable columns, but
// has no column entry. A row written before a column was added holds fewer.
struct Table
{
    std::string name;
    std::uint32_t page = 0;
    std::uint32_t rows = 0; // as the definition declares
    int maxColumns = 0;     // the most columns a row holds, deleted ones included
    int varColumns = 0;     // deleted ones included
    std::vector<Column> columns; // the live ones, in column-number order
    std::string usageMap;
    // How many column numbers below n have no live column: deletedBefore[n].
    std::vector<int> deletedBefore;
    // Whether a deleted fixed column may lie after the last live fixed value.
    bool trailingFixed = false;

    // Deleted column numbers strictly between a and b (a may be -1).
    int deletedBetween(int a, int b) const
    {
        return b <= a + 1 ? 0 : deletedBefore[size_t(b)] - deletedBefore[size_t(a + 1)];
    }
};

// The bytes a value of a fixed-size type needs; 0 for other types.
int fixedSize(int type);

Table readDefinition(Pages& pages, std::uint32_t page, const std::string& name);

struct Field
{
    bool isNull = true;
    int start = 0; // in the page
    int size = 0;
};

// Hands every row of a table to `each`, cracked into its fields, with the
// page it lies on and its number counted from 1; the rows read must be the
// rows the definition declares.
using EachRow = std::function<void(const unsigned char* page, const std::vector<Field>& fields, std::uint64_t row)>;
void eachRow(Pages& pages, const Table& t, const EachRow& each);

// The column named `name`, whatever the case of its letters; -1 when none is.
int columnIndex(const Table& t, const char* name);

// The definition of the user or system table `name` from the catalog
// MSysObjects; fails with NoTable when there is none.
Table findTable(Pages& pages, const std::string& name);

} // namespace jet
