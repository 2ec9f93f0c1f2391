#include "platform/widgets/WorkTableModel.h"

#include "platform/db/LockWait.h"
#include "platform/db/PrefixRanges.h"

#include <QSet>
#include <QtDebug>

#include <algorithm>
#include <vector>

namespace {

// Up to this many rows starting with a text are marked and found in one pass
// over the order; more such rows lie close together, and the rows after the
// start are looked at first.
constexpr int kMarkedRowsAtMost = 20000;
constexpr int kRowsLookedAt = 4096;

// The row ids one search marks: a bit for each id while the ids are few
// enough, as a table's ids mostly are, else a set.
class RowMarks
{
public:
    explicit RowMarks(qint64 highestId)
        : m_bits(highestId >= 0 && highestId < kMostBits ? std::size_t(highestId) + 1 : 0)
    {
    }
    void mark(qint64 id)
    {
        if (m_bits.empty())
            m_set.insert(id);
        else if (id >= 0 && std::size_t(id) < m_bits.size())
            m_bits[std::size_t(id)] = true;
    }
    bool marked(qint64 id) const
    {
        if (m_bits.empty())
            return m_set.contains(id);
        return id >= 0 && std::size_t(id) < m_bits.size() && m_bits[std::size_t(id)];
    }

private:
    static constexpr qint64 kMostBits = qint64(1) << 27;
    std::vector<bool> m_bits;
    QSet<qint64> m_set;
};

} // namespace

bool WorkTableModel::TextMatch::accepts(const QString& shown) const
{
    return whole ? shown.compare(text, cs) == 0 : shown.startsWith(text, cs);
}

QModelIndexList WorkTableModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                      Qt::MatchFlags flags) const
{
    const Qt::MatchFlags kind = flags & Qt::MatchTypeMask;
    const bool whole = kind == Qt::MatchExactly || kind == Qt::MatchFixedString;
    // Other searches, the row being edited and a table that holds only the
    // rows viewed so far take the model's own walk over the rows.
    if (role != Qt::DisplayRole || hits != 1 || (!whole && kind != Qt::MatchStartsWith)
        || value.typeId() != QMetaType::QString || start.model() != this || !validColumn(start.column())
        || !m_columns.at(start.column()).storesText || m_columns.at(start.column()).kind != CellText::Kind::Text
        || m_pendingRow >= 0 || m_fill)
        return QAbstractTableModel::match(start, role, value, hits, flags);
    // An exact match compares the values as they are, whatever the case flag says.
    const Qt::CaseSensitivity cs =
        kind == Qt::MatchExactly || flags.testFlag(Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const TextMatch wanted{value.toString(), whole, cs};
    if (!whole && wanted.text.isEmpty())
        return {start};
    // A whole text is asked for only by the combo box keeping its row in step
    // with the text left in it; no action of the user waits on that answer,
    // so a file held by another program finds nothing at once.
    std::optional<NoLockWait> quick;
    if (whole)
        quick.emplace(m_db);
    const std::optional<int> row = firstRowMatching(start.column(), wanted, start.row(), flags.testFlag(Qt::MatchWrap));
    if (!row)
        return QAbstractTableModel::match(start, role, value, hits, flags);
    return *row < 0 ? QModelIndexList() : QModelIndexList{index(*row, start.column())};
}

std::optional<int> WorkTableModel::firstRowMatching(int column, const TextMatch& wanted, int from, bool wrap) const
{
    const int rows = int(m_rowids.size());
    if (rows == 0)
        return -1;
    // The engine's binary order is code point order only in UTF-8.
    const DbRead<QVariant> encoding = m_db.scalar(QStringLiteral("pragma encoding"));
    DbResult result = encoding.result;
    if (result && encoding.value.toString() != u"UTF-8")
        return std::nullopt;

    const QString field = quoteIdentifier(m_fields.at(column));
    const QString table = quoteIdentifier(m_db.schema()) + QLatin1Char('.') + quoteIdentifier(m_table);
    // The empty text is shown by Null and by the empty text alike.
    const QList<TextRange> ranges =
        wanted.text.isEmpty() ? QList<TextRange>{{}} : prefixRanges(wanted.text, wanted.cs);
    // Spans that hold every character of the text hold only texts that start
    // with it; for a whole text each span's start is then the only text it may hold.
    const bool spansExact = !ranges.isEmpty() && ranges.first().from.size() == wanted.text.size();
    const auto inRange = [&](const TextRange& range, QVariantList* values) {
        if (wanted.whole && wanted.text.isEmpty())
            return QStringLiteral("(%1 is null or %1 = '')").arg(field);
        *values << range.from;
        if (wanted.whole && spansExact)
            return QStringLiteral("%1 = ?").arg(field);
        if (range.before.isEmpty())
            return QStringLiteral("%1 >= ?").arg(field);
        *values << range.before;
        return QStringLiteral("%1 >= ? and %1 < ?").arg(field);
    };
    // The rows the spans hold, counted in the index up to one more than `atMost`.
    const auto spanRows = [&](qint64 atMost) {
        qint64 counted = 0;
        for (const TextRange& range : ranges) {
            QVariantList values;
            const QString where = inRange(range, &values);
            values << atMost - counted + 1;
            const DbRead<QVariant> inSpan =
                m_db.scalar(QStringLiteral("select count(*) from (select 1 from %1 where %2 limit ?)").arg(table, where),
                            values);
            result = inSpan.result;
            counted += inSpan.value.toLongLong();
            if (!result || counted > atMost)
                break;
        }
        return counted;
    };
    // The rows of the table that match, marked among the rows listed.
    const auto rowsMatching = [&] {
        RowMarks marks(*std::max_element(m_rowids.cbegin(), m_rowids.cend()));
        for (const TextRange& range : ranges) {
            QVariantList values;
            const QString where = inRange(range, &values);
            result = m_db.eachRow(
                QStringLiteral("select rowid%1 from %2 where %3")
                    .arg(spansExact ? QString() : QStringLiteral(", ") + field, table, where),
                values, [&](const DbRow& row) {
                    if (spansExact || wanted.accepts(row.value(1).toString()))
                        marks.mark(row.value(0).toLongLong());
                    return true;
                });
            if (!result)
                break;
        }
        return marks;
    };
    const int end = wrap ? from + rows : rows;
    const auto firstMarked = [&](const RowMarks& marks) {
        for (int i = from; i < end; ++i)
            if (marks.marked(m_rowids.at(i % rows)))
                return i % rows;
        return -1;
    };

    const qint64 inSpans = result ? spanRows(kMarkedRowsAtMost) : 0;
    if (result && inSpans == 0)
        return -1;
    if (result && inSpans > kMarkedRowsAtMost) {
        for (int i = from; i < qMin(end, from + kRowsLookedAt); ++i)
            if (wanted.accepts(displayText(i % rows, column)))
                return i % rows;
    }
    if (result) {
        const RowMarks matching = rowsMatching();
        if (result)
            return firstMarked(matching);
    }
    // A search that cannot be made finds nothing, as a row that cannot be read shows nothing.
    qWarning().noquote() << "cannot search" << m_table << ":" << result.engineText;
    return -1;
}
