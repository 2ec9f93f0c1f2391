/*
 * Builds Jet 3 and Jet 4 database files in memory for tests, page by page, and records the file
 * offset of each definition field, row part and value, so that tests can corrupt exactly one spot.
 * File holds the pages. addTable packs each row with packRow, places it with addRow, writes the
 * usage and free maps, and then fills the definition through writeDefinition. buildFile adds the
 * user tables first and then the catalog on the reserved page 2, whose rows point at each
 * definition page. damage and harm return altered copies of a built file, placeOf names the place
 * a reader should report for each harm, and harmedCopies pairs them for both versions.
 */
#include "tests/support/AccessWriter.h"

#include "platform/text/Money.h"

#include <QDateTime>
#include <QFile>

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <iconv.h>
#include <stdexcept>

namespace AccessWriter {
namespace {

// Column type codes: writeDefinition stores them in descriptors, and they choose how packRow and
// the value encoders lay out each value.
enum : quint8 {
    kBool = 0x01, kInt = 0x03, kLong = 0x04, kMoney = 0x05, kSingle = 0x06, kDouble = 0x07,
    kDate = 0x08, kText = 0x0a, kOle = 0x0b, kMemo = 0x0c, kNumeric = 0x10
};

// A column as the writer sees it. A deleted column keeps its place in packed rows and in the
// counts but gets no descriptor or name. `variable` moves a fixed-size type into the variable
// part.
struct Col
{
    QString name;
    quint8 type;
    bool deleted = false;
    bool variable = false;
};

// Page geometry per version. rowCountOffset is where a data page's 16-bit row count sits; the row
// offset table follows it.
struct Format
{
    bool jet3;
    int pageSize;
    int rowCountOffset;
    int codePage = 932; // of Jet 3 texts
};

// For example, Jet 4 gives 4096-byte pages with the row count at byte 12, and Jet 3 gives 2048
// bytes and byte 8.
Format formatOf(Version v, int codePage = 932)
{
    const bool jet3 = v == Version::Jet3;
    return {jet3, jet3 ? 2048 : 4096, jet3 ? 8 : 12, codePage};
}

// An enum value outside the listed cases falls back to the text code.
quint8 typeCode(Type type)
{
    switch (type) {
    case Type::Text: return kText;
    case Type::Memo: return kMemo;
    case Type::Currency: return kMoney;
    case Type::Long: return kLong;
    case Type::Single: return kSingle;
    case Type::Double: return kDouble;
    case Type::Date: return kDate;
    case Type::YesNo: return kBool;
    case Type::Numeric: return kNumeric;
    }
    return kText;
}

// Byte width in a row's fixed part: 0 for yes/no, whose value is its null-mask bit, 17 for numeric
// (a sign byte and four 32-bit words), and -1 for text, memo and OLE, which only have a variable
// form.
int fixedSize(quint8 type)
{
    switch (type) {
    case kBool: return 0;
    case kInt: return 2;
    case kLong:
    case kSingle: return 4;
    case kMoney:
    case kDouble:
    case kDate: return 8;
    case kNumeric: return 17;
    default: return -1;
    }
}

// Whether a column's value lies in the row's fixed part; a yes/no value is its bit alone.
bool inFixedPart(const Col& c)
{
    return fixedSize(c.type) >= 0 && !c.variable;
}

// Both overwrite in place, little-endian, at a byte offset the caller must already have room for.
void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }
// Byte by byte: read through a pointer, the compiler under the sanitizers takes
// a page for the empty array and warns of a read past its end.
quint16 get16(const QByteArray& b, int at) { return quint16(uchar(b.at(at)) | uchar(b.at(at + 1)) << 8); }
// Appends in little-endian order, growing the array, unlike put16 and put32.
void append16(QByteArray& b, quint16 v)
{
    char s[2];
    qToLittleEndian(v, s);
    b.append(s, 2);
}
void append32(QByteArray& b, quint32 v)
{
    char s[4];
    qToLittleEndian(v, s);
    b.append(s, 4);
}

// Jet 4 values of Latin-1 characters are stored compressed, as Access stores
// them: FF FE, then one byte per character. Names are never compressed.
QByteArray encodeText(const Format& f, const QString& text, bool value = false)
{
    // Jet 4 stores UTF-16LE, two bytes per character.
    if (!f.jet3) {
        QByteArray out;
        // A NUL or any character above U+00FF rules out the one-byte form.
        const bool latin1 =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0 && c.unicode() <= 0xff; });
        // Only values are compressed, and an empty value stays empty rather than becoming a bare
        // marker. For example, value "AB" gives FF FE 41 42, while name "AB" gives 41 00 42 00.
        if (value && latin1 && !text.isEmpty()) {
            out.append("\xff\xfe", 2);
            for (const QChar c : text)
                out.append(char(c.unicode()));
            return out;
        }
        for (const QChar c : text)
            append16(out, c.unicode());
        return out;
    }
    // The bytes 1252 leaves unassigned stand for the C1 controls of their
    // number, as Windows converts them; iconv has no character for them.
    if (f.codePage == 1252) {
        // Splits at the first such character and recurses on each side. For example, "a", U+0081,
        // "b" becomes encode("a"), the byte 0x81, then encode("b").
        static const QList<char16_t> unassigned{0x81, 0x8d, 0x8f, 0x90, 0x9d};
        const qsizetype at = std::find_if(text.begin(), text.end(),
                                          [](QChar c) { return unassigned.contains(c.unicode()); }) - text.begin();
        if (at < text.size())
            return encodeText(f, text.left(at)) + char(text[at].unicode()) + encodeText(f, text.mid(at + 1));
    }
    // Converts UTF-8 to "CP" followed by the number, for example CP1252.
    iconv_t cd = iconv_open(QByteArray("CP" + QByteArray::number(f.codePage)).constData(), "UTF-8");
    QByteArray in = text.toUtf8();
    // Sized at twice the UTF-8 length plus 4, which covers the one or two bytes a code page gives
    // per character.
    QByteArray out(in.size() * 2 + 4, '\0');
    char* src = in.data();
    char* dst = out.data();
    size_t inLeft = size_t(in.size());
    size_t outLeft = size_t(out.size());
    const size_t done = iconv(cd, &src, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    // Any character the code page cannot convert aborts the build.
    if (done == size_t(-1))
        throw std::runtime_error("text that the code page cannot hold");
    // Drops the unused tail, leaving only the converted bytes.
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

// Owns every page of one file. A page's index is its page number, so page n starts at byte n ×
// pageSize of bytes().
class File
{
public:
    File(Version v, int codePage)
        : m_f(formatOf(v, codePage))
    {
        // Pages 0 to 2 exist from the start: 0 is the header, 2 is where buildFile writes the
        // catalog's definition, and page 1 is never written here, so it stays zero.
        m_pages.resize(3);
        for (QByteArray& p : m_pages)
            p = QByteArray(m_f.pageSize, '\0');
        writeHeader();
    }

    int newPage()
    {
        m_pages.append(QByteArray(m_f.pageSize, '\0'));
        return int(m_pages.size()) - 1;
    }

    // A data page owned by `owner` (0 for pages of maps and long values).
    int newDataPage(int owner)
    {
        // Byte 0 = 0x01 marks a data page, and damage searches for it. Bytes 4–7 hold the owner's
        // definition page. Bytes 2–3 hold the free space, for example 4096 − 12 − 2 = 4082 on an
        // empty Jet 4 page.
        const int n = newPage();
        QByteArray& p = m_pages[n];
        p[0] = 0x01;
        p[1] = 0x01;
        put32(p, 4, quint32(owner));
        put16(p, 2, quint16(m_f.pageSize - m_f.rowCountOffset - 2));
        return n;
    }

    // Adds a row to a data page; -1 when it has no room left.
    int addRow(int page, const QByteArray& row)
    {
        // Rows fill the page from its end downward, while the offset table grows upward after the
        // count, so the last offset entry gives the lowest row start so far.
        QByteArray& p = m_pages[page];
        const int rco = m_f.rowCountOffset;
        const int rows = get16(p, rco);
        const int end = rows == 0 ? m_f.pageSize : get16(p, rco + 2 * rows);
        const int start = end - int(row.size());
        // The new offset entry must still fit below the row, and the count is capped at 255. For
        // example, a 100-byte row on an empty Jet 4 page starts at 3996, its offset goes at byte
        // 14, and the free space becomes 3996 − 16 = 3980.
        if (start < rco + 2 + 2 * (rows + 1) || rows >= 255)
            return -1;
        std::memcpy(p.data() + start, row.constData(), size_t(row.size()));
        put16(p, rco + 2 + 2 * rows, quint16(start));
        put16(p, rco, quint16(rows + 1));
        put16(p, 2, quint16(start - (rco + 2 + 2 * (rows + 1))));
        // Returns the slot index, so the first row on a page is 0; longValue and varValue rely on
        // that.
        return rows;
    }

    // Puts a long value on a chain of pages; returns the first page-row pointer.
    // The most bytes of a long value one page of a chain holds.
    int chainPart() const { return m_f.pageSize - m_f.rowCountOffset - 2 - 2 - 4 - 16; }

    // All chain pages are made first so that each row can point to the next. The rows are then
    // filled from the last page back. A pointer is the page number shifted left by 8, with the row
    // number in the low byte, always 0 here.
    quint32 longValue(const QByteArray& bytes)
    {
        const int chunk = chainPart();
        QList<int> pages;
        for (qsizetype at = 0; at < bytes.size(); at += chunk)
            pages.append(newDataPage(0));
        m_longValuePages += pages;
        for (int i = int(pages.size()) - 1; i >= 0; --i) {
            QByteArray row;
            // The last page's pointer is 0. For example, 5000 bytes on Jet 4 take two pages
            // holding 4060 and 940 bytes, and the first page points to the second.
            append32(row, i + 1 < pages.size() ? quint32(pages[i + 1]) << 8 : 0);
            row.append(bytes.mid(qsizetype(i) * chunk, chunk));
            if (addRow(pages[i], row) != 0)
                throw std::runtime_error("long value row");
        }
        return quint32(pages.first()) << 8;
    }

    // Starts zero-filled at the type's fixed width, so a yes/no value yields no bytes at all.
    QByteArray fixedValue(quint8 type, const QVariant& v)
    {
        QByteArray out(fixedSize(type), '\0');
        switch (type) {
        case kInt: put16(out, 0, quint16(v.toInt())); break;
        case kLong: put32(out, 0, quint32(v.toInt())); break;
        case kSingle: {
            const float f = v.toFloat();
            std::memcpy(out.data(), &f, 4);
            break;
        }
        case kMoney: {
            const auto money = Money::parse(v.toString());
            if (!money)
                throw std::runtime_error("currency text");
            qToLittleEndian(qint64(money->raw()), out.data());
            break;
        }
        case kDouble: {
            const double d = v.toDouble();
            std::memcpy(out.data(), &d, 8);
            break;
        }
        case kNumeric: {
            // A sign byte, then the scaled whole number in 32-bit words, the highest first.
            const auto money = Money::parse(v.toString());
            if (!money)
                throw std::runtime_error("numeric text");
            // Numeric stores raw() divided by 100, truncated toward zero, which matches the scale
            // 2 that writeDefinition declares. Bytes 1–8 stay zero, bytes 9–12 take the high 32
            // bits of the magnitude, and bytes 13–16 the low 32 bits.
            const qint64 scaled = money->raw() / 100;
            const quint64 magnitude = quint64(scaled < 0 ? -scaled : scaled);
            out[0] = char(scaled < 0 ? 0x80 : 0x00);
            put32(out, 9, quint32(magnitude >> 32));
            put32(out, 13, quint32(magnitude));
            break;
        }
        case kDate: {
            // A plain QDate is taken as midnight.
            const QDateTime t = v.metaType().id() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0))
                                                                      : v.toDateTime();
            // The value is days since 1899-12-30 plus the elapsed fraction of the day. For
            // example, 2000-01-01 12:00 gives 36526.5.
            const qint64 days = QDate(1899, 12, 30).daysTo(t.date());
            const double d = double(days) + t.time().msecsSinceStartOfDay() / 86400000.0;
            std::memcpy(out.data(), &d, 8);
            break;
        }
        }
        return out;
    }

    // Builds the variable-part bytes of one value. Fixed types flagged variable keep their fixed
    // encoding, and text is stored bare with no length header.
    QByteArray varValue(quint8 type, const QVariant& v)
    {
        if (fixedSize(type) > 0)
            return fixedValue(type, v);
        if (type == kText)
            return encodeText(m_f, v.toString(), true);
        // Memo and OLE get a 12-byte header: a 32-bit length whose top bits say where the bytes
        // are, a 32-bit page-row pointer, and 4 zero bytes.
        const QByteArray bytes = type == kOle ? v.toByteArray() : encodeText(m_f, v.toString(), true);
        QByteArray out;
        const int inlineLimit = m_f.jet3 ? 100 : 1000;
        // The most bytes one row on a fresh page can hold with this margin: 4064 on Jet 4.
        const int pageLimit = m_f.pageSize - m_f.rowCountOffset - 2 - 2 - 16;
        if (bytes.size() <= inlineLimit) {
            // Flag 0x80000000 means the bytes follow the header inline; at most 100 on Jet 3 and
            // 1000 on Jet 4.
            append32(out, quint32(bytes.size()) | 0x80000000u);
            append32(out, 0);
            append32(out, 0);
            out.append(bytes);
        } else if (bytes.size() <= pageLimit) {
            const int page = newDataPage(0);
            m_longValuePages.append(page);
            if (addRow(page, bytes) != 0)
                throw std::runtime_error("long value row");
            // Flag 0x40000000 means one row on a page of its own, always row 0.
            append32(out, quint32(bytes.size()) | 0x40000000u);
            append32(out, quint32(page) << 8);
            append32(out, 0);
        } else {
            // No flag means a chain of pages built by longValue.
            append32(out, quint32(bytes.size()));
            append32(out, longValue(bytes));
            append32(out, 0);
        }
        return out;
    }

    // Packs a row of its first `n` columns, deleted ones included; `at`
    // receives where its parts lie, counted from the row's start. A table
    // with variable columns gives every row its table of offsets.
    QByteArray packRow(const QList<Col>& cols, int n, int gap, const QVariantList& values, RowAt& at)
    {
        // The column count in a row takes 1 byte on Jet 3 and 2 on Jet 4.
        const int countSize = m_f.jet3 ? 1 : 2;
        // This is decided over every column, not just the first `n`, so a row that holds fewer
        // columns still gets the offset table when any later column is variable.
        const bool varTable = std::any_of(cols.begin(), cols.end(), [](const Col& c) { return !inFixedPart(c); });
        at.values.fill(ValueAt{}, n);
        QByteArray fixed;
        QList<QByteArray> vars;
        QList<int> varColumn;
        QByteArray mask((n + 7) / 8, '\0');
        for (int i = 0; i < n; ++i) {
            const quint8 t = cols[i].type;
            const QVariant v = i < values.size() ? values[i] : QVariant();
            // Yes/no columns put their value itself in the mask bit. Every other column's bit says
            // whether the value is present.
            const bool present = t == kBool ? v.toBool() : v.isValid() && !v.isNull();
            if (present)
                mask[i / 8] = char(mask[i / 8] | (1 << (i % 8)));
            if (t == kBool)
                continue;
            if (inFixedPart(cols[i])) {
                if (present)
                    at.values[i] = {countSize + fixed.size(), fixedSize(t)};
                // An absent fixed value still takes zeroed bytes, so later fixed columns keep the
                // offsets their descriptors declare.
                fixed.append(present ? fixedValue(t, v) : QByteArray(fixedSize(t), '\0'));
            } else {
                // An absent variable value takes no bytes, so its offset equals the next one.
                vars.append(present ? varValue(t, v) : QByteArray());
                varColumn.append(present ? i : -1);
            }
        }
        QByteArray row;
        if (m_f.jet3)
            row.append(char(n));
        else
            append16(row, quint16(n));
        row.append(fixed);
        QList<int> offsets;
        for (qsizetype k = 0; k < vars.size(); ++k) {
            offsets.append(int(row.size()));
            if (varColumn[k] >= 0) {
                at.values[varColumn[k]] = {row.size(), vars[k].size()};
                const quint8 t = cols[varColumn[k]].type;
                // When neither flag bit is set in the header's top byte, the value is chained.
                // lastPart is how many bytes sit on the last chain page; for example, Jet 4 length
                // 5000 gives (4999 mod 4060) + 1 = 940.
                if ((t == kMemo || t == kOle) && (uchar(vars[k].at(3)) & 0xc0) == 0) {
                    const qsizetype length = get16(vars[k], 0) | qsizetype(get16(vars[k], 2)) << 16;
                    at.values[varColumn[k]].lastPart = (length - 1) % chainPart() + 1;
                }
            }
            row.append(vars[k]);
        }
        // eod is where the variable data ends; it is written first in the trailer.
        const int eod = int(row.size());
        // Trailer order: `gap` zero bytes, eod, the variable offsets from the last column back to
        // the first, the variable count, and then the null mask at the very end. boundaries
        // records each offset entry except the first column's.
        if (varTable) {
            row.append(QByteArray(gap, '\0'));
            if (m_f.jet3) {
                row.append(char(eod));
                for (qsizetype i = offsets.size() - 1; i >= 0; --i) {
                    if (i > 0)
                        at.boundaries.append(row.size());
                    row.append(char(offsets[i]));
                }
                at.varCount = row.size();
                row.append(char(vars.size()));
            } else {
                append16(row, quint16(eod));
                for (qsizetype i = offsets.size() - 1; i >= 0; --i) {
                    if (i > 0)
                        at.boundaries.append(row.size());
                    append16(row, quint16(offsets[i]));
                }
                at.varCount = row.size();
                append16(row, quint16(vars.size()));
            }
        }
        at.mask = row.size();
        row.append(mask);
        // Jet 3 stores offsets in single bytes, so a row must stay below 256 bytes. For example, a
        // Jet 4 row with one long and the value "AB" is 2 + 4 + 4 bytes of data, then 2 + 2 + 2 +
        // 1 of trailer: 17 bytes with no gap.
        if (m_f.jet3 && row.size() > 255)
            throw std::runtime_error("a Jet 3 row needs no jump table below 256 bytes");
        return row;
    }

    // Writes the table definition, its maps and its rows; returns the definition
    // page. `at` receives where its parts lie in the file.
    int addTable(const QList<Col>& cols, const QList<QVariantList>& rows, TableAt& at, int definitionPage = -1,
                 const QList<int>& held = {}, int gap = 0)
    {
        // The catalog passes page 2; user tables get a fresh page.
        const int tdef = definitionPage >= 0 ? definitionPage : newPage();
        const int maps = newDataPage(0);
        // Data pages are owned by the definition page, which is the link damage follows to find
        // them.
        QList<int> dataPages{newDataPage(tdef)};
        for (qsizetype i = 0; i < rows.size(); ++i) {
            RowAt rowAt;
            const QByteArray row = packRow(cols, held.value(i, int(cols.size())), gap, rows[i], rowAt);
            int slot = addRow(dataPages.last(), row);
            // A row that does not fit goes on a new page; if it still does not fit there, the
            // build fails.
            if (slot < 0) {
                dataPages.append(newDataPage(tdef));
                slot = addRow(dataPages.last(), row);
                if (slot < 0)
                    throw std::runtime_error("row larger than a page");
            }
            // Converts the row-relative positions from packRow into file offsets, using the start
            // read back from the row's offset entry. The column count is the row's first field, so
            // it sits at the start.
            const qsizetype page = qsizetype(dataPages.last()) * m_f.pageSize;
            rowAt.slot = page + m_f.rowCountOffset + 2 + 2 * slot;
            const qsizetype start = page + get16(m_pages[dataPages.last()], int(rowAt.slot - page));
            rowAt.columnCount = start;
            rowAt.mask += start;
            if (rowAt.varCount >= 0)
                rowAt.varCount += start;
            for (ValueAt& v : rowAt.values)
                if (v.at >= 0)
                    v.at += start;
            for (qsizetype& b : rowAt.boundaries)
                b += start;
            at.rows.append(rowAt);
        }
        // The usage map covers the pages from the first data page on; long
        // values may lie between data pages and are left out of it.
        QByteArray usage(1, '\0');
        // The usage map row is a type byte 0, the first data page, and then one bit per page from
        // that page on. For example, data pages 5 and 7 give start 5 and a bitmap byte of 0x05.
        append32(usage, quint32(dataPages.first()));
        usage.append(QByteArray((dataPages.last() - dataPages.first()) / 8 + 1, '\0'));
        for (int p : dataPages) {
            const int bit = p - dataPages.first();
            usage[5 + bit / 8] = char(usage[5 + bit / 8] | (1 << (bit % 8)));
        }
        QByteArray freeMap(1, '\0');
        append32(freeMap, 0);
        // On a fresh maps page these become rows 0 and 1, which matches the pointers handed to
        // writeDefinition.
        addRow(maps, usage);
        addRow(maps, freeMap);
        writeDefinition(tdef, cols, int(rows.size()), quint32(maps) << 8, (quint32(maps) << 8) | 1, at);
        return tdef;
    }

    void writeDefinition(int page, const QList<Col>& cols, int rowCount, quint32 usage, quint32 freeMap, TableAt& where)
    {
        QByteArray& p = m_pages[page];
        const qsizetype base = qsizetype(page) * m_f.pageSize;
        // Byte 0 = 0x02 marks a definition page, and damage counts these.
        p[0] = 0x02;
        p[1] = 0x01;
        const bool j3 = m_f.jet3;
        // As Access keeps them: the most columns a row holds and the variable
        // count keep deleted columns, the column count only the live ones.
        const int numCols = int(cols.size());
        const int live = int(std::count_if(cols.begin(), cols.end(), [](const Col& c) { return !c.deleted; }));
        int numVar = 0;
        for (const Col& c : cols)
            numVar += !inFixedPart(c);
        where.definitionPage = page;
        where.rowCount = base + (j3 ? 12 : 16);
        where.maxColumns = base + (j3 ? 21 : 41);
        where.varColumns = base + (j3 ? 23 : 43);
        where.columnCount = base + (j3 ? 25 : 45);
        put32(p, j3 ? 12 : 16, quint32(rowCount));
        // The fixed 0x4e byte and every offset below differ between Jet 3 and Jet 4.
        p[j3 ? 20 : 40] = 0x4e;
        put16(p, j3 ? 21 : 41, quint16(numCols));
        put16(p, j3 ? 23 : 43, quint16(numVar));
        put16(p, j3 ? 25 : 45, quint16(live));
        put32(p, j3 ? 35 : 55, usage);
        put32(p, j3 ? 39 : 59, freeMap);
        int at = j3 ? 43 : 63;
        const int entry = j3 ? 18 : 25;
        int fixedOffset = 0;
        int varIndex = 0;
        for (int i = 0; i < numCols; ++i) {
            const quint8 t = cols[i].type;
            const bool fixedPart = inFixedPart(cols[i]);
            const int size = fixedSize(t);
            // A deleted column gets no descriptor, but it still advances the variable number and
            // the fixed offset, because packRow writes its bytes. Live columns therefore point
            // past them, and the skipped slots are recorded for the DeletedVarSlot and
            // DeletedFixedSlot harms.
            if (cols[i].deleted) {
                if (fixedPart)
                    where.deletedFixedOffsets.append(fixedOffset);
                else
                    where.deletedVarNumbers.append(varIndex);
                varIndex += !fixedPart;
                fixedOffset += fixedPart ? std::max(size, 0) : 0;
                continue;
            }
            where.columns.append({base + at, base + at + (j3 ? 1 : 5), base + at + (j3 ? 3 : 7),
                                  base + at + (j3 ? 13 : 15), base + at + (j3 ? 14 : 21)});
            p[at] = char(t);
            // Both column-number fields take the index among all columns, deleted ones included.
            put16(p, at + (j3 ? 1 : 5), quint16(i));
            put16(p, at + (j3 ? 5 : 9), quint16(i));
            if (t == kNumeric) {
                p[at + (j3 ? 9 : 11)] = 18; // precision
                p[at + (j3 ? 10 : 12)] = 2; // scale
            }
            if (!fixedPart) {
                put16(p, at + (j3 ? 3 : 7), quint16(varIndex++));
                p[at + (j3 ? 13 : 15)] = 0x02;
                // Text declares 255 bytes on Jet 3 and 510 on Jet 4, that is, 255 UTF-16
                // characters.
                put16(p, at + (j3 ? 16 : 23), quint16(t == kText ? (j3 ? 255 : 510) : std::max(size, 0)));
            } else {
                p[at + (j3 ? 13 : 15)] = 0x03;
                put16(p, at + (j3 ? 14 : 21), quint16(fixedOffset));
                put16(p, at + (j3 ? 16 : 23), quint16(size > 0 ? size : 0));
                fixedOffset += size;
            }
            at += entry;
        }
        where.names.at = base + at;
        // Names follow the descriptors in the same order, each prefixed with its byte length (1
        // byte on Jet 3, 2 on Jet 4) and never compressed.
        for (const Col& c : cols) {
            if (c.deleted)
                continue;
            const QByteArray name = encodeText(m_f, c.name);
            if (j3) {
                p[at++] = char(name.size());
            } else {
                put16(p, at, quint16(name.size()));
                at += 2;
            }
            std::memcpy(p.data() + at, name.constData(), size_t(name.size()));
            at += int(name.size());
        }
        if (at > m_f.pageSize)
            throw std::runtime_error("table definition larger than a page");
        where.names.size = base + at - where.names.at;
        // Bytes 8–11 hold how much of the page the definition uses.
        put32(p, 8, quint32(at));
    }

    const QList<int>& longValuePages() const { return m_longValuePages; }

    QByteArray bytes() const
    {
        QByteArray out;
        for (const QByteArray& p : m_pages)
            out.append(p);
        return out;
    }

