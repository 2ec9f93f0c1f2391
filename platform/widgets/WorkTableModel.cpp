/*
 * Presents the rows of one database table as a Qt table model. It keeps the ordered list of row
 * ids in memory and reads column values lazily in blocks of 256 rows, holding at most 64 blocks.
 * bind() sets the source and reads the column declarations, reread() rebuilds the id list and the
 * first block, and stored() serves values and reads any missing block. A read failure is recorded
 * and halts further reads until readAgain(). One row at a time holds edits in m_pending, which
 * value() prefers and commitPending() writes back by rowid.
 */
#include "platform/widgets/WorkTableModel.h"

#include "platform/db/FieldTypes.h"

#include <QSet>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Rows read together, and how many such blocks a large table keeps at once.
constexpr int kBlockRows = 256;
// With 256-row blocks, at most 16,384 rows of values are held; keepBlock() drops the block kept
// earliest once this count is reached.
constexpr int kKeptBlocks = 64;

// Null of any stored type compares equal to Null of any other.
QVariant plain(const QVariant& v)
{
    // It is applied both to read values and to normalized edits, so setValue() sees a stored null
    // and an entered null as unchanged.
    return v.isNull() ? QVariant() : v;
}

// The shown columns of a row read as "select rowid, <columns>".
QVariantList rowValues(const DbRow& row, qsizetype columns)
{
    QVariantList values;
    values.reserve(columns);
    // Result column 0 is the rowid, so field i is read from column i + 1.
    for (qsizetype i = 0; i < columns; ++i)
        values << plain(row.value(int(i) + 1));
    return values;
}

} // namespace

// m_columns and m_unreadRow get one entry per field. m_unreadRow stays all nulls and is the row
// stored() hands out by reference when a block cannot be read. Column kinds stay Text until the
// declarations are read.
WorkTableModel::WorkTableModel(const QStringList& fields, QObject* parent)
    : QAbstractTableModel(parent), m_fields(fields), m_columns(fields.size()), m_unreadRow(fields.size())
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        m_columns[i].caption = fields.at(i);
}

DbResult WorkTableModel::bind(const Database& db, const QString& table, const QString& orderBy, const QString& where)
{
    // Everything tied to the old source is cleared inside one reset, leaving zero rows until a
    // refresh lists them.
    beginResetModel();
    m_db = db;
    m_table = table;
    m_orderBy = orderBy;
    m_where = where;
    m_rowids.clear();
    forgetBlocks();
    m_readFailure.reset();
    m_pendingRow = -1;
    m_pending.clear();
    // A failure here leaves m_kindsRead false, so the next reread() tries again before listing
    // rows.
    const DbResult result = readColumnKinds();
    endResetModel();
    return result;
}

DbResult WorkTableModel::readColumnKinds()
{
    QHash<QString, QString> declared;
    const DbResult result = m_db.eachRow(QStringLiteral("select name, type from pragma_table_info(?, ?)"),
                                         {m_table, m_db.schema()}, [&declared](const DbRow& row) {
                                             declared.insert(row.value(0).toString(), row.value(1).toString());
                                             return true;
                                         });
    // Values shown or written under a guessed kind could be shown or stored wrongly.
    m_kindsRead = result.ok;
    if (!result)
        return result;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const QString declaration = declared.value(m_fields.at(i));
        m_columns[i].kind = CellText::kindOfDeclaration(declaration);
        m_columns[i].storesText = hasTextAffinity(declaration);
    }
    return result;
}

CellText::Kind WorkTableModel::kind(int column) const
{
    return validColumn(column) ? m_columns.at(column).kind : CellText::Kind::Text;
}

