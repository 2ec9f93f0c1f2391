// mdbread FILE TABLE [COLUMN...]
//
// Prints one table of an Access (Jet 3 or Jet 4) file as JSON lines, reading
// the file only: first {"columns":[{"name":…,"type":…},…]}, then one array per
// row in column order, then {"end":<row count>}. Null is null, yes/no a
// boolean, whole numbers and doubles are numbers, currency its exact decimal
// text with four decimals, a date "YYYY-MM-DDTHH:MM:SS", text and memo whole,
// binary values hex text. A failure ends with one line on standard error and
// its own exit code; a damaged file's line names the table, field and row
// it can, as `table "T", field "F", row N` with the names JSON-escaped.
//
// The table is read whole or not at all: every length and offset taken from
// the file is checked against its page and its field before it is used, the
// column entries and each row's counts must agree, the rows read must be the
// rows the table declares, a text must convert without a character replaced,
// and anything the Access library prints is a failure. libmdb opens the file
// and reads and decrypts its pages; the catalog, table definitions and rows
// are walked and texts converted here, because libmdb trusts the file and
// puts "?" for what it cannot convert.
#include <glib.h>
#include <mdbtools.h>

#include <iconv.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

enum Exit { Ok = 0, Usage = 2, NotAccess = 3, NoTable = 4, NoColumn = 5, Other = 6, Damaged = 7, Complained = 8 };

// Standard error as the parent reads it; descriptor 2 itself collects what libmdb prints.
FILE* g_errors = stderr;

[[noreturn]] void fail(Exit code, const std::string& reason)
{
    std::fflush(stdout);
    std::fprintf(g_errors, "%s\n", reason.c_str());
    std::fflush(g_errors);
    std::exit(code);
}

[[noreturn]] void damaged(const std::string& reason)
{
    fail(Damaged, "damaged file: " + reason);
}

void collectComplaints()
{
    const int real = dup(2);
    FILE* complaints = std::tmpfile();
    if (real < 0 || !complaints || dup2(fileno(complaints), 2) < 0)
        fail(Other, "cannot set up the reader");
    g_errors = fdopen(real, "w");
    if (!g_errors)
        fail(Other, "cannot set up the reader");
}

// libmdb prints a complaint when it meets what it cannot follow; it then
// often goes on as if nothing happened.
void failOnComplaint()
{
    std::fflush(stderr);
    const off_t size = lseek(2, 0, SEEK_END);
    if (size <= 0)
        return;
    std::string text(size_t(std::min<off_t>(size, 400)), '\0');
    const ssize_t got = pread(2, text.data(), text.size(), 0);
    text.resize(got > 0 ? size_t(got) : 0);
    text = text.substr(0, text.find('\n'));
    fail(Complained, "the Access library reported: " + text);
}

std::uint32_t get16(const unsigned char* p, int at)
{
    return std::uint32_t(p[at]) | std::uint32_t(p[at + 1]) << 8;
}

std::uint32_t get32(const unsigned char* p, int at)
{
    return get16(p, at) | get16(p, at + 2) << 16;
}

void appendJsonText(std::string& out, const char* text, size_t length)
{
    out += '"';
    size_t plain = 0; // the start of the bytes not yet copied
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(text + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        }
        }
    }
    out.append(text + plain, length - plain);
    out += '"';
}

const char* typeName(int type)
{
    switch (type) {
    case MDB_BOOL: return "bool";
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: return "long";
    case MDB_MONEY: return "currency";
    case MDB_FLOAT:
    case MDB_DOUBLE: return "double";
    case MDB_DATETIME: return "date";
    case MDB_TEXT: return "text";
    case MDB_MEMO: return "memo";
    case MDB_NUMERIC: return "numeric";
    default: return "binary";
    }
}

// The bytes a value of a fixed-size type needs.
int fixedSize(int type)
{
    switch (type) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_FLOAT: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    case MDB_REPID: return 16;
    case MDB_NUMERIC: return 17;
    default: return 0;
    }
}

