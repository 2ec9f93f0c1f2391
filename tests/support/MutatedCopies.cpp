/*
 * Builds each table set as a Jet 3 and a Jet 4 file and maps every byte of each to what changing
 * it may change. It then damages copies at random and checks each read against the intact file.
 * rolesOf turns the writer's layout into a role per byte, plus lists of structural bytes that run
 * draws change positions from. roleOf refines a null-mask byte by which of its bits changed. Each
 * change lifts only the checks its role allows to differ; every other check must still hold
 * exactly.
 */
#include "tests/support/MutatedCopies.h"

#include <QHash>
#include <QRandomGenerator>
#include <QStringList>

namespace MutatedCopies {
namespace {

using namespace AccessWriter;

// What a changed byte of a file may change in a read that succeeds.
enum class Role : char { Structure, Value, Name, Type, Mask };

// The bytes of a built file by what they hold, and the bytes that tell how
// the file is built: the definitions, the catalog's rows and the rows' headers.
struct FileRoles
{
    // Every byte starts as Structure, and later marks overwrite earlier ones, so a byte marked
    // twice keeps its last role.
    QByteArray role; // a Role per byte
    QHash<qsizetype, quint8> valueBits; // per null-mask byte: the bits of fixed columns
    QList<qsizetype> definitions;
    QList<qsizetype> catalog;
    QList<qsizetype> rowHeaders;
};

// The offsets come from layout() for the same version and tables that build() writes, so the marks
// assume `size` is that built file's length.
FileRoles rolesOf(Version version, const QList<Table>& tables, qsizetype size)
{
    const Layout at = layout(version, tables);
    const bool jet3 = version == Version::Jet3;
    // count is the byte width used for a row's column count, boundaries and variable fields: 1
    // with 2048-byte Jet 3 pages, 2 with 4096-byte Jet 4 pages.
    const int page = jet3 ? 2048 : 4096;
    const int count = jet3 ? 1 : 2;
    FileRoles r;
    r.role = QByteArray(size, char(Role::Structure));
    const auto mark = [&](qsizetype from, qsizetype length, Role role) {
        for (qsizetype i = from; i < from + length; ++i)
            r.role[i] = char(role);
    };
    const auto range = [](QList<qsizetype>& list, qsizetype from, qsizetype length) {
        for (qsizetype i = from; i < from + length; ++i)
            list.append(i);
    };
    // Each long-value page is value bytes throughout; its first byte is the page number times the
    // page size.
    for (const int p : at.longValuePages)
        mark(qsizetype(p) * page, page, Role::Value);
    // A definition spans from the first byte of its page through the last byte of the table's
    // names.
    const auto definition = [&](const TableAt& t, QList<qsizetype>& list) {
        const qsizetype start = qsizetype(t.definitionPage) * page;
        range(list, start, t.names.at + t.names.size - start);
    };
    definition(at.catalog, r.definitions);
    for (qsizetype ti = 0; ti < at.tables.size(); ++ti) {
        const TableAt& t = at.tables[ti];
        definition(t, r.definitions);
        mark(t.names.at, t.names.size, Role::Name);
        for (const ColumnAt& c : t.columns)
            mark(c.type, 1, Role::Type);
        // Bit c is set for each column that is neither Text, Memo nor YesNo. For twelveCustomers
        // only column 2 (Currency) qualifies, giving fixedBits 0x04 and variable 2.
        quint8 fixedBits = 0;
        int variable = 0;
        for (qsizetype c = 0; c < tables[ti].columns.size(); ++c) {
            const Type type = tables[ti].columns[c].type;
            if (type == Type::Text || type == Type::Memo)
                ++variable;
            else if (type != Type::YesNo)
                fixedBits |= quint8(1 << c);
        }
        for (const RowAt& row : t.rows) {
            for (const ValueAt& v : row.values)
                if (v.at >= 0)
                    mark(v.at, v.size, Role::Value);
            for (const qsizetype b : row.boundaries)
                mark(b, count, Role::Value);
            mark(row.mask, 1, Role::Mask);
            r.valueBits.insert(row.mask, fixedBits);
            range(r.rowHeaders, row.slot, 2);
            range(r.rowHeaders, row.columnCount, count);
            // With Jet 4 (count 2) and two variable columns, this covers 8 bytes, from varCount −
            // 6 through varCount + 1.
            range(r.rowHeaders, row.varCount - variable * count - count, (variable + 2) * count);
            range(r.rowHeaders, row.mask, 1);
        }
    }
    // Catalog rows add their 2-byte slot and every byte from the column count through the null
    // mask.
    for (const RowAt& row : at.catalog.rows) {
        range(r.catalog, row.slot, 2);
        range(r.catalog, row.columnCount, row.mask + 1 - row.columnCount);
    }
    return r;
}

// What changing `from` to `to` at `at` may change: a fixed value's Null is
// its bit in the null mask alone.
Role roleOf(const FileRoles& roles, qsizetype at, char from, char to)
{
    const Role role = Role(roles.role.at(at));
    if (role != Role::Mask)
        return role;
    // With valueBits 0x04, changing 0x05 to 0x01 flips bit 2 and gives Value; changing 0x05 to
    // 0x04 flips only bit 0 and gives Structure.
    return (quint8(from ^ to) & roles.valueBits.value(at)) != 0 ? Role::Value : Role::Structure;
}


} // namespace

// Row 0's memo is 700 hiragana characters and is the only long value. Postal codes end in i % 10,
// and prices read i.5.
Table twelveCustomers()
{
    Table t{QStringLiteral("顧客マスタ"),
            {{QStringLiteral("名称"), Type::Text},
             {QStringLiteral("郵便番号"), Type::Text},
             {QStringLiteral("単価"), Type::Currency},
             {QStringLiteral("備考"), Type::Memo}},
            {}};
    for (int i = 0; i < 12; ++i)
        t.rows.append({QStringLiteral("顧客%1").arg(i), QStringLiteral("100000%1").arg(i % 10),
                       QStringLiteral("%1.5").arg(i), i == 0 ? QString(700, QChar(0x3042)) : QStringLiteral("備考")});
    return t;
}

// Returns at the first wrong read with fault set; failed and exact count only the copies read up
// to that point.
Outcome run(const QList<Table>& tables, int copies, const Read& read)
{
    Outcome out;
    const Version versions[] = {Version::Jet3, Version::Jet4};
    QByteArray originals[2];
    FileRoles roles[2];
    AccessTable intact[2];
    QList<int> used[2];
    for (int v = 0; v < 2; ++v) {
        originals[v] = build(versions[v], tables);
        roles[v] = rolesOf(versions[v], tables, originals[v].size());
        const AccessReadResult r = read(originals[v]);
        // An intact file that fails to read ends the run before any copy, since there would be
        // nothing to compare against.
        if (!r.ok()) {
            out.fault = QStringLiteral("the intact Jet %1 file: %2").arg(v ? 4 : 3).arg(r.detail);
            return out;
        }
        intact[v] = r.table;
        // Most of a file is free space: some changes hit bytes the file uses.
        for (int i = 0; i < originals[v].size(); ++i)
            if (originals[v][i] != 0)
                used[v].append(i);
    }
    // A fixed seed draws the same copies on every run, so a fault's label can be reproduced.
    QRandomGenerator random(2511);
    for (int copy = 0; copy < copies; ++copy) {
        const int v = copy % 2;
        const FileRoles& role = roles[v];
        QByteArray mutated = originals[v];
        bool valuesMayDiffer = false;
        bool namesMayDiffer = false;
        bool typesMayDiffer = false;
        QStringList changes;
        // Mostly one or two changes, which a read may survive; now and then many.
        for (int i = 0, n = 1 + random.bounded(copy % 3 == 0 ? 8 : 2); i < n; ++i) {
            qsizetype at = 0;
            // Each of the five sources has an even chance: definitions, catalog, row headers,
            // nonzero bytes, or any byte.
            switch (random.bounded(5)) {
            case 0: at = role.definitions[random.bounded(role.definitions.size())]; break;
            case 1: at = role.catalog[random.bounded(role.catalog.size())]; break;
            case 2: at = role.rowHeaders[random.bounded(role.rowHeaders.size())]; break;
            case 3: at = used[v][random.bounded(used[v].size())]; break;
            default: at = random.bounded(mutated.size());
            }
            // XOR with a value from 1 to 255 always changes the byte.
            const char to = char(mutated[at] ^ char(1 + random.bounded(255)));
            // The role compares with the original byte, so a second change to the same byte is
            // judged from the intact value.
            switch (roleOf(role, at, originals[v][at], to)) {
            case Role::Value: valuesMayDiffer = true; break;
            case Role::Name: namesMayDiffer = true; break;
            // A changed type can also change how the values read.
            case Role::Type: typesMayDiffer = valuesMayDiffer = true; break;
            case Role::Structure:
            case Role::Mask: break;
            }
            // Each change is recorded as offset:old>new, with both bytes in hex.
            changes << QStringLiteral("%1:%2>%3").arg(at).arg(uchar(mutated[at]), 2, 16).arg(uchar(to), 2, 16);
            mutated[at] = to;
        }
        // One copy in eight is also cut to a random length below its size, which can leave it
        // empty.
        if (random.bounded(8) == 0) {
            mutated.truncate(random.bounded(mutated.size()));
            changes << QStringLiteral("cut at %1").arg(mutated.size());
        }
        const AccessReadResult r = read(mutated);
        const QString label =
            QStringLiteral("Jet %1 copy %2 (%3): %4").arg(v ? 4 : 3).arg(copy).arg(changes.join(u' '), r.detail);
        const auto wrong = [&](const QString& what) {
            out.fault = label + QStringLiteral(": ") + what;
            return out;
        };
        // A failed read is counted, but it must not be Stopped, and it must give a cause and
        // return no rows.
        if (!r.ok()) {
            ++out.failed;
            if (r.failure == AccessReadFailure::Stopped)
                return wrong(QStringLiteral("the reader stopped"));
            if (r.detail.isEmpty() || !r.table.rows.isEmpty())
                return wrong(QStringLiteral("a failure without its cause, or with rows"));
            continue;
        }
        // Even when values may differ, a read that succeeds must keep the intact numbers of
        // columns and rows.
        if (r.table.columns.size() != intact[v].columns.size() || r.table.rows.size() != intact[v].rows.size())
            return wrong(QStringLiteral("another number of columns or rows"));
        for (qsizetype c = 0; c < r.table.columns.size(); ++c) {
            if (!namesMayDiffer && r.table.columns[c].name != intact[v].columns[c].name)
                return wrong(QStringLiteral("another name"));
            if (!typesMayDiffer && r.table.columns[c].type != intact[v].columns[c].type)
                return wrong(QStringLiteral("another type"));
        }
        // exact is counted before the comparison, so it also includes a copy that then fails it.
        if (!valuesMayDiffer) {
            ++out.exact;
            if (r.table.rows != intact[v].rows)
                return wrong(QStringLiteral("other values"));
        }
    }
    return out;
}

} // namespace MutatedCopies
