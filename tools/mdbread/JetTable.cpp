#include "tools/mdbread/JetTable.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace jet {

int fixedSize(int type)
{
    switch (type) {
    case kByte: return 1;
    case kInt: return 2;
    case kLong:
    case kFloat: return 4;
    case kMoney:
    case kDouble:
    case kDateTime: return 8;
    case kRepId: return 16;
    case kNumeric: return 17;
    default: return 0;
    }
}

namespace {

std::string asciiLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

bool sameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && asciiLower(a) == asciiLower(b);
}

// Reads a table definition across its continuation pages.
class DefinitionReader
{
public:
    DefinitionReader(Pages& pages, const unsigned char* first, std::uint32_t page, const std::string& table)
        : m_pages(pages), m_page(first), m_table(table)
    {
        m_seen.insert(page);
    }

    void seek(std::uint64_t position)
    {
        m_pos = 0;
        skip(position);
    }

    void skip(std::uint64_t length)
    {
        while (length > 0) {
            if (m_pos >= m_pages.size())
                next();
            const std::uint64_t piece = std::min<std::uint64_t>(length, std::uint64_t(m_pages.size() - m_pos));
            m_pos += int(piece);
            length -= piece;
        }
    }

    void read(unsigned char* out, size_t length)
    {
        while (length > 0) {
            if (m_pos >= m_pages.size())
                next();
            const size_t piece = std::min(length, size_t(m_pages.size() - m_pos));
            std::memcpy(out, m_page + m_pos, piece);
            m_pos += int(piece);
            out += piece;
            length -= piece;
        }
    }

    std::uint32_t readLength(int bytes)
    {
        unsigned char b[2] = {0, 0};
        read(b, size_t(bytes));
        return bytes == 1 ? b[0] : get16(b, 0);
    }

private:
    void next()
    {
        const std::uint32_t n = get32(m_page, 4);
        const unsigned char* p = m_pages.page(n);
        if (!p || p[0] != 0x02 || !m_seen.insert(n).second)
            damaged(Where{&m_table}, "its definition runs past its pages");
        m_page = p;
        m_pos = 8;
    }

    Pages& m_pages;
    const unsigned char* m_page;
    std::string m_table;
    std::unordered_set<std::uint32_t> m_seen;
    int m_pos = 0;
};

// The types this reader knows; any other type byte is no column it can read.
bool knownType(int type)
{
    switch (type) {
    case kBool:
    case kByte:
    case kInt:
    case kLong:
    case kMoney:
    case kFloat:
    case kDouble:
    case kDateTime:
    case kBinary:
    case kText:
    case kOle:
    case kMemo:
    case kRepId:
    case kNumeric: return true;
    default: return false;
    }
}

// Whether the deleted column numbers can be told apart into deleted variable
// columns and deleted fixed ones (a yes/no column has no bytes) so that every
// live variable number counts the variable columns before it, every gap
// before a live fixed value holds a deleted fixed column, and the declared
// count of variable columns is met. Nullopt when none can; else whether a
// deleted fixed column can lie after the last live fixed value (number `last`).
std::optional<bool> fitsSomeHistory(const Table& t, const std::vector<bool>& gapBefore, int last)
{
    // A state: the variable columns so far, whether a deleted fixed column
    // lies since the last live fixed one, whether one lies after `last`.
    const size_t width = size_t(t.varColumns) + 1;
    const auto at = [width](int vars, bool since, bool after) {
        return (size_t(vars) * 2 + size_t(since)) * 2 + size_t(after);
    };
    std::vector<char> reach(width * 4, 0);
    reach[at(0, false, false)] = 1;
    std::vector<const Column*> live(size_t(t.maxColumns), nullptr);
    for (const Column& c : t.columns)
        live[size_t(c.number)] = &c;
    for (int n = 0; n < t.maxColumns; ++n) {
        std::vector<char> next(width * 4, 0);
        const Column* c = live[size_t(n)];
        for (int vars = 0; vars <= t.varColumns; ++vars)
            for (const bool since : {false, true})
                for (const bool after : {false, true}) {
                    if (!reach[at(vars, since, after)])
                        continue;
                    if (!c) {
                        if (vars < t.varColumns)
                            next[at(vars + 1, since, after)] = 1;
                        next[at(vars, true, after || n > last)] = 1;
                    } else if (!c->fixed) {
                        if (c->varNumber == vars && vars < t.varColumns)
                            next[at(vars + 1, since, after)] = 1;
                    } else if (c->size == 0) {
                        next[at(vars, since, after)] = 1;
                    } else if (since || !gapBefore[size_t(n)]) {
                        next[at(vars, false, after)] = 1;
                    }
                }
        reach.swap(next);
    }
    if (reach[at(t.varColumns, false, true)] || reach[at(t.varColumns, true, true)])
        return true;
    if (reach[at(t.varColumns, false, false)] || reach[at(t.varColumns, true, false)])
        return false;
    return std::nullopt;
}