private:
    void writeHeader()
    {
        QByteArray& p = m_pages[0];
        p[1] = 0x01;
        // Byte 0x14 is the version flag, and harm reads it back to tell Jet 3 from Jet 4.
        std::memcpy(p.data() + 4, "Standard Jet DB", 15);
        p[0x14] = m_f.jet3 ? 0 : 1;
        const int length = m_f.jet3 ? 126 : 128;
        QByteArray block(length, '\0');
        // Both values sit at header offsets counted from 0x18, where the block begins. The whole
        // block is then passed through rc4 before being copied in.
        put16(block, (m_f.jet3 ? 0x3a : 0x6e) - 0x18, 0x0411);
        put16(block, 0x3c - 0x18, quint16(m_f.codePage));
        rc4(block);
        std::memcpy(p.data() + 0x18, block.constData(), size_t(length));
    }

    // Standard RC4: a key schedule with a fixed 4-byte key, then a keystream XORed over the data.
    // Running it twice restores the input.
    static void rc4(QByteArray& data)
    {
        const quint8 key[4] = {0xc7, 0xda, 0x39, 0x6b};
        quint8 s[256];
        for (int i = 0; i < 256; ++i)
            s[i] = quint8(i);
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + s[i] + key[i % 4]) & 0xff;
            std::swap(s[i], s[j]);
        }
        for (int n = 0, i = 0, j = 0; n < data.size(); ++n) {
            i = (i + 1) & 0xff;
            j = (j + s[i]) & 0xff;
            std::swap(s[i], s[j]);
            data[n] = char(quint8(data[n]) ^ s[(s[i] + s[j]) & 0xff]);
        }
    }

    Format m_f;
    QList<QByteArray> m_pages;
    QList<int> m_longValuePages;
};

} // namespace

