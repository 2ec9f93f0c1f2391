#include "tools/mdbread/JetValues.h"

#include "tools/mdbread/JetTable.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace jet {
namespace {

const char* typeName(int type)
{
    switch (type) {
    case kBool: return "bool";
    case kByte:
    case kInt:
    case kLong: return "long";
    case kMoney: return "currency";
    case kFloat:
    case kDouble: return "double";
    case kDateTime: return "date";
    case kText: return "text";
    case kMemo: return "memo";
    case kNumeric: return "numeric";
    default: return "binary";
    }
}

// The shortest text that reads back as the same value of its own type: a
// single printed as a double would carry the single's rounding
// (43.31999969482422 for 43.32), and no exact reader would take it.
// Below the normal range lie only the bytes of another type read as a
// number (a currency's whole number read as a double lands there): no
// field takes such a value, though the bytes are a number.
template <typename Number>
void appendNumber(std::string& out, Number d, const Where& where)
{
    if (!std::isfinite(d))
        damaged(where, "holds no number");
    if (std::fpclassify(d) == FP_SUBNORMAL)
        outOfRange(where, "holds a number too close to zero for any field");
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

double readDouble(const unsigned char* p)
{
    double d;
    std::memcpy(&d, p, sizeof d);
    return d;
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
    constexpr int overhead = 12; // the length with its flags, a page-row pointer, 4 bytes unused
    if (size < overhead)
        damaged(where, "is cut short");
    const std::uint32_t header = get32(field, 0);
    const std::uint32_t length = header & 0x3fffffff;
    const std::uint32_t pointer = get32(field, 4);
    if (header & 0x80000000) {
        // Kept in the row: its length must be what the row holds, or a
        // boundary between two values has moved.
        if (length != std::uint32_t(size - overhead))
            damaged(where, "declares " + std::to_string(length) + " bytes, its row holds "
                               + std::to_string(size - overhead));
        return std::string(reinterpret_cast<const char*>(field) + overhead, size_t(length));
    }
    if (header & 0x40000000) {
        // Alone on a page of long values: the row holds the value and nothing
        // else, so a length other than the row's would cut it or run on.
        const std::optional<std::string> part = pointedRow(pages, pointer);
        if (!part)
            damaged(where, "points outside the file");
        if (part->size() != length)
            damaged(where, "declares " + std::to_string(length) + " bytes, its page of long values holds "
                               + std::to_string(part->size()));
        return *part;
    }
    if (header & 0xff000000)
        damaged(where, "is of an unknown kind");
    // On a chain of pages: the parts must fill the length exactly and the
    // last must end the chain, or a lowered length would cut the value.
    std::string value;
    std::uint32_t next = pointer;
    while (value.size() < length) {
        const std::optional<std::string> part = next == 0 ? std::nullopt : pointedRow(pages, next);
        if (!part || part->size() <= 4 || value.size() + part->size() - 4 > length)
            damaged(where, "has a broken chain");
        value.append(*part, 4);
        next = get32(reinterpret_cast<const unsigned char*>(part->data()), 0);
    }
    if (next != 0)
        damaged(where, "declares " + std::to_string(length) + " bytes, its chain of long values holds more");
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
                 const Field& field, std::uint64_t row, const NumericText& numeric)
{
    if (col.type == kBool) {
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
    case kByte: out += std::to_string(p[0]); break;
    case kInt: out += std::to_string(readInt(p, 2)); break;
    case kLong: out += std::to_string(readInt(p, 4)); break;
    case kMoney: appendCurrency(out, readInt(p, 8)); break;
    case kFloat: {
        float f;
        std::memcpy(&f, p, sizeof f);
        appendNumber(out, f, where);
        break;
    }
    case kDouble: appendNumber(out, readDouble(p), where); break;
    case kDateTime: appendDate(out, readDouble(p), where); break;
    case kText: appendText(out, pages, reinterpret_cast<const char*>(p), size_t(field.size), where); break;
    case kMemo: {
        const std::string bytes = longValue(pages, p, field.size, where);
        appendText(out, pages, bytes.data(), bytes.size(), where);
        break;
    }
    case kOle: {
        const std::string bytes = longValue(pages, p, field.size, where);
        appendHex(out, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        break;
    }
    case kNumeric: {
        if (!numeric)
            fail(Other, "cannot read numeric values");
        const std::string text = numeric(page, field.start, col.scale, col.precision);
        appendJsonText(out, text.data(), text.size());
        break;
    }
    default: appendHex(out, p, size_t(field.size));
    }
}

} // namespace

void printTable(Pages& pages, const std::string& name, const std::vector<std::string>& columns,
                const NumericText& numeric, const std::function<void(const std::string&)>& write)
{
    const Table table = findTable(pages, name);
    std::vector<size_t> chosen;
    for (const std::string& column : columns) {
        const int found = columnIndex(table, column.c_str());
        if (found < 0)
            fail(NoColumn, "no field " + column);
        chosen.push_back(size_t(found));
    }
    if (columns.empty())
        for (size_t i = 0; i < table.columns.size(); ++i)
            chosen.push_back(i);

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

    eachRow(pages, table, [&](const unsigned char* p, const std::vector<Field>& fields, std::uint64_t row) {
        out += '[';
        for (size_t c = 0; c < chosen.size(); ++c) {
            if (c)
                out += ',';
            appendValue(out, pages, p, table, table.columns[chosen[c]], fields[chosen[c]], row, numeric);
        }
        out += "]\n";
        if (out.size() > (1 << 16)) {
            write(out);
            out.clear();
        }
    });
    out += "{\"end\":" + std::to_string(table.rows) + "}\n";
    write(out);
}

} // namespace jet