// This applies only to a list in plain rowid order with no filter. If the rowid range spans
// exactly `rows` ids, the ids must be consecutive and are generated: min 101, max 350 and 250 rows
// give 101 to 350. An empty table gives min 0 and max -1, which matches 0 rows.
bool WorkTableModel::takeFilledRowids(qint64 rows, DbResult* result)
{
    if (m_orderBy != u"rowid" || !m_where.isEmpty())
        return false;
    qint64 least = 0;
    qint64 greatest = -1;
    *result = m_db.eachRow(QStringLiteral("select min(rowid), max(rowid) ") + source(), {}, [&](const DbRow& row) {
        least = row.value(0).toLongLong();
        greatest = row.value(1).isNull() ? least - 1 : row.value(1).toLongLong();
        return false;
    });
    // When the query fails, false is returned and *result carries the failure, which reread()
    // checks before reading ids itself.
    if (!*result || greatest - least + 1 != rows)
        return false;
    m_rowids.resize(rows);
    std::iota(m_rowids.begin(), m_rowids.end(), least);
    return true;
}

// Clears rows, cache, pending edit and failure inside one reset. It then lists rows by the owner's
// count for a position-filled table, by generated ids for a gap-free filled table, or by queries
// in list order.
DbResult WorkTableModel::reread(std::optional<qint64> filledRows)
{
    beginResetModel();
    m_rowids.clear();
    forgetBlocks();
    m_pendingRow = -1;
    m_pending.clear();
    m_readFailure.reset();
    DbResult result = isBound() ? DbResult::success()
                                : DbResult::failure(QStringLiteral("表の読み込み"), QStringLiteral("表が指定されていません"));
    // Nothing is listed under columns whose kinds are not known.
    if (result && !m_kindsRead)
        result = readColumnKinds();
    // A position-filled list is rows 0 to n-1 under rowids 1 to n; a count of 3 gives ids 1, 2 and
    // 3.
    if (result && m_positions && m_fill) {
        if (const std::optional<int> rows = m_positions()) {
            m_rowids.resize(*rows);
            std::iota(m_rowids.begin(), m_rowids.end(), qint64(1));
        } else {
            result = DbResult::failure(QStringLiteral("表の読み込み"), m_table);
        }
    } else if (result && !(filledRows && takeFilledRowids(*filledRows, &result))
               // Ids that cannot be taken so are read, unless their bounds could not be.
               && result) {
        const QString from = source() + QStringLiteral(" order by ") + m_orderBy;
        // The first block comes with the order; of a larger table only the
        // order of the other rows is read now.
        QVector<QVariantList> first;
        bool more = false;
        // Asking for kBlockRows + 1 rows tells whether more exist: the 257th row only sets `more`
        // and stops the walk. A 1000-row table reads 256 rows with values here, then its remaining
        // 744 ids from offset 256.
        result = m_db.eachRow(
            QStringLiteral("select rowid, %1 %2 limit %3").arg(selectedColumns(), from).arg(kBlockRows + 1), {},
            [&](const DbRow& row) {
                if (first.size() == kBlockRows) {
                    more = true;
                    return false;
                }
                m_rowids.append(row.value(0).toLongLong());
                first.append(rowValues(row, m_fields.size()));
                return true;
            });
        if (result && more) {
            // SQLite reads limit -1 as no limit, which the offset clause requires.
            result = m_db.eachRow(QStringLiteral("select rowid %1 limit -1 offset %2").arg(from).arg(kBlockRows), {},
                                  [this](const DbRow& row) {
                                      m_rowids.append(row.value(0).toLongLong());
                                      return true;
                                  });
        }
        if (result && !first.isEmpty())
            keepBlock(0, std::move(first));
        // After a failure the model lists no rows at all, rather than a partial id list.
        if (!result) {
            m_rowids.clear();
            forgetBlocks();
        }
    }
    endResetModel();
    if (!result)
        qWarning().noquote() << "cannot read" << m_table << ":" << result.engineText;
    return result;
}

QString WorkTableModel::source() const
{
    // The FROM clause gets m_where appended verbatim; callers prefix their own select lists to it.
    QString from = QStringLiteral("from %1.%2").arg(quoteIdentifier(m_db.schema()), quoteIdentifier(m_table));
    if (!m_where.isEmpty())
        from += QStringLiteral(" where ") + m_where;
    return from;
}