namespace {

// Builds the file and notes where its parts lie.
QByteArray buildFile(Version version, const QList<Table>& tables, Layout& at, int codePage = 932)
{
    // User tables come first, so their definitions are found from page 3 on in table order, and
    // each records its definition page for the catalog row.
    File file(version, codePage);
    QList<QVariantList> catalog;
    for (const Table& t : tables) {
        QList<Col> cols;
        for (const Column& c : t.columns)
            cols.append({c.name, typeCode(c.type), c.deleted, c.variable});
        at.tables.append(TableAt{});
        const int page = file.addTable(cols, t.rows, at.tables.last(), -1, t.held, t.gap);
        // Catalog row values follow catalogColumns: Id is the definition page, Name is the table's
        // name, and LvProp is null.
        catalog.append({page, 0x0f000000, 1, 0, t.name, QVariant()});
    }
    const QList<Col> catalogColumns{{QStringLiteral("Id"), kLong},   {QStringLiteral("ParentId"), kLong},
                                    {QStringLiteral("Type"), kInt},  {QStringLiteral("Flags"), kLong},
                                    {QStringLiteral("Name"), kText}, {QStringLiteral("LvProp"), kOle}};
    // Written last onto the reserved page 2, so its rows hold every table's definition page.
    file.addTable(catalogColumns, catalog, at.catalog, 2);
    at.longValuePages = file.longValuePages();
    return file.bytes();
}

} // namespace