std::int64_t readInt(const unsigned char* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    if (bytes < 8 && (v >> (bytes * 8 - 1)) & 1)
        v |= ~std::uint64_t(0) << (bytes * 8);
    return static_cast<std::int64_t>(v);
}

double readDouble(const unsigned char* p)
{
    double d;
    std::memcpy(&d, p, sizeof d);
    return d;
}

// The pages of the file, read through libmdb (which decrypts them). Pages of
// definitions, maps and long values are kept; a table's data pages are read once.
class Pages
{
public:
    Pages(MdbHandle* mdb, std::uint32_t count) : m_mdb(mdb), m_count(count), m_size(int(mdb->fmt->pg_size)) {}

    int size() const { return m_size; }
    bool jet3() const { return IS_JET3(m_mdb); }
    MdbHandle* mdb() const { return m_mdb; }
    const MdbFormatConstants& format() const { return *m_mdb->fmt; }

    // Page n, or nullptr for the header page and pages past the end of the file.
    const unsigned char* page(std::uint32_t n)
    {
        if (n == 0 || n >= m_count)
            return nullptr;
        if (const auto it = m_cache.find(n); it != m_cache.end())
            return it->second.data();
        read(n, m_cache[n]);
        return m_cache[n].data();
    }

    // A data page, valid until the next data page is read.
    const unsigned char* dataPage(std::uint32_t n)
    {
        if (n == 0 || n >= m_count)
            return nullptr;
        read(n, m_data);
        return m_data.data();
    }

private:
    void read(std::uint32_t n, std::vector<unsigned char>& into)
    {
        if (mdb_read_alt_pg(m_mdb, n) != m_size)
            damaged("page " + std::to_string(n) + " cannot be read");
        failOnComplaint();
        into.assign(m_mdb->alt_pg_buf, m_mdb->alt_pg_buf + m_size);
    }

    MdbHandle* m_mdb;
    std::uint32_t m_count;
    int m_size;
    std::unordered_map<std::uint32_t, std::vector<unsigned char>> m_cache;
    std::vector<unsigned char> m_data;
};

// A name as the one-line cause quotes it: JSON-escaped, so that the program
// that runs the reader can take the table and the field back out of the line.
std::string quoted(const std::string& name)
{
    std::string out;
    appendJsonText(out, name.data(), name.size());
    return out;
}

// Where a failure lies: `table "T", field "F", row N`, each part only when known.
// Rows are counted from 1 in the order the table is read.
struct Where
{
    const std::string* table = nullptr;
    const std::string* field = nullptr;
    std::uint64_t row = 0;

    std::string text() const
    {
        std::string out;
        const auto part = [&out](const std::string& p) { out += (out.empty() ? "" : ", ") + p; };
        if (table)
            part("table " + quoted(*table));
        if (field)
            part("field " + quoted(*field));
        if (row)
            part("row " + std::to_string(row));
        return out;
    }
};

[[noreturn]] void damaged(const Where& where, const std::string& reason)
{
    damaged(where.text() + ": " + reason);
}

struct Span
{
    int start = 0;
    int size = 0;
    bool deleted = false;
};

// Row `row` of a data page: it lies between the page's offset table and its end.
std::optional<Span> rowOf(const Pages& pages, const unsigned char* p, std::uint32_t row)
{
    const int rco = pages.format().row_count_offset;
    const std::uint32_t count = get16(p, rco);
    const std::int64_t tableEnd = rco + 2 + 2 * std::int64_t(count);
    if (row >= count || tableEnd > pages.size())
        return std::nullopt;
    const std::uint32_t raw = get16(p, rco + 2 + 2 * int(row));
    Span span;
    span.start = int(raw & 0x1fff);
    const int end = row == 0 ? pages.size() : int(get16(p, rco + 2 * int(row)) & 0x1fff);
    span.size = end - span.start;
    // libmdb's reading of the two flag bits: a row flagged 0x4000 is skipped.
    span.deleted = raw & 0x4000;
    if (!span.deleted && (span.start < tableEnd || span.start > end || end > pages.size()))
        return std::nullopt;
    return span;
}