// Access numbers columns in the order they were added and never renumbers,
// and lays out fixed values and variable values in that order, a deleted
// column keeping its place. By column number, then, variable numbers and
// fixed offsets rise, and every gap in either is held by deleted columns: a
// number or offset changed to reach a deleted column's old bytes, or to
// share another column's, fails here rather than read them as a live value.
void checkOrder(Table& t)
{
    const Where table{&t.name};
    std::vector<bool> live(size_t(t.maxColumns), false);
    for (const Column& c : t.columns)
        live[size_t(c.number)] = true;
    t.deletedBefore.assign(size_t(t.maxColumns) + 1, 0);
    for (int n = 0; n < t.maxColumns; ++n)
        t.deletedBefore[size_t(n) + 1] = t.deletedBefore[size_t(n)] + (live[size_t(n)] ? 0 : 1);
    std::vector<const Column*> byNumber;
    for (const Column& c : t.columns)
        byNumber.push_back(&c);
    std::sort(byNumber.begin(), byNumber.end(), [](const Column* a, const Column* b) { return a->number < b->number; });

    int number = -1;
    int slot = -1;
    for (const Column* c : byNumber) {
        if (c->fixed)
            continue;
        const int skipped = c->varNumber - slot - 1;
        if (skipped < 0 || skipped > t.deletedBetween(number, c->number))
            damaged(Where{&t.name, &c->name}, "has the variable number " + std::to_string(c->varNumber)
                                                  + ", out of the order of its column number");
        number = c->number;
        slot = c->varNumber;
    }
    const int trailing = t.varColumns - slot - 1;
    if (trailing < 0 || trailing > t.deletedBetween(number, t.maxColumns))
        damaged(table, "declares " + std::to_string(t.varColumns) + " variable columns, which its columns' numbers do not hold");

    number = -1;
    int end = 0;
    const Column* before = nullptr;
    std::vector<bool> gapBefore(size_t(t.maxColumns), false);
    for (const Column* c : byNumber) {
        if (!c->fixed || c->size == 0)
            continue;
        const Where column{&t.name, &c->name};
        if (before && c->fixedOffset < end)
            damaged(column, "overlaps field " + quoted(before->name));
        if (c->fixedOffset > end) {
            if (t.deletedBetween(number, c->number) == 0)
                damaged(column, "lies after a gap in the fixed part that no deleted column holds");
            gapBefore[size_t(c->number)] = true;
        }
        end = c->fixedOffset + c->size;
        number = c->number;
        before = c;
    }
    const std::optional<bool> trailingFixed = fitsSomeHistory(t, gapBefore, number);
    if (!trailingFixed)
        damaged(table, "has column numbers, variable numbers and fixed offsets that no deletion of columns leaves");
    t.trailingFixed = *trailingFixed;
}