QByteArray build(Version version, const QList<Table>& tables, int codePage)
{
    // Builds with the given code page and discards the offsets.
    Layout unused;
    return buildFile(version, tables, unused, codePage);
}

Layout layout(Version version, const QList<Table>& tables)
{
    // Always builds with the default code page 932, so these offsets match a file built with that
    // code page. On Jet 3, other code pages can change text lengths.
    Layout at;
    buildFile(version, tables, at);
    return at;
}

bool write(const QString& path, Version version, const QList<Table>& tables, int codePage)
{
    QFile out(path);
    // This overload accepts any non-negative write count; the one below requires every byte to be
    // written.
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(build(version, tables, codePage)) >= 0
        && out.flush();
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size() && out.flush();
}

// Labels with their damage kinds, for tests that loop over every kind.
QList<std::pair<const char*, Damage>> damages()
{
    return {{"data page zeroed", Damage::PageZeroed},
            {"row count lowered", Damage::RowCountLowered},
            {"row count zero", Damage::RowCountZero},
            {"cut at the data page", Damage::CutAtPage},
            {"cut inside the data page", Damage::CutInsidePage},
            {"page of another kind", Damage::OtherKind},
            {"page of another table", Damage::OtherOwner}};
}

// Adds `by` to the 32-bit little-endian word at value.at, wrapping modulo 2^32. On a memo or OLE
// header, the flag bits in that word are part of the sum.
QByteArray lengthChanged(const QByteArray& file, const ValueAt& value, qsizetype by)
{
    QByteArray out = file;
    const quint32 length = qFromLittleEndian<quint32>(out.constData() + value.at);
    qToLittleEndian(quint32(qsizetype(length) + by), out.data() + value.at);
    return out;
}