// The database itself decides which of the two rows comes first, by selecting both ids under
// m_orderBy and taking the first. The result is nullopt when the query fails or neither row
// exists.
std::optional<bool> WorkTableModel::ordersBefore(qint64 a, qint64 b) const
{
    const auto [first, result] =
        m_db.scalar(QStringLiteral("select rowid from %1.%2 where rowid in (?, ?) order by %3 limit 1")
                        .arg(quoteIdentifier(m_db.schema()), quoteIdentifier(m_table), m_orderBy),
                    {a, b});
    if (!result || first.isNull())
        return std::nullopt;
    return first.toLongLong() == a;
}

DbResult WorkTableModel::replaceRows(const QVector<qint64>& rowids)
{
    if (!isBound())
        return DbResult::failure(QStringLiteral("表の読み込み"), QStringLiteral("表が指定されていません"));
    // The pending edit is dropped because removals and inserts shift positions, and m_pendingRow
    // is a position.
    discardPending();
    // Every changed row leaves first: a place is searched only among rows
    // that stand where their stored values put them.
    const QSet<qint64> changed(rowids.cbegin(), rowids.cend());
    // The walk goes backwards so a removal does not shift indices still to be checked. The cache
    // is dropped at each removal because blocks are indexed by position.
    for (qsizetype at = m_rowids.size() - 1; at >= 0; --at) {
        if (changed.contains(m_rowids.at(at))) {
            beginRemoveRows({}, int(at), int(at));
            m_rowids.remove(at);
            forgetBlocks();
            endRemoveRows();
        }
    }
    QString where = QStringLiteral("rowid = ?");
    if (!m_where.isEmpty())
        where += QStringLiteral(" and (%1)").arg(m_where);
    QSet<qint64> placed;
    for (const qint64 id : rowids) {
        // An id given twice is placed once.
        if (placed.contains(id))
            continue;
        placed.insert(id);
        // The existence check applies m_where too, so a deleted row or one no longer matching the
        // filter stays out of the list.
        const auto [selected, result] =
            m_db.scalar(QStringLiteral("select exists (select 1 from %1.%2 where %3)")
                            .arg(quoteIdentifier(m_db.schema()), quoteIdentifier(m_table), where),
                        {id});
        if (!result)
            return result;
        if (!selected.toBool())
            continue;
        // The rows in the list are in order: the first one the new row precedes is its place.
        qsizetype low = 0;
        qsizetype high = m_rowids.size();
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            const std::optional<bool> before = ordersBefore(id, m_rowids.at(middle));
            if (!before)
                return DbResult::failure(QStringLiteral("表の読み込み"), m_table);
            if (*before)
                high = middle;
            else
                low = middle + 1;
        }
        beginInsertRows({}, int(low), int(low));
        m_rowids.insert(low, id);
        forgetBlocks();
        endInsertRows();
    }
    return {};
}

QString WorkTableModel::selectedColumns() const
{
    QStringList names;
    for (const QString& f : std::as_const(m_fields))
        names << quoteIdentifier(f);
    return names.join(QStringLiteral(", "));
}

