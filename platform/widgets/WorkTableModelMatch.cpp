#include "platform/widgets/WorkTableModel.h"

#include "platform/db/PrefixRanges.h"

#include <QSet>
#include <QtDebug>

namespace {

// Up to this many rows starting with a text are marked and found in one pass
// over the order; more such rows lie close together, and the rows after the
// start are looked at first.
constexpr int kMarkedRowsAtMost = 20000;
constexpr int kRowsLookedAt = 4096;

} // namespace

QModelIndexList WorkTableModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                      Qt::MatchFlags flags) const
{
    const QString text = value.toString();
    // Other searches, the row being edited and the empty text take the
    // model's own walk over the rows.
    if (role != Qt::DisplayRole || hits != 1 || (flags & Qt::MatchTypeMask) != Qt::MatchStartsWith
        || start.model() != this || !validColumn(start.column()) || !m_columns.at(start.column()).storesText
        || m_columns.at(start.column()).kind != CellText::Kind::Text || m_pendingRow >= 0 || text.isEmpty())
        return QAbstractTableModel::match(start, role, value, hits, flags);
    const std::optional<int> row =
        firstRowStartingWith(start.column(), text, start.row(), flags.testFlag(Qt::MatchWrap),
                             flags.testFlag(Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (!row)
        return QAbstractTableModel::match(start, role, value, hits, flags);
    return *row < 0 ? QModelIndexList() : QModelIndexList{index(*row, start.column())};
}

std::optional<int> WorkTableModel::firstRowStartingWith(int column, const QString& text, int from, bool wrap,
                                                        Qt::CaseSensitivity cs) const
{
    const int rows = int(m_rowids.size());
    if (rows == 0)
        return -1;
    // The engine's binary order is code point order only in UTF-8.
    DbResult result;
    const QString encoding = m_db.scalar(QStringLiteral("pragma encoding"), {}, &result).toString();
    if (result && encoding != u"UTF-8")
        return std::nullopt;

    const QString field = quoteIdentifier(m_fields.at(column));
    const QString table = quoteIdentifier(m_db.schema()) + QLatin1Char('.') + quoteIdentifier(m_table);
    const QList<TextRange> ranges = prefixRanges(text, cs);
    const auto inRange = [&](const TextRange& range, QVariantList* values) {
        *values << range.from;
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
            counted += m_db.scalar(QStringLiteral("select count(*) from (select 1 from %1 where %2 limit ?)")
                                       .arg(table, where),
                                   values, &result)
                           .toLongLong();
            if (!result || counted > atMost)
                break;
        }
        return counted;
    };
    // The rows of the table whose text starts with `text`.
    const auto rowsStarting = [&] {
        QSet<qint64> marked;
        for (const TextRange& range : ranges) {
            QVariantList values;
            const QString where = inRange(range, &values);
            result = m_db.eachRow(QStringLiteral("select rowid, %1 from %2 where %3").arg(field, table, where), values,
                                  [&](const DbRow& row) {
                                      if (row.value(1).toString().startsWith(text, cs))
                                          marked.insert(row.value(0).toLongLong());
                                      return true;
                                  });
            if (!result)
                break;
        }
        return marked;
    };
    const int end = wrap ? from + rows : rows;
    const auto firstMarked = [&](const QSet<qint64>& marked) {
        for (int i = from; i < end; ++i)
            if (marked.contains(m_rowids.at(i % rows)))
                return i % rows;
        return -1;
    };

    const qint64 inSpans = result ? spanRows(kMarkedRowsAtMost) : 0;
    if (result && inSpans == 0)
        return -1;
    if (result && inSpans > kMarkedRowsAtMost) {
        for (int i = from; i < qMin(end, from + kRowsLookedAt); ++i)
            if (displayText(i % rows, column).startsWith(text, cs))
                return i % rows;
    }
    if (result) {
        const QSet<qint64> starting = rowsStarting();
        if (result)
            return firstMarked(starting);
    }
    // A search that cannot be made finds nothing, as a row that cannot be read shows nothing.
    qWarning().noquote() << "cannot search" << m_table << ":" << result.engineText;
    return -1;
}