QByteArray damage(const QByteArray& file, Version version, Damage kind, int table)
{
    const Format format = formatOf(version);
    const int size = format.pageSize;
    const int rowCount = format.rowCountOffset;
    const int pages = int(file.size() / size);
    // Pointer to the start of the given page in the input file.
    auto at = [&](int page) { return file.constData() + qsizetype(page) * size; };
    // Definitions are written in the order of the tables, after the catalog's on page 2.
    int definition = -1;
    // Finds the table-th definition page after the catalog's.
    for (int p = 3, seen = 0; p < pages && definition < 0; ++p)
        if (at(p)[0] == 0x02 && seen++ == table)
            definition = p;
    int data = -1;
    // Its first data page is the first page of kind 0x01 whose owner field names that definition.
    for (int p = 3; p < pages && data < 0 && definition > 0; ++p)
        if (at(p)[0] == 0x01 && qFromLittleEndian<quint32>(at(p) + 4) == quint32(definition))
            data = p;
    if (data < 0)
        throw std::runtime_error("no data page to damage");
    QByteArray out = file;
    const qsizetype start = qsizetype(data) * size;
    const quint16 rows = get16(file, int(start) + rowCount);
    switch (kind) {
    case Damage::PageZeroed: std::memset(out.data() + start, 0, size_t(size)); break;
    case Damage::RowCountLowered: put16(out, int(start) + rowCount, quint16(rows - 1)); break;
    case Damage::RowCountZero: put16(out, int(start) + rowCount, 0); break;
    case Damage::CutAtPage: out.truncate(start); break;
    // Keeps the first half of the data page and drops everything after it.
    case Damage::CutInsidePage: out.truncate(start + size / 2); break;
    case Damage::OtherKind: out[start] = 0x04; break;
    // Page 2 is the catalog's definition, so the page now claims the catalog as its owner.
    case Damage::OtherOwner: put32(out, int(start) + 4, 2); break;
    }
    return out;
}

