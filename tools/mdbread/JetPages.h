#pragma once

#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The pages of an Access (Jet 3 or Jet 4) file as the reader walks them, and
// the failures of a read. Nothing here trusts the file: every length and
// offset is checked against its page before it is used.
namespace jet {

// The reader's exit codes, each a kind of failure.
enum Exit {
    Ok = 0,
    Usage = 2,
    NotAccess = 3,
    NoTable = 4,
    NoColumn = 5,
    Other = 6,
    Damaged = 7,
    Complained = 8,
    CodePage = 10, // Jet 3 texts in a code page the reader does not read
    OutOfRange = 11, // a number no field of the program can take
};

// A failed read: thrown, so that tests can read a file in their own process.
struct Failure
{
    Exit code;
    std::string reason;
};

[[noreturn]] void fail(Exit code, const std::string& reason);
[[noreturn]] void damaged(const std::string& reason);

// Column types as the table definitions hold them.
enum ColumnType : int {
    kBool = 0x01,
    kByte = 0x02,
    kInt = 0x03,
    kLong = 0x04,
    kMoney = 0x05,
    kFloat = 0x06,
    kDouble = 0x07,
    kDateTime = 0x08,
    kBinary = 0x09,
    kText = 0x0a,
    kOle = 0x0b,
    kMemo = 0x0c,
    kRepId = 0x0f,
    kNumeric = 0x10,
};

// Where the two versions keep the fields of their pages.
struct Format
{
    int pageSize;
    int rowCountOffset;      // of a data page
    int tableRowsOffset;     // the rest of a table definition
    int tableColumnsOffset;  // the live column count; the most in a row and the variable count lie before it
    int tableRealIndexesOffset;
    int tableUsageMapOffset;
    int tableColumnsStart;
    int realIndexEntrySize;
    int columnEntrySize;     // the rest within a column entry
    int columnNumberOffset;
    int columnVarOffset;
    int columnFlagsOffset;
    int columnFixedOffset;
    int columnSizeOffset;
    int columnPrecisionOffset; // a Numeric column's digits, then its decimals
    int columnScaleOffset;
};

const Format& formatOf(bool jet3);

// The pages of a file of `fileSize` bytes; a file cut inside a page, or
// before its catalog, is damaged.
std::uint32_t pageCount(std::int64_t fileSize, bool jet3);

inline std::uint32_t get16(const unsigned char* p, int at)
{
    return std::uint32_t(p[at]) | std::uint32_t(p[at + 1]) << 8;
}

inline std::uint32_t get32(const unsigned char* p, int at)
{
    return get16(p, at) | get16(p, at + 2) << 16;
}

// A little-endian signed whole number of `bytes` bytes.
std::int64_t readInt(const unsigned char* p, int bytes);

void appendJsonText(std::string& out, const char* text, size_t length);

// A name as the one-line cause quotes it: JSON-escaped, so that the program
// that runs the reader can take the table and the field back out of the line.
std::string quoted(const std::string& name);

// Where a failure lies: `table "T", field "F", row N`, each part only when known.
// Rows are counted from 1 in the order the table is read.
struct Where
{
    const std::string* table = nullptr;
    const std::string* field = nullptr;
    std::uint64_t row = 0;

    std::string text() const;
};

[[noreturn]] void damaged(const Where& where, const std::string& reason);
// A value that holds together but lies outside what any field takes:
// `value out of range: <where>: <reason>`.
[[noreturn]] void outOfRange(const Where& where, const std::string& reason);

// Gives the file's pages; the reader itself opens, reads and decrypts them.
class PageSource
{
public:
    virtual ~PageSource() = default;
    // Page `n`, of the page size, into `into`; a page that cannot be read fails the read.
    virtual void read(std::uint32_t n, std::vector<unsigned char>& into) = 0;
};

// The pages of one file. Pages of definitions, maps and long values are kept;
// a table's data pages are read once.
class Pages
{
public:
    // `codePage` is the one the file header names; a Jet 3 file whose code
    // page the reader cannot convert exactly fails here, naming it.
    Pages(PageSource& source, bool jet3, std::uint32_t count, int codePage);
    ~Pages();
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;

    int size() const { return m_format.pageSize; }
    bool jet3() const { return m_jet3; }
    std::uint32_t count() const { return m_count; }
    const Format& format() const { return m_format; }

    // Page n, or nullptr for the header page and pages past the end of the file.
    const unsigned char* page(std::uint32_t n);
    // A data page, valid until the next data page is read.
    const unsigned char* dataPage(std::uint32_t n);

    // A text of the file as UTF-8; nullopt when a byte sequence is no text
    // of its code page (Jet 3) or no UTF-16 (Jet 4). Nothing is replaced.
    std::optional<std::string> text(const char* bytes, size_t length) const;

private:
    PageSource& m_source;
    bool m_jet3;
    std::uint32_t m_count;
    const Format& m_format;
    iconv_t m_codePage = iconv_t(-1);
    bool m_western = false; // Jet 3 texts in code page 1252
    std::unordered_map<std::uint32_t, std::vector<unsigned char>> m_cache;
    std::vector<unsigned char> m_data;
};

// A text as UTF-8; a text that cannot be converted fails the read.
std::string textOf(const Pages& pages, const char* bytes, size_t length, const Where& where);

struct Span
{
    int start = 0;
    int size = 0;
    bool deleted = false;
};

// Row `row` of a data page: it lies between the page's offset table and its end.
std::optional<Span> rowOf(const Pages& pages, const unsigned char* p, std::uint32_t row);

// The bytes of a page row named by a page-row pointer (page << 8 | row).
std::optional<std::string> pointedRow(Pages& pages, std::uint32_t pointer);

} // namespace jet
