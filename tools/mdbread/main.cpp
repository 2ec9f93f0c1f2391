// mdbread FILE TABLE [COLUMN...]
//
// Prints one table of an Access (Jet 3 or Jet 4) file as JSON lines, reading
// the file only: first {"columns":[{"name":…,"type":…},…]}, then one array per
// row in column order, then {"end":<row count>}. Null is null, yes/no a
// boolean, whole numbers and doubles are numbers, currency its exact decimal
// text with four decimals, a date "YYYY-MM-DDTHH:MM:SS", text and memo whole,
// binary values hex text. A failure ends with one line on standard error and
// its own exit code.
#include <glib.h>
#include <mdbtools.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum Exit { Ok = 0, Usage = 2, NotAccess = 3, NoTable = 4, NoColumn = 5, Other = 6 };

[[noreturn]] void fail(Exit code, const std::string& reason)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::exit(code);
}

void appendJsonText(std::string& out, const char* text, size_t length)
{
    out += '"';
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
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

void appendNumber(std::string& out, double d)
{
    if (!std::isfinite(d))
        fail(Other, "a number field holds no number");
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
void appendDate(std::string& out, double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) > 3000000)
        fail(Other, "a date field holds no date");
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
std::string longValue(MdbHandle* mdb, int start, int size)
{
    constexpr int overhead = MDB_MEMO_OVERHEAD;
    if (size < overhead)
        return {};
    const std::uint32_t header = static_cast<std::uint32_t>(mdb_get_int32(mdb->pg_buf, start));
    const std::uint32_t length = header & 0x3fffffff;
    const int pointer = static_cast<int>(mdb_get_int32(mdb->pg_buf, start + 4));
    if (header & 0x80000000)
        return std::string(reinterpret_cast<const char*>(mdb->pg_buf) + start + overhead, size - overhead);
    void* buf = nullptr;
    int offset = 0;
    size_t part = 0;
    if (header & 0x40000000) {
        if (mdb_find_pg_row(mdb, pointer, &buf, &offset, &part) != 0
            || offset < 0 || offset + part > size_t(mdb->fmt->pg_size))
            fail(Other, "a long value points outside the file");
        return std::string(static_cast<const char*>(buf) + offset, part);
    }
    if (header & 0xff000000)
        fail(Other, "a long value has an unknown kind");
    std::string value;
    int next = pointer;
    while (value.size() < length) {
        if (next == 0 || mdb_find_pg_row(mdb, next, &buf, &offset, &part) != 0 || part <= 4
            || offset < 0 || offset + part > size_t(mdb->fmt->pg_size) || value.size() + part - 4 > length)
            fail(Other, "a long value's chain is broken");
        const char* row = static_cast<const char*>(buf) + offset;
        value.append(row + 4, part - 4);
        next = static_cast<int>(mdb_get_int32(buf, offset));
    }
    return value;
}

void appendText(std::string& out, MdbHandle* mdb, const char* bytes, size_t length)
{
    if (length == 0) {
        out += "\"\"";
        return;
    }
    std::vector<char> text(length * 3 + 16);
    const int written = mdb_unicode2ascii(mdb, bytes, length, text.data(), text.size());
    appendJsonText(out, text.data(), written > 0 ? size_t(written) : 0);
}

void appendValue(std::string& out, MdbHandle* mdb, const MdbColumn* col, const MdbField& field)
{
    if (col->col_type == MDB_BOOL) {
        out += field.is_null ? "false" : "true";
        return;
    }
    if (field.is_null) {
        out += "null";
        return;
    }
    const unsigned char* p = static_cast<const unsigned char*>(field.value);
    const int fixedSize = mdb_col_fixed_size(const_cast<MdbColumn*>(col));
    if (col->is_fixed && fixedSize > 0 && field.siz < fixedSize)
        fail(Other, "a row is shorter than its fields");
    switch (col->col_type) {
    case MDB_BYTE: out += std::to_string(p[0]); break;
    case MDB_INT: out += std::to_string(readInt(p, 2)); break;
    case MDB_LONGINT: out += std::to_string(readInt(p, 4)); break;
    case MDB_MONEY: appendCurrency(out, readInt(p, 8)); break;
    case MDB_FLOAT: {
        float f;
        std::memcpy(&f, p, sizeof f);
        appendNumber(out, f);
        break;
    }
    case MDB_DOUBLE: appendNumber(out, readDouble(p)); break;
    case MDB_DATETIME: appendDate(out, readDouble(p)); break;
    case MDB_TEXT: appendText(out, mdb, reinterpret_cast<const char*>(p), field.siz); break;
    case MDB_MEMO: {
        const std::string bytes = longValue(mdb, field.start, field.siz);
        appendText(out, mdb, bytes.data(), bytes.size());
        break;
    }
    case MDB_OLE: {
        const std::string bytes = longValue(mdb, field.start, field.siz);
        appendHex(out, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        break;
    }
    case MDB_NUMERIC: {
        char* text = mdb_numeric_to_string(mdb, field.start, col->col_scale, col->col_prec);
        appendJsonText(out, text, std::strlen(text));
        g_free(text);
        break;
    }
    default: appendHex(out, p, field.siz > 0 ? field.siz : 0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C");
    if (argc < 3)
        fail(Usage, "usage: mdbread FILE TABLE [COLUMN...]");
    const char* path = argv[1];
    // Without this, code page 932 is read as strict Shift-JIS and ㈱ ① ～ \ come back wrong.
    setenv("MDB_JET3_CHARSET", "CP932", 1);

    FILE* probe = std::fopen(path, "rb");
    if (!probe)
        fail(Other, std::string("cannot open the file: ") + std::strerror(errno));
    std::fclose(probe);

    MdbHandle* mdb = mdb_open(path, MDB_NOFLAGS);
    if (!mdb)
        fail(NotAccess, "not an Access database");
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        fail(NotAccess, "not an Access database: no catalog");

    std::string tableName = argv[2];
    MdbTableDef* table = mdb_read_table_by_name(mdb, tableName.data(), MDB_TABLE);
    if (!table)
        fail(NoTable, "no table " + tableName);
    if (!mdb_read_columns(table))
        fail(Other, "cannot read the columns of " + tableName);

    std::vector<int> chosen;
    if (argc > 3) {
        for (int a = 3; a < argc; ++a) {
            int found = -1;
            for (unsigned int i = 0; i < table->num_cols && found < 0; ++i) {
                const auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
                if (std::strcmp(col->name, argv[a]) == 0 || g_ascii_strcasecmp(col->name, argv[a]) == 0)
                    found = static_cast<int>(i);
            }
            if (found < 0)
                fail(NoColumn, std::string("no field ") + argv[a]);
            chosen.push_back(found);
        }
    } else {
        for (unsigned int i = 0; i < table->num_cols; ++i)
            chosen.push_back(static_cast<int>(i));
    }

    std::string out = "{\"columns\":[";
    for (size_t c = 0; c < chosen.size(); ++c) {
        const auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, chosen[c]));
        out += c ? ",{\"name\":" : "{\"name\":";
        appendJsonText(out, col->name, std::strlen(col->name));
        out += ",\"type\":\"";
        out += typeName(col->col_type);
        out += "\"}";
    }
    out += "]}\n";

    std::vector<MdbField> fields(table->num_cols > 0 ? table->num_cols : 1);
    long rows = 0;
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        int start = 0;
        size_t length = 0;
        // The row's start carries the deleted and lookup flags in its high bits.
        if (table->cur_row == 0 || mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &length) != 0)
            fail(Other, "a row cannot be read");
        start &= 0x1fff;
        if (start + length > size_t(mdb->fmt->pg_size) || mdb_crack_row(table, start, length, fields.data()) < 0)
            fail(Other, "a row cannot be read");
        out += '[';
        for (size_t c = 0; c < chosen.size(); ++c) {
            if (c)
                out += ',';
            const auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, chosen[c]));
            appendValue(out, mdb, col, fields[chosen[c]]);
        }
        out += "]\n";
        ++rows;
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    out += "{\"end\":" + std::to_string(rows) + "}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0)
        fail(Other, "cannot write the rows");
    mdb_free_tabledef(table);
    mdb_close(mdb);
    return Ok;
}