QList<std::pair<const char*, Harm>> harms(Version version)
{
    QList<std::pair<const char*, Harm>> out{{"type byte 0xFF", Harm::TypeFF},
                                            {"type byte 0x94", Harm::Type94},
                                            {"no variable columns declared", Harm::NoVarColumns},
                                            {"variable number 256", Harm::VarNumber256},
                                            {"column number 245", Harm::ColumnNumber245},
                                            {"fixed offset onto another column", Harm::FixedOntoOther},
                                            {"row of no columns", Harm::RowColumnsZero},
                                            {"row of no variable values", Harm::RowVarsZero},
                                            {"null-mask bit cleared, bytes kept", Harm::NullWithBytes},
                                            {"row start one byte lower", Harm::RowStartLower},
                                            {"two catalog rows on one definition", Harm::SharedDefinition}};
    // Every version gets the two deleted-slot harms. The text harms differ: code-page bytes on Jet
    // 3, UTF-16 units on Jet 4.
    out += {{"variable number of a deleted column", Harm::DeletedVarSlot},
            {"fixed offset of a deleted column", Harm::DeletedFixedSlot}};
    if (version == Version::Jet3)
        out += {{"lead byte and a blank", Harm::LeadByteBlank},
                {"byte 0xA0", Harm::ByteA0},
                {"byte 0xFD", Harm::ByteFD},
                {"lead byte at the end", Harm::LeadByteAtEnd}};
    else
        out += {{"lone high surrogate", Harm::HighSurrogate}, {"lone low surrogate", Harm::LowSurrogate}};
    return out;
}