// Row 600 is block 2, offset 88. A kept block is served without changing its age.
const QVariantList& WorkTableModel::stored(int row) const
{
    const int block = row / kBlockRows;
    if (const auto kept = m_blocks.constFind(block); kept != m_blocks.cend())
        return kept->at(row % kBlockRows);
    // One failure is waited for and told once; no other block is tried until the user acts again.
    if (m_readFailure) {
        m_unreadBlocks.insert(block);
        return m_unreadRow;
    }
    // A block is shorter at the list's end: with 600 rows, block 2 covers rows 512 to 599 and
    // binds 88 ids.
    const int begin = block * kBlockRows;
    const int end = qMin(begin + kBlockRows, int(m_rowids.size()));
    QStringList marks;
    QVariantList ids;
    for (int r = begin; r < end; ++r) {
        marks << QStringLiteral("?");
        ids << m_rowids.at(r);
    }
    QHash<qint64, QVariantList> found;
    const auto read = [&] {
        const DbResult result = m_db.eachRow(
            QStringLiteral("select rowid, %1 from %2.%3 where rowid in (%4)")
                .arg(selectedColumns(), quoteIdentifier(m_db.schema()), quoteIdentifier(m_table),
                     marks.join(QLatin1Char(','))),
            ids, [&](const DbRow& r) {
                found.insert(r.value(0).toLongLong(), rowValues(r, m_fields.size()));
                return true;
            });
        if (!result)
            qWarning().noquote() << "cannot read" << m_table << ":" << result.engineText;
        return result;
    };
    DbResult result = read();
    // When fill is set and some ids were not found, the owner writes that range and the block is
    // read once more. Position rows run under rowids begin + 1 onward.
    if (result && m_fill && found.size() < end - begin) {
        result = m_fill(begin, end - begin);
        if (result)
            result = read();
        else
            qWarning().noquote() << "cannot fill" << m_table << ":" << result.engineText;
    }
    if (!result) {
        m_unreadBlocks.insert(block);
        m_readFailure = result;
        // Told from the event loop: a box must not open while a view paints.
        auto* self = const_cast<WorkTableModel*>(this);
        QMetaObject::invokeMethod(
            self,
            [self, result] {
                if (self->m_readFailure)
                    Q_EMIT self->readFailed(result);
            },
            Qt::QueuedConnection);
        return m_unreadRow;
    }
    // A row deleted since the refresh shows empty until the next one.
    QVector<QVariantList> rows;
    rows.reserve(end - begin);
    for (int r = begin; r < end; ++r)
        rows.append(found.value(m_rowids.at(r), QVariantList(m_fields.size())));
    keepBlock(block, std::move(rows));
    // The block is looked up again because `rows` was moved into the cache.
    return m_blocks.constFind(block)->at(row % kBlockRows);
}

// Removing the block first lets a block that is kept again move to the newest end without being
// counted twice. At 64 kept blocks the earliest is dropped before insertion, so the cache never
// exceeds kKeptBlocks.
void WorkTableModel::keepBlock(int block, QVector<QVariantList> rows) const
{
    m_blockAge.removeOne(block);
    if (m_blockAge.size() >= kKeptBlocks)
        m_blocks.remove(m_blockAge.takeFirst());
    m_blocks.insert(block, std::move(rows));
    m_blockAge.append(block);
}

// reread() lists by position only when both functions are non-empty, while stored() calls fill
// whenever fill alone is set.
void WorkTableModel::setFilledByPosition(std::function<std::optional<int>()> rows,
                                         std::function<DbResult(int, int)> fill)
{
    m_positions = std::move(rows);
    m_fill = std::move(fill);
}

int WorkTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rowids.size());
}

int WorkTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// The pending row's values take precedence; any other row may cause a block read through stored().
QVariant WorkTableModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rowids.size() || !validColumn(column))
        return {};
    if (row == m_pendingRow)
        return m_pending.at(column);
    return stored(row).at(column);
}

QString WorkTableModel::displayText(int row, int column) const
{
    if (!validColumn(column))
        return {};
    const Column& c = m_columns.at(column);
    return CellText::display(c.kind, value(row, column), c.format);
}

// Non-text columns and the empty text are compared row by row on displayed text, which may read
// every block. Non-empty text in a text column goes to the database lookup.
int WorkTableModel::firstRowShowing(int column, const QString& text) const
{
    if (!validColumn(column))
        return -1;
    if (m_columns.at(column).kind != CellText::Kind::Text || text.isEmpty()) {
        for (int row = 0; row < m_rowids.size(); ++row)
            if (displayText(row, column) == text)
                return row;
        return -1;
    }
    return firstRowHolding(column, text);
}

int WorkTableModel::firstRowHolding(int column, const QString& text) const
{
    const auto [row, result] = rowHolding(column, text);
    if (!result)
        qWarning().noquote() << "cannot search" << m_table << ":" << result.engineText;
    return row;
}