// The column entries must hold together before any row is split by them:
// a wrong count, number or offset would read other bytes as a value, or
// every value of a column as Null.
void checkColumns(Table& t)
{
    const Where table{&t.name};
    std::unordered_set<int> numbers;
    std::unordered_set<std::string> names;
    int varColumns = 0;
    for (const Column& c : t.columns) {
        const Where column{&t.name, &c.name};
        if (!knownType(c.type))
            damaged(column, "is of the unknown type " + std::to_string(c.type));
        if (c.number >= t.maxColumns || !numbers.insert(c.number).second)
            damaged(column, "has the column number " + std::to_string(c.number)
                                + ", which is out of range or taken");
        if (!names.insert(asciiLower(c.name)).second)
            damaged(column, "is named twice");
        if (c.type == kBool && !c.fixed)
            damaged(column, "is a yes/no column but not marked fixed");
        if ((c.type == kMemo || c.type == kOle) && c.fixed)
            damaged(column, "is of a long type but marked fixed");
        // Access keeps some values of fixed-size types among the variable
        // ones (Numeric columns, and Long, Date and GUID columns of its own
        // tables); each row's value then has the type's size.
        if (c.fixed && (fixedSize(c.type) > 0 ? c.size != fixedSize(c.type) : c.type != kBool && c.size == 0))
            damaged(column, "declares " + std::to_string(c.size) + " bytes for its type");
        varColumns += c.fixed ? 0 : 1;
    }
    // The declared count keeps deleted variable columns; a table that never
    // lost a column declares exactly its entries.
    const bool noneDeleted = t.maxColumns == int(t.columns.size());
    if (varColumns > t.varColumns || (noneDeleted && varColumns != t.varColumns))
        damaged(table, "declares " + std::to_string(t.varColumns) + " variable columns, its entries "
                           + std::to_string(varColumns));
    checkOrder(t);
}

// The data pages the usage map names, in page order.
std::vector<std::uint32_t> dataPages(Pages& pages, const Table& t)
{
    const auto* map = reinterpret_cast<const unsigned char*>(t.usageMap.data());
    const size_t size = t.usageMap.size();
    std::vector<std::uint32_t> out;
    auto add = [&](std::uint64_t page) {
        if (page == 0 || page >= pages.count())
            damaged(Where{&t.name}, "its usage map names page " + std::to_string(page) + ", which is not in the file");
        out.push_back(std::uint32_t(page));
    };
    if (map[0] == 0) {
        if (size < 5)
            damaged(Where{&t.name}, "its usage map is cut short");
        const std::uint64_t first = get32(map, 1);
        for (size_t i = 0; i < (size - 5) * 8; ++i)
            if (map[5 + i / 8] & (1 << (i % 8)))
                add(first + i);
    } else if (map[0] == 1) {
        const size_t bits = size_t(pages.size() - 4) * 8;
        for (size_t k = 0; k < (size - 1) / 4; ++k) {
            const std::uint32_t mapPage = get32(map, int(1 + 4 * k));
            if (mapPage == 0)
                continue;
            const unsigned char* p = pages.page(mapPage);
            if (!p || p[0] != 0x05)
                damaged(Where{&t.name}, "its usage map names page " + std::to_string(mapPage) + ", which is no map page");
            for (size_t i = 0; i < bits; ++i)
                if (p[4 + i / 8] & (1 << (i % 8)))
                    add(std::uint64_t(k) * bits + i);
        }
    } else {
        damaged(Where{&t.name}, "its usage map is of an unknown kind");
    }
    return out;
}