QByteArray harm(const QByteArray& file, const Layout& at, Harm kind, const HarmTarget& target)
{
    QByteArray out = file;
    // value() returns a default entry when an index is out of range.
    const TableAt& table = at.tables.value(target.table);
    const ColumnAt& column = table.columns.value(target.text);
    const RowAt& row = table.rows.value(target.row);
    const ValueAt value = row.values.value(target.text);
    // Reads the version from the header flag written by writeHeader.
    const bool jet3 = uchar(file.at(0x14)) == 0;
    const auto putCount = [&](qsizetype where, quint16 v) {
        if (jet3)
            out[where] = char(v);
        else
            put16(out, int(where), v);
    };
    const auto text = [&](qsizetype offset) {
        if (value.at < 0 || value.size < 2)
            throw std::runtime_error("no text to harm");
        // A negative offset counts from the value's end, so -1 is its last byte. At least 2 bytes
        // are required.
        return value.at + (offset < 0 ? value.size + offset : offset);
    };
    switch (kind) {
    case Harm::TypeFF: out[column.type] = char(0xff); break;
    case Harm::Type94: out[column.type] = char(0x94); break;
    case Harm::NoVarColumns: put16(out, int(table.varColumns), 0); break;
    case Harm::VarNumber256: put16(out, int(column.varNumber), 256); break;
    case Harm::ColumnNumber245: put16(out, int(column.number), 245); break;
    case Harm::FixedOntoOther:
        put16(out, int(table.columns.value(target.fixed).fixedOffset),
              get16(file, int(table.columns.value(target.otherFixed).fixedOffset)));
        break;
    case Harm::RowColumnsZero: putCount(row.columnCount, 0); break;
    case Harm::RowVarsZero: putCount(row.varCount, 0); break;
    case Harm::NullWithBytes:
        // Clears the column's null-mask bit while its value bytes stay in the row.
        out[row.mask + target.text / 8] = char(uchar(out[row.mask + target.text / 8]) & ~(1 << (target.text % 8)));
        break;
    // Moves the row's start in its offset entry down by one byte.
    case Harm::RowStartLower: put16(out, int(row.slot), quint16(get16(file, int(row.slot)) - 1)); break;
    case Harm::SharedDefinition: {
        // The catalog's Id is its first column, a long in the fixed part.
        const ValueAt id = at.catalog.rows.value(target.otherTable).values.value(0);
        // Points catalog row otherTable at the target table's definition, so two catalog rows name
        // one definition.
        put32(out, int(id.at), quint32(table.definitionPage));
        break;
    }
    case Harm::LeadByteBlank:
        out[text(0)] = char(0x82);
        out[text(1)] = ' ';
        break;
    case Harm::ByteA0: out[text(0)] = char(0xa0); break;
    case Harm::ByteFD: out[text(0)] = char(0xfd); break;
    case Harm::LeadByteAtEnd: out[text(-1)] = char(0x82); break;
    case Harm::HighSurrogate:
        // Writes the UTF-16LE unit 0xD800 at the value's first two bytes. On compressed Jet 4
        // text, this replaces the FF FE marker.
        out[text(0)] = 0;
        out[text(1)] = char(0xd8);
        break;
    case Harm::LowSurrogate:
        out[text(0)] = 0;
        out[text(1)] = char(0xdc);
        break;
    // Gives the column the variable number that belongs to the first deleted column.
    case Harm::DeletedVarSlot: put16(out, int(column.varNumber), quint16(table.deletedVarNumbers.value(0))); break;
    case Harm::DeletedFixedSlot:
        put16(out, int(table.columns.value(target.fixed).fixedOffset), quint16(table.deletedFixedOffsets.value(0)));
        break;
    }
    return out;
}