// The query finds the first matching rowid in list order, leaving out the pending row, and the id
// is then located in m_rowids by a linear search. A match not in the list, such as a row added
// since the refresh, yields -1.
DbRead<int> WorkTableModel::rowHolding(int column, const QString& text) const
{
    if (!validColumn(column))
        return {-1, {}};
    // The row being edited holds what it shows, whatever is stored for it.
    const qint64 pendingRowid = m_pendingRow >= 0 ? m_rowids.at(m_pendingRow) : 0;
    QString statement = QStringLiteral("select rowid from %1.%2 where %3 = ? and rowid <> ?")
                            .arg(quoteIdentifier(m_db.schema()), quoteIdentifier(m_table),
                                 quoteIdentifier(m_fields.at(column)));
    if (!m_where.isEmpty())
        statement += QStringLiteral(" and (%1)").arg(m_where);
    statement += QStringLiteral(" order by %1 limit 1").arg(m_orderBy);
    const auto [rowid, result] = m_db.scalar(statement, {text, pendingRowid});
    int row = -1;
    if (result && rowid.isValid() && !rowid.isNull()) {
        const auto at = std::find(m_rowids.cbegin(), m_rowids.cend(), rowid.toLongLong());
        if (at != m_rowids.cend())
            row = int(at - m_rowids.cbegin());
    }
    // The pending row wins when it shows the text and no stored row matched or the match lies
    // after it. Pending row 3 and a stored match at row 7 give 3.
    if (m_pendingRow >= 0 && (row < 0 || m_pendingRow < row) && displayText(m_pendingRow, column) == text)
        row = m_pendingRow;
    return {row, result};
}

QVariant WorkTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !validColumn(index.column()))
        return {};
    const Column& c = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::EditRole:
        return value(index.row(), index.column());
    case Qt::CheckStateRole:
        if (c.kind != CellText::Kind::YesNo)
            return {};
        // Any nonzero normalized value counts as checked.
        return CellText::normalized(c.kind, value(index.row(), index.column())).toLongLong() != 0
            ? Qt::Checked
            : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.alignment | Qt::AlignVCenter);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        // The styler is consulted on every background and foreground request; an invalid color
        // leaves the view's default.
        if (m_styler) {
            if (const auto style = m_styler(index.row())) {
                const QColor color = role == Qt::BackgroundRole ? style->backColor : style->foreColor;
                if (color.isValid())
                    return color;
            }
        }
        return {};
    default:
        return {};
    }
}

QVariant WorkTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return validColumn(section) ? m_columns.at(section).caption : QString();
    // The pencil of the pending row takes precedence over the current-row marker.
    if (section == m_pendingRow)
        return QStringLiteral("✎");
    return section == m_markedRow ? QStringLiteral("▶") : QString();
}

Qt::ItemFlags WorkTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without ItemIsEditable views open no cell editors; values change through setValue().
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool WorkTableModel::isRowRead(int row) const
{
    if (row < 0 || row >= m_rowids.size())
        return false;
    if (row == m_pendingRow)
        return true;
    // stored() is called for its side effect: it reads the block if needed, and a failed read
    // enters the block into m_unreadBlocks, which is checked next.
    stored(row);
    return !m_unreadBlocks.contains(row / kBlockRows);
}

// Clears the failure and the unread set, then emits dataChanged over each formerly unread block,
// so views ask again and stored() retries. With 600 rows, block 2 signals rows 512 to 599.
void WorkTableModel::readAgain()
{
    if (!m_readFailure)
        return;
    m_readFailure.reset();
    const QSet<int> unread = std::exchange(m_unreadBlocks, {});
    for (const int block : unread) {
        const int first = block * kBlockRows;
        const int last = qMin(first + kBlockRows, int(m_rowids.size())) - 1;
        if (first <= last && !m_columns.isEmpty())
            Q_EMIT dataChanged(index(first, 0), index(last, int(m_columns.size()) - 1));
    }
}

