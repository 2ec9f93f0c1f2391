#pragma once

#include "platform/db/Database.h"
#include "platform/widgets/CellText.h"
#include "platform/widgets/GridStyle.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QVector>

#include <functional>
#include <optional>

// The stand-in for a data control: the rows of one work table, with at most
// one row being edited. Edits stay pending in that row until commitPending()
// writes the row back with bound values. Columns are the bound fields in the
// order given; values are kept in their stored form. A refresh reads which
// rows there are and in what order; a large table's values are read in
// blocks as they are first shown, and only a bounded number of blocks is kept.
// A block that cannot be read is kept by no one: its rows show empty, cannot
// be edited, and are read again once the user acts in the list again
// (readAgain()); the failure is told through readFailed() once, after the
// painting that met it, and no other block is read until then.
class WorkTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // `fields` are the bound fields, one column each, known before any database is open.
    explicit WorkTableModel(const QStringList& fields, QObject* parent = nullptr);

    // DatabaseName and RecordSource; rows are read by refresh(). `orderBy` and
    // `where` are the program's own SQL text; the default keeps the insertion
    // order of every row. Reads how the columns are declared; when that
    // fails, the next refresh tries again before it reads any row.
    DbResult bind(const Database& db, const QString& table, const QString& orderBy = QStringLiteral("rowid"),
                  const QString& where = {});
    bool isBound() const { return !m_table.isEmpty(); }
    QString table() const { return m_table; }
    QStringList fields() const { return m_fields; }
    int fieldIndex(const QString& field) const { return int(m_fields.indexOf(field)); }
    CellText::Kind kind(int column) const;

    // Re-reads the rows; a pending edit is dropped. On failure the model is empty.
    DbResult refresh() { return reread({}); }
    // The same, for a table just emptied and filled with `rows` rows: listed
    // in row id order, their ids then run without a gap from the least to
    // the greatest, and are taken so instead of being read one by one.
    DbResult refreshFilled(qint64 rows) { return reread(rows); }
    // Takes the rows of `rowids` again as they now stand: they all leave
    // their places, then each that exists and is selected comes back at the
    // place its order gives it, without reading the other rows again.
    DbResult replaceRows(const QVector<qint64>& rowids);

    // A table its owner fills by position as it is viewed, row r under rowid
    // r + 1: `rows` says how many rows it lists, nullopt when that cannot be
    // read, and `fill(first, count)` writes those of rows first to
    // first + count - 1 that the table does not hold yet. A view so reaches
    // any row of a long list at once, the last as soon as the first. A refresh
    // keeps it and counts again; empty functions end it.
    void setFilledByPosition(std::function<std::optional<int>()> rows,
                             std::function<DbResult(int first, int count)> fill);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A row's values, the pending ones included; Null outside the rows.
    QVariant value(int row, int column) const;
    QString displayText(int row, int column) const;
    // The first row whose `column` shows `text`, -1 when none does; a text
    // column is searched by the table's own lookup, without reading the rows.
    int firstRowShowing(int column, const QString& text) const;
    // The first row whose `column` stores exactly `text`, found by the table's lookup.
    int firstRowHolding(int column, const QString& text) const;
    // The same, -1 when no row does, with the outcome of the lookup. Without
    // an index on the column the table is walked in the list's order only up
    // to that row, and no row is counted.
    DbRead<int> rowHolding(int column, const QString& text) const;
    // Rows whose shown text is a text or starts with it, in either case (as a
    // view's typed search and a combo's look-up of its text ask), are found
    // through the index of the column, without reading the rows.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;
    // Writes into the pending row, which becomes `row`. False when another
    // row is pending, or `row` does not exist or could not be read.
    [[nodiscard]] bool setValue(int row, int column, const QVariant& value);
    // Whether the values of `row` are those stored: false for a row whose
    // block could not be read.
    bool isRowRead(int row) const;
    // Blocks that could not be read are read again when next shown.
    void readAgain();
    bool hasPendingRow() const { return m_pendingRow >= 0; }
    // Writes the pending row to the table. On failure the edit stays pending.
    DbResult commitPending();
    void discardPending();

    void setColumnCaption(int column, const QString& caption);
    QString columnCaption(int column) const;
    void setColumnFormat(int column, const QString& format);
    QString columnFormat(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;

    // The style of a row while it is drawn; nullopt keeps the normal look.
    void setRowStyler(std::function<std::optional<GridStyle>(int row)> styler);
    // The current row, marked in the record selectors (a pending row shows a pencil).
    void setMarkedRow(int row);

Q_SIGNALS:
    // Rows could not be read while they were shown; emitted from the event
    // loop, never while a view paints.
    void readFailed(const DbResult& result);

private:
    struct Column
    {
        CellText::Kind kind = CellText::Kind::Text;
        QString caption;
        QString format;
        Qt::Alignment alignment = Qt::AlignLeft;
        // Declared so that the engine keeps every value as text, never as a number.
        bool storesText = false;
    };

    DbResult reread(std::optional<qint64> filledRows);
    // The row ids of a table filled with `rows` rows, when they run without a
    // gap in the list's order; false when they are to be read.
    bool takeFilledRowids(qint64 rows, DbResult* result);
    bool validColumn(int column) const { return column >= 0 && column < m_columns.size(); }
    void emitRowChanged(int row);
    QString selectedColumns() const;
    QString source() const;
    // Whether `a` comes before `b` in the order, or nullopt when that cannot be told.
    std::optional<bool> ordersBefore(qint64 a, qint64 b) const;
    // The stored values of a row, reading its block when it is not kept;
    // empty values when the block could not be read.
    const QVariantList& stored(int row) const;
    DbResult readColumnKinds();
    void keepBlock(int block, QVector<QVariantList> rows) const;
    // What a search asks of a text column's shown text: to be `text`, or to start with it.
    struct TextMatch
    {
        QString text;
        bool whole = false;
        Qt::CaseSensitivity cs = Qt::CaseSensitive;
        bool accepts(const QString& shown) const;
    };
    // The first row from `from` on (then from the first, when `wrap`) whose
    // text column shows what `wanted` asks; -1 when none does, and nullopt
    // when the file's text order is not the order of code points.
    std::optional<int> firstRowMatching(int column, const TextMatch& wanted, int from, bool wrap) const;
    // The kept blocks are read again when next shown.
    void forgetBlocks()
    {
        m_blocks.clear();
        m_blockAge.clear();
        m_unreadBlocks.clear();
    }

    Database m_db;
    QString m_table;
    QStringList m_fields;
    QString m_orderBy;
    QString m_where;
    QVector<Column> m_columns;
    QVector<qint64> m_rowids;
    mutable QHash<int, QVector<QVariantList>> m_blocks;
    mutable QVector<int> m_blockAge;
    // Blocks met unreadable since the user last acted, and the failure, told
    // once, that stops every other block from being read until then.
    mutable QSet<int> m_unreadBlocks;
    mutable std::optional<DbResult> m_readFailure;
    QVariantList m_unreadRow;
    bool m_kindsRead = false;
    int m_pendingRow = -1;
    QVariantList m_pending;
    int m_markedRow = -1;
    std::function<std::optional<GridStyle>(int)> m_styler;
    std::function<std::optional<int>()> m_positions;
    std::function<DbResult(int, int)> m_fill;
};
