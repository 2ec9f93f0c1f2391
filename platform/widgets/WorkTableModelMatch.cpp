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
    const QString select = QStringLiteral("select rowid, %1 from %2.%3 where %1 >= ?")
                               .arg(field, quoteIdentifier(m_db.schema()), quoteIdentifier(m_table));
    // Marks the rows of the table whose text starts with `text`; false when
    // the spans that hold them hold more than `atMost` rows (-1: no limit).
    const auto markStarting = [&](qint64 atMost, QSet<qint64>* marked) {
        qint64 read = 0;
        for (const TextRange& range : prefixRanges(text, cs)) {
            QVariantList values{range.from};
            QString sql = select;
            if (!range.before.isEmpty()) {
                sql += QStringLiteral(" and %1 < ?").arg(field);
                values << range.before;
            }
            values << (atMost < 0 ? -1 : atMost - read + 1);
            result = m_db.eachRow(sql + QStringLiteral(" limit ?"), values, [&](const DbRow& row) {
                ++read;
                if (row.value(1).toString().startsWith(text, cs))
                    marked->insert(row.value(0).toLongLong());
                return true;
            });
            if (!result || (atMost >= 0 && read > atMost))
                return false;
        }
        return true;
    };
    const int end = wrap ? from + rows : rows;
    const auto firstMarked = [&](const QSet<qint64>& marked) {
        for (int i = from; i < end; ++i)
            if (marked.contains(m_rowids.at(i % rows)))
                return i % rows;
        return -1;
    };

    QSet<qint64> starting;
    if (result && markStarting(kMarkedRowsAtMost, &starting))
        return firstMarked(starting);
    if (result) {
        for (int i = from; i < qMin(end, from + kRowsLookedAt); ++i)
            if (displayText(i % rows, column).startsWith(text, cs))
                return i % rows;
        starting.clear();
        if (markStarting(-1, &starting))
            return firstMarked(starting);
    }
    // A search that cannot be made finds nothing, as a row that cannot be read shows nothing.
    qWarning().noquote() << "cannot search" << m_table << ":" << result.engineText;
    return -1;
}
