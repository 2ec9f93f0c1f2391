/*
 * Reads the pages of jet3 and Jet 4 files: fixed layout constants per format, page access through
 * a PageSource, conversion of stored texts to UTF-8, and the cutting of rows out of data pages.
 * Errors leave as Failure exceptions carrying an exit code, and Where renders the table, field and
 * row they concern. Pages is built first; its page() keeps each page it reads for reuse while
 * dataPage() reuses one buffer, and text() chooses UTF-16 or compressed, code page 1252 or CP932
 * decoding by the format and code page given at construction. rowOf and pointedRow then locate
 * rows inside the pages it returns.
 */
#include "tools/mdbread/JetPages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace jet {

// Every error leaves through this throw, with its exit code carried alongside the reason.
void fail(Exit code, const std::string& reason)
{
    throw Failure{code, reason};
}

void damaged(const std::string& reason)
{
    fail(Damaged, "damaged file: " + reason);
}

// The layout constants of the two formats are built once, on the first call.
const Format& formatOf(bool jet3)
{
    static const Format jet3Format{2048, 8, 12, 25, 31, 35, 43, 8, 18, 1, 3, 13, 14, 16, 9, 10};
    static const Format jet4Format{4096, 12, 16, 45, 51, 55, 63, 12, 25, 5, 7, 15, 21, 23, 11, 12};
    return jet3 ? jet3Format : jet4Format;
}

// A size that is not a whole number of pages, or that is under three pages, is damaged; e.g. with
// 4096-byte pages, 10000 bytes fails naming page 2. The count is capped so that it fits 32 bits.
std::uint32_t pageCount(std::int64_t fileSize, bool jet3)
{
    const std::int64_t pageSize = formatOf(jet3).pageSize;
    if (fileSize % pageSize != 0)
        damaged("the file ends inside page " + std::to_string(fileSize / pageSize));
    if (fileSize < 3 * pageSize)
        damaged("the file ends before its catalog");
    return std::uint32_t(std::min<std::int64_t>(fileSize / pageSize, 0xffffffff));
}

// Reads 1 to 8 bytes little-endian and signed: bytes are gathered from the last to the first, then
// the bits above are filled with ones if the top bit is set; e.g. FE FF with 2 bytes gives 0xFFFE,
// so -2.
std::int64_t readInt(const unsigned char* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    if (bytes < 8 && (v >> (bytes * 8 - 1)) & 1)
        v |= ~std::uint64_t(0) << (bytes * 8);
    return static_cast<std::int64_t>(v);
}

// Runs of ordinary bytes are copied in one append, and only the quote, the backslash and bytes
// below 0x20 are escaped; bytes from 0x80 up pass through unchanged.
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
    // Copies the run after the last escaped byte, or the whole text if no byte was escaped.
    out.append(text + plain, length - plain);
    out += '"';
}

std::string quoted(const std::string& name)
{
    std::string out;
    appendJsonText(out, name.data(), name.size());
    return out;
}

// Joins the parts that are set with commas, e.g. table T and row 7 give: table "T", row 7. Row 0
// is left out.
std::string Where::text() const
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

void damaged(const Where& where, const std::string& reason)
{
    damaged(where.text() + ": " + reason);
}

void outOfRange(const Where& where, const std::string& reason)
{
    fail(OutOfRange, "value out of range: " + where.text() + ": " + reason);
}

namespace {

// Encodes one code point in one to four bytes chosen by its range; e.g. U+3042 is below 0x10000
// and becomes E3 81 82.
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

// Code page 1252 as Windows converts it: the five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the
// same number, so that every byte is a character and none is refused.
std::string fromWestern(const unsigned char* bytes, size_t length)
{
    static const std::uint16_t high[32] = {
        0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
        0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178};
    std::string out;
    out.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        const unsigned char b = bytes[i];
        // Only 0x80 to 0x9F go through the table; every other byte is its own code point, e.g.
        // 0xE9 becomes U+00E9.
        appendUtf8(out, b >= 0x80 && b < 0xa0 ? high[b - 0x80] : b);
    }
    return out;
}