// Splits a row into its fields as libmdb does, with every offset checked
// against the row and every count against the table: a row that does not
// hold together fails the read rather than give other bytes or Null.
// `fixedParts` holds, by a row's count of columns, the size of the fixed part
// the first such row had: every row of that count holds the same fixed columns.
void crack(const Pages& pages, const Table& t, const unsigned char* p, const Span& row, std::vector<Field>& fields,
           std::vector<int>& fixedParts, const Where& where)
{
    const bool jet3 = pages.jet3();
    const int countSize = jet3 ? 1 : 2;
    if (row.size <= countSize)
        damaged(where, "is too short to be a row");
    const int rowStart = row.start;
    const int rowEnd = row.start + row.size - 1;
    const int rowColumns = int(jet3 ? p[rowStart] : get16(p, rowStart));
    if (rowColumns == 0 || rowColumns > t.maxColumns)
        damaged(where, "holds " + std::to_string(rowColumns) + " columns, the table at most "
                           + std::to_string(t.maxColumns));
    const int maskSize = (rowColumns + 7) / 8;
    if (countSize + maskSize > row.size)
        damaged(where, "is shorter than its null mask");
    const int maskAt = rowEnd - maskSize + 1;
    const int dataStart = rowStart + countSize;
    int dataEnd = maskAt;
    int rowVarColumns = 0;
    std::vector<int> offsets;
    const auto outside = [&] { damaged(where, "has its variable values outside the row"); };
    if (t.varColumns > 0) {
        if (jet3) {
            if (rowEnd - maskSize < dataStart)
                outside();
            rowVarColumns = p[rowEnd - maskSize];
            int jumps = (rowEnd - rowStart) / 256;
            const int columnPointer = rowEnd - maskSize - jumps - 1;
            if (columnPointer - rowVarColumns < dataStart)
                outside();
            if ((columnPointer - rowStart - rowVarColumns) / 256 < jumps)
                --jumps;
            int jumpsUsed = 0;
            for (int i = 0; i <= rowVarColumns; ++i) {
                while (jumpsUsed < jumps && i == p[rowEnd - maskSize - jumpsUsed - 1])
                    ++jumpsUsed;
                offsets.push_back(p[columnPointer - i] + jumpsUsed * 256);
            }
            dataEnd = columnPointer - rowVarColumns;
        } else {
            if (rowEnd - maskSize - 1 < dataStart)
                outside();
            rowVarColumns = int(get16(p, rowEnd - maskSize - 1));
            const int lowest = rowEnd - maskSize - 3 - 2 * rowVarColumns;
            if (lowest < dataStart)
                outside();
            for (int i = 0; i <= rowVarColumns; ++i)
                offsets.push_back(int(get16(p, rowEnd - maskSize - 3 - 2 * i)));
            dataEnd = lowest;
        }
    }
    if (rowVarColumns > rowColumns)
        damaged(where, "holds " + std::to_string(rowVarColumns) + " variable values in "
                           + std::to_string(rowColumns) + " columns");
    // A row written before a column was added holds neither the column nor
    // its variable value: both counts must leave it out, or both keep it.
    for (const Column& c : t.columns)
        if (!c.fixed && (c.number < rowColumns) != (c.varNumber < rowVarColumns))
            damaged(Where{&t.name, &c.name, where.row},
                    "is left out by one of the row's counts of columns and variable values only");
    // The values follow the fixed part in order, each where the one before
    // ends; the last ends where the row's table of offsets begins, or before
    // it with only zero bytes between, as Access leaves some rows.
    if (!offsets.empty()) {
        const int valuesEnd = rowStart + offsets.back();
        if (rowStart + offsets.front() < dataStart || valuesEnd > dataEnd)
            outside();
        if (std::any_of(p + std::max(valuesEnd, dataStart), p + dataEnd, [](unsigned char b) { return b != 0; }))
            outside();
        for (size_t i = 1; i < offsets.size(); ++i)
            if (offsets[i] < offsets[i - 1])
                outside();
    }
    const int fixedEnd = offsets.empty() ? dataEnd : rowStart + offsets.front();
    int fixedExtent = dataStart;
    int lastFixed = -1; // the number of the last live fixed column the row holds
    fields.assign(t.columns.size(), Field{});
    for (size_t i = 0; i < t.columns.size(); ++i) {
        const Column& c = t.columns[i];
        Field& field = fields[i];
        const Where at{&t.name, &c.name, where.row};
        const bool inRow = c.number < rowColumns;
        field.isNull = !inRow || !(p[maskAt + c.number / 8] & (1 << (c.number % 8)));
        // A yes/no value is its bit alone.
        if (!inRow || c.type == kBool)
            continue;
        if (c.fixed) {
            field.start = dataStart + c.fixedOffset;
            field.size = c.size;
            if (field.start + field.size > fixedEnd)
                damaged(at, "lies outside the fixed part of the row");
            if (c.size > 0 && field.start + field.size >= fixedExtent) {
                fixedExtent = field.start + field.size;
                lastFixed = c.number;
            }
        } else {
            field.start = rowStart + offsets[size_t(c.varNumber)];
            field.size = offsets[size_t(c.varNumber) + 1] - offsets[size_t(c.varNumber)];
            if (field.isNull && field.size != 0)
                damaged(at, "is marked Null but holds " + std::to_string(field.size) + " bytes");
            if (!field.isNull && fixedSize(c.type) > 0 && field.size != fixedSize(c.type))
                damaged(at, "holds " + std::to_string(field.size) + " bytes, its type "
                                + std::to_string(fixedSize(c.type)));
            // A text never holds more than its field's size.
            if (c.type == kText && field.size > c.size)
                damaged(at, "holds " + std::to_string(field.size) + " bytes, its field at most "
                                + std::to_string(c.size));
        }
    }
    // The fixed part is exactly the fixed columns the row holds, and the
    // bytes of deleted fixed columns after the last of them, if any can lie there.
    if (fixedExtent != fixedEnd && (!t.trailingFixed || t.deletedBetween(lastFixed, rowColumns) == 0))
        damaged(where, "has a fixed part of " + std::to_string(fixedEnd - dataStart) + " bytes, its columns "
                           + std::to_string(fixedExtent - dataStart));
    int& same = fixedParts[size_t(rowColumns)];
    if (same < 0)
        same = fixedEnd - dataStart;
    else if (same != fixedEnd - dataStart)
        damaged(where, "has a fixed part of " + std::to_string(fixedEnd - dataStart) + " bytes, rows of as many columns "
                           + std::to_string(same));
}