// The table, column name and 1-based row a reader should report for each harm. Row 0 marks a fault
// in the definition rather than in a row.
AccessPlace placeOf(Harm kind, const QList<Table>& tables, const HarmTarget& target)
{
    const Table& table = tables.value(target.table);
    const QString text = table.columns.value(target.text).name;
    const qint64 row = target.row + 1;
    switch (kind) {
    case Harm::TypeFF:
    case Harm::Type94:
    case Harm::VarNumber256:
    case Harm::ColumnNumber245:
    case Harm::DeletedVarSlot: return {table.name, text, 0};
    case Harm::NoVarColumns: return {table.name, {}, 0};
    case Harm::DeletedFixedSlot:
    case Harm::FixedOntoOther: return {table.name, table.columns.value(target.fixed).name, 0};
    case Harm::RowColumnsZero:
    case Harm::RowStartLower: return {table.name, {}, row};
    case Harm::RowVarsZero:
        // The first text or memo column; an empty place when the table has none.
        for (const Column& c : table.columns)
            if (c.type == Type::Text || c.type == Type::Memo)
                return {table.name, c.name, row};
        return {};
    case Harm::SharedDefinition:
        // Names the catalog's Name column, at the later of the two catalog rows, counted from 1.
        return {QStringLiteral("MSysObjects"), QStringLiteral("Name"), std::max(target.table, target.otherTable) + 1};
    case Harm::NullWithBytes:
    case Harm::LeadByteBlank:
    case Harm::ByteA0:
    case Harm::ByteFD:
    case Harm::LeadByteAtEnd:
    case Harm::HighSurrogate:
    case Harm::LowSurrogate: return {table.name, text, row};
    }
    return {};
}

QList<Harmed> harmedCopies(const QList<Table>& tables, const HarmTarget& target)
{
    // The target table as it is after losing two columns added last.
    QList<Table> lost = tables;
    Table& t = lost[target.table];
    t.columns += {{QStringLiteral("旧名称"), Type::Text, true}, {QStringLiteral("旧単価"), Type::Currency, true}};
    for (QVariantList& row : t.rows) {
        // Each row is first cut or padded to the declared columns, so the two added values land in
        // the deleted columns.
        row.resize(tables[target.table].columns.size());
        row += {QStringLiteral("旧"), QStringLiteral("9.5")};
    }
    QList<Harmed> out;
    for (const Version v : {Version::Jet3, Version::Jet4}) {
        for (const auto& [name, kind] : harms(v)) {
            const bool deleted = kind == Harm::DeletedVarSlot || kind == Harm::DeletedFixedSlot;
            const QList<Table>& built = deleted ? lost : tables;
            // Each harm is applied to a fresh build, with the layout from an identical build, for
            // both versions.
            out.append({QByteArray(v == Version::Jet3 ? "Jet 3: " : "Jet 4: ") + name, kind,
                        harm(build(v, built), layout(v, built), kind, target), placeOf(kind, built, target)});
        }
    }
    return out;
}

}