// A Jet 4 text: UTF-16 little-endian, or compressed (FF FE, then runs of one
// byte per character, each 00 switching between one and two bytes).
// Surrogates must come in pairs.
std::optional<std::string> fromJet4(const unsigned char* bytes, size_t length)
{
    std::vector<std::uint16_t> units;
    units.reserve(length / 2 + 1);
    // The compressed form starts in one-byte mode, so FF FE 41 42 gives the units 0x41 and 0x42.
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
        // Uncompressed text must have an even length.
        if (length % 2 != 0)
            return std::nullopt;
        for (size_t i = 0; i < length; i += 2)
            units.push_back(std::uint16_t(get16(bytes, int(i))));
    }
    std::string out;
    out.reserve(units.size() * 3);
    for (size_t i = 0; i < units.size(); ++i) {
        const std::uint32_t u = units[i];
        // A low surrogate with no high one before it is refused.
        if (u >= 0xdc00 && u < 0xe000)
            return std::nullopt;
        if (u >= 0xd800 && u < 0xdc00) {
            if (i + 1 >= units.size() || units[i + 1] < 0xdc00 || units[i + 1] >= 0xe000)
                return std::nullopt;
            // A pair combines as 0x10000 + (high - 0xD800) * 1024 + (low - 0xDC00), e.g. D83D DE00
            // gives U+1F600.
            appendUtf8(out, 0x10000 + ((u - 0xd800) << 10) + (units[++i] - 0xdc00u));
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

} // namespace

Pages::Pages(PageSource& source, bool jet3, std::uint32_t count, int codePage)
    : m_source(source), m_jet3(jet3), m_count(count), m_format(formatOf(jet3))
{
    // Jet 4 files and jet3 files in code page 1252 need no converter; a jet3 file opens one only
    // for code page 932, and any other code page fails.
    if (!jet3 || codePage == 1252) {
        m_western = jet3;
        return;
    }
    // Japanese texts as Windows writes code page 932, not strict Shift-JIS,
    // or ㈱ ① ～ \ would come back wrong.
    if (codePage != 932)
        fail(CodePage, "the texts are in code page " + std::to_string(codePage) + ", which the reader does not read");
    m_codePage = iconv_open("UTF-8", "CP932");
    if (m_codePage == iconv_t(-1))
        fail(Other, "cannot set up the reader: no CP932 conversion");
}

Pages::~Pages()
{
    if (m_codePage != iconv_t(-1))
        iconv_close(m_codePage);
}

// Page 0 and numbers from m_count on give null; any other page is read from the source once and
// served from m_cache afterwards.
const unsigned char* Pages::page(std::uint32_t n)
{
    if (n == 0 || n >= m_count)
        return nullptr;
    if (const auto it = m_cache.find(n); it != m_cache.end())
        return it->second.data();
    std::vector<unsigned char>& into = m_cache[n];
    m_source.read(n, into);
    return into.data();
}

// Reads into the single m_data buffer each time, so after the next call the pointer it returned
// shows the new page.
const unsigned char* Pages::dataPage(std::uint32_t n)
{
    if (n == 0 || n >= m_count)
        return nullptr;
    m_source.read(n, m_data);
    return m_data.data();
}

std::optional<std::string> Pages::text(const char* bytes, size_t length) const
{
    if (!m_jet3)
        return fromJet4(reinterpret_cast<const unsigned char*>(bytes), length);
    if (m_western)
        return fromWestern(reinterpret_cast<const unsigned char*>(bytes), length);
    // Resets the shared converter's shift state before each text.
    iconv(m_codePage, nullptr, nullptr, nullptr, nullptr);
    // Three output bytes per input byte is enough, since each CP932 character takes one or two
    // bytes and converts to at most three UTF-8 bytes.
    std::string out(length * 3, '\0');
    char* in = const_cast<char*>(bytes);
    size_t inLeft = length;
    char* to = out.data();
    size_t outLeft = out.size();
    // A failed conversion or leftover input, such as a text cut inside a two-byte character, gives
    // nullopt.
    if (iconv(m_codePage, &in, &inLeft, &to, &outLeft) == size_t(-1) || inLeft != 0)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

// Turns a failed conversion into a damaged-file failure naming where it happened.
std::string textOf(const Pages& pages, const char* bytes, size_t length, const Where& where)
{
    std::optional<std::string> text = pages.text(bytes, length);
    if (!text)
        damaged(where, "holds a text that cannot be converted");
    return std::move(*text);
}

// After the count come 2-byte entries whose low 13 bits are row starts; row 0 ends at the page end
// and row n ends where row n - 1 starts. E.g. with the entries 0x0F00 and 0x0E80, row 1 spans
// 0x0E80 to 0x0F00, 128 bytes.
std::optional<Span> rowOf(const Pages& pages, const unsigned char* p, std::uint32_t row)
{
    const int rco = pages.format().rowCountOffset;
    const std::uint32_t count = get16(p, rco);
    const std::int64_t tableEnd = rco + 2 + 2 * std::int64_t(count);
    // A row past the count, or a table that runs beyond the page, gives nullopt.
    if (row >= count || tableEnd > pages.size())
        return std::nullopt;
    const std::uint32_t raw = get16(p, rco + 2 + 2 * int(row));
    Span span;
    span.start = int(raw & 0x1fff);
    const int end = row == 0 ? pages.size() : int(get16(p, rco + 2 * int(row)) & 0x1fff);
    span.size = end - span.start;
    // libmdb's reading of the two flag bits: a row flagged 0x4000 is skipped.
    span.deleted = raw & 0x4000;
    // Only rows that are not deleted are bounds-checked; a deleted row's span is returned as read.
    if (!span.deleted && (span.start < tableEnd || span.start > end || end > pages.size()))
        return std::nullopt;
    return span;
}

// The page number sits above the low 8 bits of the pointer and the row in them, e.g. 0x1203 is row
// 3 of page 0x12; only pages whose first byte is 0x01 are read.
std::optional<std::string> pointedRow(Pages& pages, std::uint32_t pointer)
{
    const unsigned char* p = pages.page(pointer >> 8);
    if (!p || p[0] != 0x01)
        return std::nullopt;
    const std::optional<Span> span = rowOf(pages, p, pointer & 0xff);
    if (!span || span->deleted)
        return std::nullopt;
    // Copies the row's bytes out of the page into the returned string.
    return std::string(reinterpret_cast<const char*>(p) + span->start, size_t(span->size));
}

} // namespace jet