std::int64_t wholeValue(const Column& col, const unsigned char* page, const Field& field)
{
    const int bytes = fixedSize(col.type);
    if (field.isNull || (col.type != kByte && col.type != kInt && col.type != kLong) || field.size < bytes)
        return -1;
    return col.type == kByte ? page[field.start] : readInt(page + field.start, bytes);
}

} // namespace

Table readDefinition(Pages& pages, std::uint32_t page, const std::string& name)
{
    Table t;
    t.name = name;
    t.page = page;
    const Where table{&t.name};
    const unsigned char* p = pages.page(page);
    if (!p || p[0] != 0x02)
        damaged(table, "its definition is not on a definition page");
    const Format& f = pages.format();
    t.rows = get32(p, f.tableRowsOffset);
    t.maxColumns = int(get16(p, f.tableColumnsOffset - 4));
    t.varColumns = int(get16(p, f.tableColumnsOffset - 2));
    const int columnCount = int(get16(p, f.tableColumnsOffset));
    if (columnCount == 0 || columnCount > t.maxColumns || t.varColumns > t.maxColumns)
        damaged(table, "declares " + std::to_string(columnCount) + " columns, at most "
                           + std::to_string(t.maxColumns) + " in a row and " + std::to_string(t.varColumns)
                           + " variable ones");
    const std::optional<std::string> usage = pointedRow(pages, get32(p, f.tableUsageMapOffset));
    if (!usage || usage->empty())
        damaged(table, "its usage map is missing");
    t.usageMap = *usage;

    DefinitionReader reader(pages, p, page, name);
    reader.seek(std::uint64_t(f.tableColumnsStart)
                + std::uint64_t(get32(p, f.tableRealIndexesOffset)) * f.realIndexEntrySize);
    std::vector<unsigned char> entry(size_t(f.columnEntrySize));
    for (int i = 0; i < columnCount; ++i) {
        reader.read(entry.data(), entry.size());
        Column c;
        c.type = entry[0];
        c.number = int(get16(entry.data(), f.columnNumberOffset));
        c.varNumber = int(get16(entry.data(), f.columnVarOffset));
        c.fixed = entry[size_t(f.columnFlagsOffset)] & 0x01;
        c.fixedOffset = int(get16(entry.data(), f.columnFixedOffset));
        c.size = c.type == kBool ? 0 : int(get16(entry.data(), f.columnSizeOffset));
        if (c.type == kNumeric) {
            c.scale = entry[size_t(f.columnScaleOffset)];
            c.precision = entry[size_t(f.columnPrecisionOffset)];
        }
        t.columns.push_back(c);
    }
    for (Column& c : t.columns) {
        const std::uint32_t length = reader.readLength(pages.jet3() ? 1 : 2);
        std::vector<unsigned char> bytes(length);
        reader.read(bytes.data(), bytes.size());
        c.name = textOf(pages, reinterpret_cast<const char*>(bytes.data()), bytes.size(), table);
        if (c.name.empty() || c.name.find('\0') != std::string::npos)
            damaged(table, "has a column without a name");
    }
    checkColumns(t);
    std::stable_sort(t.columns.begin(), t.columns.end(),
                     [](const Column& a, const Column& b) { return a.number < b.number; });
    return t;
}