// The bytes of a page row named by a page-row pointer (page << 8 | row).
std::optional<std::string> pointedRow(Pages& pages, std::uint32_t pointer)
{
    const unsigned char* p = pages.page(pointer >> 8);
    if (!p || p[0] != 0x01)
        return std::nullopt;
    const std::optional<Span> span = rowOf(pages, p, pointer & 0xff);
    if (!span || span->deleted)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(p) + span->start, size_t(span->size));
}

void appendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xc0 | c >> 6);
        out += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += char(0xe0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3f));
        out += char(0x80 | (c & 0x3f));
    } else {
        out += char(0xf0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3f));
        out += char(0x80 | (c >> 6 & 0x3f));
        out += char(0x80 | (c & 0x3f));
    }
}

// A Jet 3 text: code page 932 as Windows writes it, not strict Shift-JIS,
// or ㈱ ① ～ \ would come back wrong. Nothing is replaced: a byte sequence
// the code page does not hold is no text.
std::optional<std::string> fromCp932(const char* bytes, size_t length)
{
    static const iconv_t cp932 = iconv_open("UTF-8", "CP932");
    if (cp932 == iconv_t(-1))
        fail(Other, "cannot set up the reader: no CP932 conversion");
    iconv(cp932, nullptr, nullptr, nullptr, nullptr);
    std::string out(length * 3, '\0');
    char* in = const_cast<char*>(bytes);
    size_t inLeft = length;
    char* to = out.data();
    size_t outLeft = out.size();
    if (iconv(cp932, &in, &inLeft, &to, &outLeft) == size_t(-1) || inLeft != 0)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

// A Jet 4 text: UTF-16 little-endian, or compressed (FF FE, then runs of one
// byte per character, each 00 switching between one and two bytes).
// Surrogates must come in pairs.
std::optional<std::string> fromJet4(const unsigned char* bytes, size_t length)
{
    std::vector<std::uint16_t> units;
    units.reserve(length / 2 + 1);
    if (length >= 2 && bytes[0] == 0xff && bytes[1] == 0xfe) {
        bool single = true;
        for (size_t i = 2; i < length;) {
            if (bytes[i] == 0) {
                single = !single;
                ++i;
            } else if (single) {
                units.push_back(bytes[i++]);
            } else if (i + 1 < length) {
                units.push_back(std::uint16_t(get16(bytes, int(i))));
                i += 2;
            } else {
                return std::nullopt;
            }
        }
    } else {
        if (length % 2 != 0)
            return std::nullopt;
        for (size_t i = 0; i < length; i += 2)
            units.push_back(std::uint16_t(get16(bytes, int(i))));
    }
    std::string out;
    out.reserve(units.size() * 3);
    for (size_t i = 0; i < units.size(); ++i) {
        const std::uint32_t u = units[i];
        if (u >= 0xdc00 && u < 0xe000)
            return std::nullopt;
        if (u >= 0xd800 && u < 0xdc00) {
            if (i + 1 >= units.size() || units[i + 1] < 0xdc00 || units[i + 1] >= 0xe000)
                return std::nullopt;
            appendUtf8(out, 0x10000 + ((u - 0xd800) << 10) + (units[++i] - 0xdc00u));
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

// A text as UTF-8; a text that cannot be converted fails the read.
std::string textOf(const Pages& pages, const char* bytes, size_t length, const Where& where)
{
    std::optional<std::string> text =
        pages.jet3() ? fromCp932(bytes, length) : fromJet4(reinterpret_cast<const unsigned char*>(bytes), length);
    if (!text)
        damaged(where, "holds a text that cannot be converted");
    return std::move(*text);
}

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

struct Table
{
    std::string name;
    std::uint32_t page = 0;
    std::uint32_t rows = 0; // as the definition declares
    int maxColumns = 0;     // the most columns a row holds, deleted ones included
    int varColumns = 0;
    std::vector<Column> columns; // in column-number order
    std::string usageMap;
};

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
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_DATETIME:
    case MDB_BINARY:
    case MDB_TEXT:
    case MDB_OLE:
    case MDB_MEMO:
    case MDB_REPID:
    case MDB_NUMERIC: return true;
    default: return false;
    }
}

// The column entries must hold together before any row is split by them:
// a wrong count, number or offset would read other bytes as a value, or
// every value of a column as Null.
void checkColumns(const Table& t)
{
    const Where table{&t.name};
    std::unordered_set<int> numbers;
    std::unordered_set<int> varNumbers;
    std::unordered_set<std::string> names;
    int varColumns = 0;
    for (const Column& c : t.columns) {
        const Where column{&t.name, &c.name};
        if (!knownType(c.type))
            damaged(column, "is of the unknown type " + std::to_string(c.type));
        if (c.number >= t.maxColumns || !numbers.insert(c.number).second)
            damaged(column, "has the column number " + std::to_string(c.number)
                                + ", which is out of range or taken");
        std::string folded = c.name;
        for (char& ch : folded)
            ch = g_ascii_tolower(ch);
        if (!names.insert(folded).second)
            damaged(column, "is named twice");
        const bool fixedType = c.type == MDB_BOOL || fixedSize(c.type) > 0;
        if (fixedType && !c.fixed)
            damaged(column, "is of a fixed-size type but not marked fixed");
        if ((c.type == MDB_MEMO || c.type == MDB_OLE) && c.fixed)
            damaged(column, "is of a long type but marked fixed");
        if (c.fixed) {
            if (fixedSize(c.type) > 0 ? c.size != fixedSize(c.type) : c.type != MDB_BOOL && c.size == 0)
                damaged(column, "declares " + std::to_string(c.size) + " bytes for its type");
            continue;
        }
        ++varColumns;
        if (c.varNumber >= t.maxColumns || !varNumbers.insert(c.varNumber).second)
            damaged(column, "has the variable number " + std::to_string(c.varNumber)
                                + ", which is out of range or taken");
    }
    if (varColumns != t.varColumns)
        damaged(table, "declares " + std::to_string(t.varColumns) + " variable columns, its entries "
                           + std::to_string(varColumns));
    std::vector<const Column*> fixed;
    for (const Column& c : t.columns)
        if (c.fixed && c.size > 0)
            fixed.push_back(&c);
    std::sort(fixed.begin(), fixed.end(),
              [](const Column* a, const Column* b) {
                  return a->fixedOffset != b->fixedOffset ? a->fixedOffset < b->fixedOffset : a->number < b->number;
              });
    for (size_t i = 1; i < fixed.size(); ++i)
        if (fixed[i - 1]->fixedOffset + fixed[i - 1]->size > fixed[i]->fixedOffset)
            damaged(Where{&t.name, &fixed[i]->name}, "overlaps field " + quoted(fixed[i - 1]->name));
}

Table readDefinition(Pages& pages, std::uint32_t page, const std::string& name)
{
    Table t;
    t.name = name;
    t.page = page;
    const Where table{&t.name};
    const unsigned char* p = pages.page(page);
    if (!p || p[0] != 0x02)
        damaged(table, "its definition is not on a definition page");
    const MdbFormatConstants& f = pages.format();
    t.rows = get32(p, f.tab_num_rows_offset);
    t.maxColumns = int(get16(p, f.tab_num_cols_offset - 4));
    t.varColumns = int(get16(p, f.tab_num_cols_offset - 2));
    const int columnCount = int(get16(p, f.tab_num_cols_offset));
    if (columnCount == 0 || columnCount > t.maxColumns || t.varColumns > columnCount)
        damaged(table, "declares " + std::to_string(columnCount) + " columns, at most "
                           + std::to_string(t.maxColumns) + " in a row and " + std::to_string(t.varColumns)
                           + " variable ones");
    const std::optional<std::string> usage = pointedRow(pages, get32(p, f.tab_usage_map_offset));
    if (!usage || usage->empty())
        damaged(table, "its usage map is missing");
    t.usageMap = *usage;

    DefinitionReader reader(pages, p, page, name);
    reader.seek(std::uint64_t(f.tab_cols_start_offset)
                + std::uint64_t(get32(p, f.tab_num_ridxs_offset)) * f.tab_ridx_entry_size);
    std::vector<unsigned char> entry(f.tab_col_entry_size);
    for (int i = 0; i < columnCount; ++i) {
        reader.read(entry.data(), entry.size());
        Column c;
        c.type = entry[0];
        c.number = int(get16(entry.data(), f.col_num_offset));
        c.varNumber = int(get16(entry.data(), f.tab_col_offset_var));
        c.fixed = entry[f.col_flags_offset] & 0x01;
        c.fixedOffset = int(get16(entry.data(), f.tab_col_offset_fixed));
        c.size = c.type == MDB_BOOL ? 0 : int(get16(entry.data(), f.col_size_offset));
        if (c.type == MDB_NUMERIC) {
            c.scale = entry[f.col_scale_offset];
            c.precision = entry[f.col_prec_offset];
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

// The data pages the usage map names, in page order.
std::vector<std::uint32_t> dataPages(Pages& pages, const Table& t, std::uint32_t pageCount)
{
    const auto* map = reinterpret_cast<const unsigned char*>(t.usageMap.data());
    const size_t size = t.usageMap.size();
    std::vector<std::uint32_t> out;
    auto add = [&](std::uint64_t page) {
        if (page == 0 || page >= pageCount)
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

struct Field
{
    bool isNull = true;
    int start = 0; // in the page
    int size = 0;
};

// Splits a row into its fields as libmdb does, with every offset checked
// against the row and every count against the table: a row that does not
// hold together fails the read rather than give other bytes or Null.
void crack(const Pages& pages, const Table& t, const unsigned char* p, const Span& row, std::vector<Field>& fields,
           const Where& where)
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
    // ends, and the last ends where the row's table of offsets begins.
    if (!offsets.empty()) {
        if (rowStart + offsets.front() < dataStart || rowStart + offsets.back() != dataEnd)
            outside();
        for (size_t i = 1; i < offsets.size(); ++i)
            if (offsets[i] < offsets[i - 1])
                outside();
    }
    const int fixedEnd = offsets.empty() ? dataEnd : rowStart + offsets.front();
    int fixedExtent = dataStart;
    fields.assign(t.columns.size(), Field{});
    for (size_t i = 0; i < t.columns.size(); ++i) {
        const Column& c = t.columns[i];
        Field& field = fields[i];
        const Where at{&t.name, &c.name, where.row};
        const bool inRow = c.number < rowColumns;
        field.isNull = !inRow || !(p[maskAt + c.number / 8] & (1 << (c.number % 8)));
        // A yes/no value is its bit alone.
        if (!inRow || c.type == MDB_BOOL)
            continue;
        if (c.fixed) {
            field.start = dataStart + c.fixedOffset;
            field.size = c.size;
            if (field.start + field.size > fixedEnd)
                damaged(at, "lies outside the fixed part of the row");
            fixedExtent = std::max(fixedExtent, field.start + field.size);
        } else {
            field.start = rowStart + offsets[size_t(c.varNumber)];
            field.size = offsets[size_t(c.varNumber) + 1] - offsets[size_t(c.varNumber)];
            if (field.isNull && field.size != 0)
                damaged(at, "is marked Null but holds " + std::to_string(field.size) + " bytes");
        }
    }
    // A deleted fixed column keeps its bytes in the rows; without one, the
    // fixed part is exactly the fixed columns the row holds.
    if (t.maxColumns == int(t.columns.size()) && fixedExtent != fixedEnd)
        damaged(where, "has a fixed part of " + std::to_string(fixedEnd - dataStart) + " bytes, its columns "
                           + std::to_string(fixedExtent - dataStart));
}

// Every row of a table, each cracked into its fields; the rows read must be
// the rows the definition declares.
template <typename Each>
void eachRow(Pages& pages, const Table& t, std::uint32_t pageCount, Each each)
{
    std::vector<Field> fields;
    std::uint64_t read = 0;
    for (const std::uint32_t n : dataPages(pages, t, pageCount)) {
        const unsigned char* p = pages.dataPage(n);
        if (!p || p[0] != 0x01 || get32(p, 4) != t.page)
            damaged(Where{&t.name}, "page " + std::to_string(n) + " is not one of its data pages");
        const std::uint32_t count = get16(p, pages.format().row_count_offset);
        for (std::uint32_t r = 0; r < count; ++r) {
            const Where where{&t.name, nullptr, read + 1};
            const std::optional<Span> row = rowOf(pages, p, r);
            if (!row)
                damaged(where, "lies outside its page (page " + std::to_string(n) + ", slot " + std::to_string(r) + ")");
            if (row->deleted)
                continue;
            crack(pages, t, p, *row, fields, where);
            ++read;
            each(p, fields, read);
        }
    }
    if (read != t.rows)
        damaged(Where{&t.name}, "declares " + std::to_string(t.rows) + " rows, " + std::to_string(read)
                                    + " were found");
}

void appendNumber(std::string& out, double d, const Where& where)
{
    if (!std::isfinite(d))
        damaged(where, "holds no number");
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, d).ptr;
    out.append(buffer, end);
}

void appendCurrency(std::string& out, std::int64_t raw)
{
    const bool negative = raw < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "\"%s%llu.%04llu\"", negative ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 10000),
                  static_cast<unsigned long long>(magnitude % 10000));
    out += buffer;
}

// Days since 1899-12-30; the fraction is the time of day whatever the sign.
void appendDate(std::string& out, double serial, const Where& where)
{
    if (!std::isfinite(serial) || std::fabs(serial) > 3000000)
        damaged(where, "holds no date");
    double dayPart;
    const double fraction = std::fabs(std::modf(serial, &dayPart));
    std::int64_t seconds = std::llround(fraction * 86400.0);
    std::int64_t days = static_cast<std::int64_t>(dayPart);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += serial < 0 ? -1 : 1;
    }
    // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
    std::int64_t z = days - 25569 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2);
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "\"%04lld-%02lld-%02lldT%02lld:%02lld:%02lld\"",
                  static_cast<long long>(y), static_cast<long long>(m), static_cast<long long>(d),
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    out += buffer;
}

void appendHex(std::string& out, const unsigned char* p, size_t length)
{
    static const char digits[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < length; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    out += '"';
}

// The stored bytes of a memo or OLE value: kept in the row, on one page of
// long values, or on a chain of them.
std::string longValue(Pages& pages, const unsigned char* field, int size, const Where& where)
{
    constexpr int overhead = MDB_MEMO_OVERHEAD;
    if (size < overhead)
        damaged(where, "is cut short");
    const std::uint32_t header = get32(field, 0);
    const std::uint32_t length = header & 0x3fffffff;
    const std::uint32_t pointer = get32(field, 4);
    if (header & 0x80000000)
        return std::string(reinterpret_cast<const char*>(field) + overhead, size_t(size - overhead));
    if (header & 0x40000000) {
        const std::optional<std::string> part = pointedRow(pages, pointer);
        if (!part || part->size() < length)
            damaged(where, "points outside the file");
        return part->substr(0, length);
    }
    if (header & 0xff000000)
        damaged(where, "is of an unknown kind");
    std::string value;
    std::uint32_t next = pointer;
    while (value.size() < length) {
        const std::optional<std::string> part = next == 0 ? std::nullopt : pointedRow(pages, next);
        if (!part || part->size() <= 4 || value.size() + part->size() - 4 > length)
            damaged(where, "has a broken chain");
        value.append(*part, 4);
        next = get32(reinterpret_cast<const unsigned char*>(part->data()), 0);
    }
    return value;
}

void appendText(std::string& out, Pages& pages, const char* bytes, size_t length, const Where& where)
{
    const std::string text = textOf(pages, bytes, length, where);
    // SQLite's LIKE stops at a NUL: a stored NUL would hide the rest of the text.
    if (text.find('\0') != std::string::npos)
        damaged(where, "holds a NUL character");
    appendJsonText(out, text.data(), text.size());
}

void appendValue(std::string& out, Pages& pages, const unsigned char* page, const Table& table, const Column& col,
                 const Field& field, std::uint64_t row)
{
    if (col.type == MDB_BOOL) {
        out += field.isNull ? "false" : "true";
        return;
    }
    if (field.isNull) {
        out += "null";
        return;
    }
    const Where where{&table.name, &col.name, row};
    const unsigned char* p = page + field.start;
    if (field.size < fixedSize(col.type))
        damaged(where, "is shorter than its type");
    switch (col.type) {
    case MDB_BYTE: out += std::to_string(p[0]); break;
    case MDB_INT: out += std::to_string(readInt(p, 2)); break;
    case MDB_LONGINT: out += std::to_string(readInt(p, 4)); break;
    case MDB_MONEY: appendCurrency(out, readInt(p, 8)); break;
    case MDB_FLOAT: {
        float f;
        std::memcpy(&f, p, sizeof f);
        appendNumber(out, f, where);
        break;
    }
    case MDB_DOUBLE: appendNumber(out, readDouble(p), where); break;
    case MDB_DATETIME: appendDate(out, readDouble(p), where); break;
    case MDB_TEXT: appendText(out, pages, reinterpret_cast<const char*>(p), size_t(field.size), where); break;
    case MDB_MEMO: {
        const std::string bytes = longValue(pages, p, field.size, where);
        appendText(out, pages, bytes.data(), bytes.size(), where);
        break;
    }
    case MDB_OLE: {
        const std::string bytes = longValue(pages, p, field.size, where);
        appendHex(out, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        break;
    }
    case MDB_NUMERIC: {
        MdbHandle* mdb = pages.mdb();
        std::memcpy(mdb->pg_buf, page, size_t(pages.size()));
        char* text = mdb_numeric_to_string(mdb, field.start, col.scale, col.precision);
        appendJsonText(out, text, std::strlen(text));
        g_free(text);
        break;
    }
    default: appendHex(out, p, size_t(field.size));
    }
}

std::int64_t wholeValue(const Column& col, const unsigned char* page, const Field& field)
{
    const int bytes = fixedSize(col.type);
    if (field.isNull || (col.type != MDB_BYTE && col.type != MDB_INT && col.type != MDB_LONGINT)
        || field.size < bytes)
        return -1;
    return col.type == MDB_BYTE ? page[field.start] : readInt(page + field.start, bytes);
}

int columnIndex(const Table& t, const char* name)
{
    for (size_t i = 0; i < t.columns.size(); ++i)
        if (g_ascii_strcasecmp(t.columns[i].name.c_str(), name) == 0)
            return int(i);
    return -1;
}

// The definition page of the user or system table `name` from the catalog MSysObjects.
std::uint32_t findTable(Pages& pages, std::uint32_t pageCount, const std::string& name)
{
    const Table catalog = readDefinition(pages, 2, "MSysObjects");
    const int id = columnIndex(catalog, "Id");
    const int type = columnIndex(catalog, "Type");
    const int objectName = columnIndex(catalog, "Name");
    if (id < 0 || type < 0 || objectName < 0 || catalog.columns[size_t(objectName)].type != MDB_TEXT)
        fail(NotAccess, "not an Access database: no catalog");
    // Each definition page belongs to one table: a second catalog row naming
    // it would read one table's rows as another's.
    std::unordered_map<std::uint32_t, std::string> owners{{2, catalog.name}};
    std::uint32_t found = 0;
    eachRow(pages, catalog, pageCount, [&](const unsigned char* p, const std::vector<Field>& fields, std::uint64_t row) {
        const std::int64_t kind = wholeValue(catalog.columns[size_t(type)], p, fields[size_t(type)]);
        if (kind < 0 || (kind & 0x7f) != MDB_TABLE || fields[size_t(objectName)].isNull)
            return;
        const Field& f = fields[size_t(objectName)];
        const Where where{&catalog.name, &catalog.columns[size_t(objectName)].name, row};
        const std::string text = textOf(pages, reinterpret_cast<const char*>(p) + f.start, size_t(f.size), where);
        const std::uint32_t page =
            std::uint32_t(wholeValue(catalog.columns[size_t(id)], p, fields[size_t(id)])) & 0x00ffffff;
        const auto [owner, added] = owners.try_emplace(page, text);
        if (!added && g_ascii_strcasecmp(owner->second.c_str(), text.c_str()) != 0)
            damaged(where, "table " + quoted(text) + " has the definition page " + std::to_string(page) + " of table "
                               + quoted(owner->second));
        if (!found && g_ascii_strcasecmp(text.c_str(), name.c_str()) == 0)
            found = page;
    });
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C");
    if (argc < 3)
        fail(Usage, "usage: mdbread FILE TABLE [COLUMN...]");
    const char* path = argv[1];

    FILE* probe = std::fopen(path, "rb");
    if (!probe)
        fail(Other, std::string("cannot open the file: ") + std::strerror(errno));
    struct stat status;
    if (fstat(fileno(probe), &status) != 0)
        fail(Other, std::string("cannot open the file: ") + std::strerror(errno));
    char head[20] = {};
    const size_t headLength = std::fread(head, 1, sizeof head, probe);
    std::fclose(probe);
    if (headLength < sizeof head || std::memcmp(head + 4, "Standard Jet DB", 15) != 0)
        fail(NotAccess, "not an Access database");

    collectComplaints();
    MdbHandle* mdb = mdb_open(path, MDB_NOFLAGS);
    if (!mdb)
        fail(NotAccess, "not an Access database");
    failOnComplaint();
    const std::int64_t pageSize = mdb->fmt->pg_size;
    if (status.st_size % pageSize != 0)
        damaged("the file ends inside page " + std::to_string(status.st_size / pageSize));
    if (status.st_size < 3 * pageSize)
        damaged("the file ends before its catalog");
    const std::uint32_t pageCount = std::uint32_t(std::min<std::int64_t>(status.st_size / pageSize, 0xffffffff));
    Pages pages(mdb, pageCount);

    const std::string tableName = argv[2];
    const std::uint32_t tablePage = findTable(pages, pageCount, tableName);
    if (tablePage == 0)
        fail(NoTable, "no table " + tableName);
    const Table table = readDefinition(pages, tablePage, tableName);

    std::vector<size_t> chosen;
    if (argc > 3) {
        for (int a = 3; a < argc; ++a) {
            const int found = columnIndex(table, argv[a]);
            if (found < 0)
                fail(NoColumn, std::string("no field ") + argv[a]);
            chosen.push_back(size_t(found));
        }
    } else {
        for (size_t i = 0; i < table.columns.size(); ++i)
            chosen.push_back(i);
    }

    std::string out = "{\"columns\":[";
    for (size_t c = 0; c < chosen.size(); ++c) {
        const Column& col = table.columns[chosen[c]];
        out += c ? ",{\"name\":" : "{\"name\":";
        appendJsonText(out, col.name.data(), col.name.size());
        out += ",\"type\":\"";
        out += typeName(col.type);
        out += "\"}";
    }
    out += "]}\n";

    eachRow(pages, table, pageCount, [&](const unsigned char* p, const std::vector<Field>& fields, std::uint64_t row) {
        out += '[';
        for (size_t c = 0; c < chosen.size(); ++c) {
            if (c)
                out += ',';
            appendValue(out, pages, p, table, table.columns[chosen[c]], fields[chosen[c]], row);
        }
        out += "]\n";
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    });
    mdb_close(mdb);
    failOnComplaint();
    out += "{\"end\":" + std::to_string(table.rows) + "}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0)
        fail(Other, "cannot write the rows");
    return Ok;
}