bool WorkTableModel::setValue(int row, int column, const QVariant& value)
{
    if (row < 0 || row >= m_rowids.size() || !validColumn(column))
        return false;
    if (m_pendingRow >= 0 && m_pendingRow != row)
        return false;
    // Values that were never read must not be written back over the row.
    if (!isRowRead(row))
        return false;
    // Values are normalized to the column's kind and their nulls collapsed before comparison and
    // storage.
    const QVariant v = plain(CellText::normalized(m_columns.at(column).kind, value));
    // The first change copies the row's stored values into m_pending and makes it the pending row.
    // A value equal to the stored one returns true without starting an edit.
    if (m_pendingRow < 0) {
        if (stored(row).at(column) == v)
            return true;
        m_pendingRow = row;
        m_pending = stored(row);
    }
    m_pending[column] = v;
    emitRowChanged(row);
    return true;
}

// Every bound field is written, not only the changed ones, and the rowid is bound last to match
// the final placeholder. On success a kept block takes the new values; an evicted block is read
// from the table when next shown.
DbResult WorkTableModel::commitPending()
{
    if (m_pendingRow < 0)
        return {};
    QStringList assignments;
    for (const QString& f : std::as_const(m_fields))
        assignments << quoteIdentifier(f) + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("update %1.%2 set %3 where rowid = ?")
                            .arg(quoteIdentifier(m_db.schema()), quoteIdentifier(m_table),
                                 assignments.join(QStringLiteral(", ")));
    QVariantList values = m_pending;
    values << m_rowids.at(m_pendingRow);
    const DbResult result = m_db.exec(sql, values);
    if (!result)
        return result;
    const int row = m_pendingRow;
    if (const auto kept = m_blocks.find(row / kBlockRows); kept != m_blocks.end())
        (*kept)[row % kBlockRows] = m_pending;
    m_pendingRow = -1;
    m_pending.clear();
    emitRowChanged(row);
    return result;
}

void WorkTableModel::discardPending()
{
    const int row = m_pendingRow;
    m_pendingRow = -1;
    m_pending.clear();
    // Only a row that was pending is signalled, so views repaint it with stored values and without
    // the pencil.
    if (row >= 0)
        emitRowChanged(row);
}

void WorkTableModel::setColumnCaption(int column, const QString& caption)
{
    if (!validColumn(column))
        return;
    m_columns[column].caption = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

QString WorkTableModel::columnCaption(int column) const
{
    return validColumn(column) ? m_columns.at(column).caption : QString();
}

void WorkTableModel::setColumnFormat(int column, const QString& format)
{
    if (!validColumn(column))
        return;
    m_columns[column].format = format;
    // Only DisplayRole changes. No signal is sent for an empty list, whose last index would be -1.
    if (!m_rowids.isEmpty())
        Q_EMIT dataChanged(index(0, column), index(int(m_rowids.size()) - 1, column), {Qt::DisplayRole});
}

QString WorkTableModel::columnFormat(int column) const
{
    return validColumn(column) ? m_columns.at(column).format : QString();
}

void WorkTableModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (!validColumn(column))
        return;
    m_columns[column].alignment = alignment;
    if (!m_rowids.isEmpty())
        Q_EMIT dataChanged(index(0, column), index(int(m_rowids.size()) - 1, column),
                           {Qt::TextAlignmentRole});
}

Qt::Alignment WorkTableModel::columnAlignment(int column) const
{
    return validColumn(column) ? m_columns.at(column).alignment : Qt::Alignment(Qt::AlignLeft);
}

void WorkTableModel::setRowStyler(std::function<std::optional<GridStyle>(int)> styler)
{
    m_styler = std::move(styler);
}

void WorkTableModel::setMarkedRow(int row)
{
    const int old = m_markedRow;
    m_markedRow = row;
    // The old and new marked rows are each refreshed only when inside the list; -1 clears the
    // mark.
    if (old >= 0 && old < m_rowids.size())
        Q_EMIT headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < m_rowids.size())
        Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}

// The vertical header is signalled too because its pencil depends on the pending state. With no
// columns, index(row, -1) would be invalid, so nothing is emitted.
void WorkTableModel::emitRowChanged(int row)
{
    if (m_columns.isEmpty())
        return;
    Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}