void eachRow(Pages& pages, const Table& t, const EachRow& each)
{
    std::vector<Field> fields;
    std::vector<int> fixedParts(size_t(t.maxColumns) + 1, -1);
    std::uint64_t read = 0;
    for (const std::uint32_t n : dataPages(pages, t)) {
        const unsigned char* p = pages.dataPage(n);
        if (!p || p[0] != 0x01 || get32(p, 4) != t.page)
            damaged(Where{&t.name}, "page " + std::to_string(n) + " is not one of its data pages");
        const std::uint32_t count = get16(p, pages.format().rowCountOffset);
        for (std::uint32_t r = 0; r < count; ++r) {
            const Where where{&t.name, nullptr, read + 1};
            const std::optional<Span> row = rowOf(pages, p, r);
            if (!row)
                damaged(where, "lies outside its page (page " + std::to_string(n) + ", slot " + std::to_string(r) + ")");
            if (row->deleted)
                continue;
            crack(pages, t, p, *row, fields, fixedParts, where);
            ++read;
            each(p, fields, read);
        }
    }
    if (read != t.rows)
        damaged(Where{&t.name}, "declares " + std::to_string(t.rows) + " rows, " + std::to_string(read)
                                    + " were found");
}

int columnIndex(const Table& t, const char* name)
{
    for (size_t i = 0; i < t.columns.size(); ++i)
        if (sameName(t.columns[i].name, name))
            return int(i);
    return -1;
}

Table findTable(Pages& pages, const std::string& name)
{
    const Table catalog = readDefinition(pages, 2, "MSysObjects");
    const int id = columnIndex(catalog, "Id");
    const int type = columnIndex(catalog, "Type");
    const int objectName = columnIndex(catalog, "Name");
    if (id < 0 || type < 0 || objectName < 0 || catalog.columns[size_t(objectName)].type != kText)
        fail(NotAccess, "not an Access database: no catalog");
    // Each definition page belongs to one table: a second catalog row naming
    // it would read one table's rows as another's.
    std::unordered_map<std::uint32_t, std::string> owners{{2, catalog.name}};
    std::uint32_t found = 0;
    constexpr std::int64_t userTable = 1;
    eachRow(pages, catalog, [&](const unsigned char* p, const std::vector<Field>& fields, std::uint64_t row) {
        const std::int64_t kind = wholeValue(catalog.columns[size_t(type)], p, fields[size_t(type)]);
        if (kind < 0 || (kind & 0x7f) != userTable || fields[size_t(objectName)].isNull)
            return;
        const Field& f = fields[size_t(objectName)];
        const Where where{&catalog.name, &catalog.columns[size_t(objectName)].name, row};
        const std::string text = textOf(pages, reinterpret_cast<const char*>(p) + f.start, size_t(f.size), where);
        const std::uint32_t page =
            std::uint32_t(wholeValue(catalog.columns[size_t(id)], p, fields[size_t(id)])) & 0x00ffffff;
        const auto [owner, added] = owners.try_emplace(page, text);
        if (!added && !sameName(owner->second, text))
            damaged(where, "table " + quoted(text) + " has the definition page " + std::to_string(page) + " of table "
                               + quoted(owner->second));
        if (!found && sameName(text, name))
            found = page;
    });
    if (found == 0)
        fail(NoTable, "no table " + name);
    return readDefinition(pages, found, name);
}

} // namespace jet
