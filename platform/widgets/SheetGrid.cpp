/*
 * Shows the rows of a WorkTableModel in two GridSplitView panes and tracks a current cell (m_row,
 * m_col), with a QLineEdit opened over it for typing. Per-column width, visibility, read-only flag
 * and list live in m_columns; caption, alignment and format live in the model. applyColumns turns
 * m_columns and m_frozen into hidden columns, widths and scroll bars on both views. Every cursor
 * move goes through moveTo: it commits the open cell with commitCellEdit, commits the row with
 * commitRow when the row changes, then showCurrent selects and scrolls. A model reset saves the
 * scroll position, closes the editor and brings the cursor back into range.
 */
#include "platform/widgets/SheetGrid.h"

#include "platform/widgets/CellText.h"
#include "platform/widgets/DropArrow.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/GridSplitView.h"
#include "platform/widgets/WorkTableModel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace {

// Fixed width of the vertical header that serves as the record selector; applyColumns also adds it
// to the frozen view's width when split 0 shows selectors.
constexpr int kSelectorWidth = 14;

} // namespace

// The frozen view starts hidden, with no scroll bars and fixed column widths; only applyColumns
// shows it, once frozen columns are set.
SheetGrid::SheetGrid(QWidget* parent)
    : QWidget(parent), m_frozenView(new GridSplitView(this, this)), m_mainView(new GridSplitView(this, this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_frozenView);
    layout->addWidget(m_mainView, 1);
    m_frozenView->hide();
    m_frozenView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozenView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozenView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Both views use the same fixed row height, so rows in the two splits line up. Any scroll in
    // either view moves the editor, because the editor's rectangle is taken from the cell.
    for (GridSplitView* view : {m_frozenView, m_mainView}) {
        view->verticalHeader()->setDefaultSectionSize(kRowHeight);
        view->verticalHeader()->setMinimumSectionSize(kRowHeight);
        view->verticalHeader()->setFixedWidth(kSelectorWidth);
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &SheetGrid::placeEditor);
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &SheetGrid::placeEditor);
    }
    // The frozen split scrolls up and down with the other one.
    connect(m_mainView->verticalScrollBar(), &QScrollBar::valueChanged,
            m_frozenView->verticalScrollBar(), &QScrollBar::setValue);
    // This reverse link lets either split drive the other. QScrollBar::setValue emits valueChanged
    // only when the value differs, so the pair settles after one round.
    connect(m_frozenView->verticalScrollBar(), &QScrollBar::valueChanged,
            m_mainView->verticalScrollBar(), &QScrollBar::setValue);
    // Application-wide focus changes reach onFocusChanged, so moving to another control commits
    // the typed cell; the destructor removes this link.
    connect(qApp, &QApplication::focusChanged, this, &SheetGrid::onFocusChanged);
    // The focus proxy later follows the split that holds the current column, or the editor while a
    // cell is being typed.
    setFocusProxy(m_mainView);
    setFocusPolicy(Qt::StrongFocus);
}

SheetGrid::~SheetGrid()
{
    disconnect(qApp, &QApplication::focusChanged, this, &SheetGrid::onFocusChanged);
    // The styler lambda captures this, so it is cleared to keep the model from calling into a
    // destroyed grid.
    if (m_model)
        m_model->setRowStyler({});
}

void SheetGrid::setDataSource(WorkTableModel* model)
{
    // The old model loses both its signal links to this grid and its styler before the new model
    // is bound. An open editor is closed without commit. The frozen view gets a model only when
    // there are frozen columns.
    if (m_model) {
        disconnect(m_model, nullptr, this, nullptr);
        m_model->setRowStyler({});
    }
    closeEditor();
    m_model = model;
    m_frozenView->setModel(m_frozen.isEmpty() ? nullptr : model);
    m_mainView->setModel(model);
    // A null model leaves both views empty, with no hooks set.
    if (!model)
        return;
    // For each row, fetchRowStyle is asked for a style name. An empty or unregistered name gives
    // nullopt, which means the normal look. For example, a handler that answers "late" after
    // setNamedStyle("late", s) was called gets s.
    model->setRowStyler([this](int row) -> std::optional<GridStyle> {
        QString name;
        Q_EMIT fetchRowStyle(row, &name);
        if (name.isEmpty() || !m_styles.contains(name))
            return std::nullopt;
        return m_styles.value(name);
    });
    // The scroll position is saved before the reset, and the editor is closed because its row may
    // no longer exist; onModelReset restores the position.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_savedScroll = m_mainView->verticalScrollBar()->value();
        closeEditor();
    });
    connect(model, &QAbstractItemModel::modelReset, this, &SheetGrid::onModelReset);
    // Run once here so that the columns and the cursor are set for the new model without waiting
    // for a reset.
    onModelReset();
}

WorkTableModel* SheetGrid::dataSource() const
{
    return m_model.data();
}

int SheetGrid::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

int SheetGrid::columnCount() const
{
    return int(m_columns.size());
}

void SheetGrid::onModelReset()
{
    // Needs a model. Existing entries keep their settings, and columns added by a wider model take
    // the ColumnInfo defaults: width 100, visible, editable.
    m_columns.resize(m_model->columnCount());
    applyColumns();
    if (rowCount() == 0) {
        m_row = -1;
    } else {
        // The row is clamped into range: row 7 with 5 rows becomes 4. A column that is out of
        // range, hidden or read-only is replaced with firstEditableColumn.
        m_row = qBound(0, m_row, rowCount() - 1);
        if (!validColumn(m_col) || !m_columns.at(m_col).visible || m_columns.at(m_col).readOnly)
            m_col = firstEditableColumn();
    }
    m_mainView->verticalScrollBar()->setValue(m_savedScroll);
    showCurrent();
}

// Caption, alignment and format are stored in the model. Without a model the setters do nothing
// and the getters return empty text or left alignment.
void SheetGrid::setColumnCaption(int column, const QString& caption)
{
    if (m_model)
        m_model->setColumnCaption(column, caption);
}

QString SheetGrid::columnCaption(int column) const
{
    return m_model ? m_model->columnCaption(column) : QString();
}

void SheetGrid::setColumnWidth(int column, int pixels)
{
    // Width and visibility are kept in m_columns and pushed to both views by applyColumns; an
    // out-of-range column is ignored.
    if (!validColumn(column))
        return;
    m_columns[column].width = pixels;
    applyColumns();
}

int SheetGrid::columnWidth(int column) const
{
    return validColumn(column) ? m_columns.at(column).width : 0;
}

void SheetGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (m_model)
        m_model->setColumnAlignment(column, alignment);
}

Qt::Alignment SheetGrid::columnAlignment(int column) const
{
    return m_model ? m_model->columnAlignment(column) : Qt::Alignment(Qt::AlignLeft);
}

void SheetGrid::setColumnFormat(int column, const QString& format)
{
    if (m_model)
        m_model->setColumnFormat(column, format);
}

QString SheetGrid::columnFormat(int column) const
{
    return m_model ? m_model->columnFormat(column) : QString();
}

void SheetGrid::setColumnVisible(int column, bool visible)
{
    if (!validColumn(column))
        return;
    m_columns[column].visible = visible;
    applyColumns();
    // Hiding the current column moves the cursor to the first editable column, which commits the
    // cell through moveTo.
    if (column == m_col && !visible)
        moveTo(m_row, firstEditableColumn());
}

bool SheetGrid::isColumnVisible(int column) const
{
    return validColumn(column) && m_columns.at(column).visible;
}

void SheetGrid::setColumnReadOnly(int column, bool readOnly)
{
    // Only recorded here. The flag takes effect at the next beginEdit through isEditable and does
    // not close an editor that is already open.
    if (validColumn(column))
        m_columns[column].readOnly = readOnly;
}

bool SheetGrid::isColumnReadOnly(int column) const
{
    return validColumn(column) && m_columns.at(column).readOnly;
}

void SheetGrid::setColumnDropDown(int column, DropDownList* list)
{
    if (!validColumn(column))
        return;
    // The list is held through a QPointer, so a deleted list reads as null. The previous list's
    // signals to this grid are cut before it is replaced.
    if (DropDownList* old = m_columns.at(column).dropDown)
        disconnect(old, nullptr, this, nullptr);
    m_columns[column].dropDown = list;
    if (!list)
        return;
    // A pick counts only while its column is current and being typed. It rewrites the editor text
    // and marks the cell dirty, so the value is committed through the column hooks when the cell
    // is left.
    connect(list, &DropDownList::picked, this, [this, column, list] {
        if (m_col != column || !m_editor)
            return;
        m_editor->setText(list->pickedText());
        m_editDirty = true;
        Q_EMIT dropDownPick(column);
    });
}

DropDownList* SheetGrid::columnDropDown(int column) const
{
    return validColumn(column) ? m_columns.at(column).dropDown.data() : nullptr;
}

void SheetGrid::setFrozenColumns(const QList<int>& columns)
{
    // An empty list returns to a single split. showCurrent then moves the selection into whichever
    // view now shows m_col.
    m_frozen = columns;
    applyColumns();
    showCurrent();
}

int SheetGrid::splitCount() const
{
    // There are two splits as soon as any column is listed as frozen, even if that column is
    // hidden or out of range.
    return m_frozen.isEmpty() ? 1 : 2;
}

bool SheetGrid::isColumnInSplit(int column, int split) const
{
    // Split 0 is the frozen split when one exists, otherwise the only split.
    return isColumnVisible(column) && splitOf(column) == split;
}

void SheetGrid::setRecordSelectors(int split, bool visible)
{
    if (split < 0 || split > 1)
        return;
    // Index 0 is the frozen split, or the only split; index 1 is the main split when there are two
    // (see applyColumns).
    m_selectors[split] = visible;
    applyColumns();
}

bool SheetGrid::recordSelectors(int split) const
{
    return split >= 0 && split <= 1 && m_selectors[split];
}

void SheetGrid::setNamedStyle(const QString& name, const GridStyle& style)
{
    m_styles.insert(name, style);
    // Both viewports are repainted so that rows using this name redraw with the new style.
    m_frozenView->viewport()->update();
    m_mainView->viewport()->update();
}

GridStyle SheetGrid::namedStyle(const QString& name) const
{
    return m_styles.value(name);
}

bool SheetGrid::setCurrentRow(int row)
{
    // A row out of range gives false without moving; otherwise the result is moveTo's, which can
    // also refuse.
    return row >= 0 && row < rowCount() && moveTo(row, m_col);
}

bool SheetGrid::setCurrentColumn(int column)
{
    return isColumnVisible(column) && moveTo(m_row, column);
}

bool SheetGrid::setCurrentSplit(int split)
{
    if (split < 0 || split >= splitCount())
        return false;
    // Already in the split: true, and the cursor stays where it is. Otherwise the cursor goes to
    // the split's first visible column; a split with no visible column gives false.
    if (splitOf(m_col) == split)
        return true;
    const QList<int> columns = visibleColumns(split);
    return !columns.isEmpty() && moveTo(m_row, columns.first());
}

bool SheetGrid::moveNext()
{
    if (m_row < 0 || m_row + 1 >= rowCount())
        return false;
    return moveTo(m_row + 1, m_col);
}

QVariant SheetGrid::cellValue(int column) const
{
    // While this column is being typed, the editor text is parsed for the column's kind and
    // format; text that does not parse comes back as the QString itself.
    if (m_editor && column == m_col && m_model) {
        const auto v = CellText::fromText(m_model->kind(column), m_editor->text(), m_model->columnFormat(column));
        return v ? *v : QVariant(m_editor->text());
    }
    return value(m_row, column);
}

QString SheetGrid::cellText(int column) const
{
    if (m_editor && column == m_col)
        return m_editor->text();
    return text(m_row, column);
}

bool SheetGrid::setCellValue(int column, const QVariant& value)
{
    if (!m_model || m_row < 0 || !validColumn(column))
        return false;
    // While the column is being typed, the value goes into the editor as formatted text and is
    // marked dirty, so it is committed through beforeColUpdate and afterColUpdate when the cell is
    // left. Any other column is written straight into the row, with no hooks.
    if (m_editor && column == m_col) {
        const CellText::Kind kind = m_model->kind(column);
        m_editor->setText(CellText::editText(kind, CellText::normalized(kind, value), m_model->columnFormat(column)));
        m_editDirty = true;
        return true;
    }
    return writeCell(column, value);
}

bool SheetGrid::setCellText(int column, const QString& text)
{
    if (!m_model || m_row < 0 || !validColumn(column))
        return false;
    if (m_editor && column == m_col) {
        m_editor->setText(text);
        m_editDirty = true;
        return true;
    }
    // Text that does not parse for the column's kind is written as a null QVariant.
    return writeCell(column, CellText::fromText(m_model->kind(column), text, m_model->columnFormat(column))
                                 .value_or(QVariant()));
}

bool SheetGrid::setCellValues(std::initializer_list<std::pair<int, QVariant>> cells)
{
    for (const auto& [column, value] : cells) {
        // Stops at the first refusal. Cells set before it keep their new values.
        if (!setCellValue(column, value))
            return false;
    }
    return true;
}

// The current row only ever is the pending one, so a refusal means its
// values were never read.
bool SheetGrid::writeCell(int column, const QVariant& value)
{
    if (m_model->setValue(m_row, column, value))
        return true;
    // The refusal is reported with the model's table, and the caller gets false.
    Q_EMIT commitFailed(DbResult::failure(m_model->table(),
                                          QStringLiteral("the row's values could not be read, so none is written over them")));
    return false;
}

QVariant SheetGrid::value(int row, int column) const
{
    return m_model ? m_model->value(row, column) : QVariant();
}

QString SheetGrid::text(int row, int column) const
{
    return m_model ? m_model->displayText(row, column) : QString();
}

bool SheetGrid::hasDropButton(int row, int column) const
{
    // The arrow appears only on the current cell, while it is not being typed, is editable, and
    // has a list.
    return row == m_row && column == m_col && !m_editor && isEditable(column) && columnDropDown(column);
}

bool SheetGrid::beginEdit()
{
    // YesNo cells are never typed; toggleCell flips them instead. A call while already editing
    // returns true and leaves the text as it is.
    if (!m_model || !isEditable(m_col) || m_model->kind(m_col) == CellText::Kind::YesNo)
        return false;
    if (m_editor)
        return true;
    // A row that could not be read has no values to edit.
    if (!m_model->isRowRead(m_row))
        return false;
    // The editor is a frameless child of the viewport of the split that shows the column, so
    // placeEditor can use that view's cell rectangle. m_editOriginal keeps the formatted starting
    // text.
    GridSplitView* view = viewOf(m_col);
    m_editOriginal = CellText::editText(m_model->kind(m_col), m_model->value(m_row, m_col),
                                        m_model->columnFormat(m_col));
    m_editor = new QLineEdit(view->viewport());
    m_editor->setObjectName(QStringLiteral("cellEditor"));
    m_editor->setFrame(false);
    m_editor->setAlignment(m_model->columnAlignment(m_col) | Qt::AlignVCenter);
    m_editor->setText(m_editOriginal);
    m_editDirty = false;
    connect(m_editor, &QLineEdit::textEdited, this, [this] { m_editDirty = true; });
    // A column with a list gets a trailing arrow inside the editor that opens the list.
    if (columnDropDown(m_col)) {
        QAction* drop = m_editor->addAction(dropArrowIcon(this),
                                            QLineEdit::TrailingPosition);
        connect(drop, &QAction::triggered, this, &SheetGrid::openDropDown);
    }
    // The event filter sends the editor's keys to editorKey. The focus proxy moves to the editor,
    // so a focus request on the grid lands in it.
    m_editor->installEventFilter(this);
    placeEditor();
    m_editor->show();
    setFocusProxy(m_editor);
    m_editor->setFocus();
    // A zero is there to be typed over: with the caret beside it, 100 typed became 1000.
    const CellText::Kind kind = m_model->kind(m_col);
    if ((kind == CellText::Kind::Money || kind == CellText::Kind::Integer) && m_editOriginal == u'0')
        m_editor->selectAll();
    // The new editor takes the grid's input-method setting and hints.
    syncInputMethod();
    view->viewport()->update();
    return true;
}

bool SheetGrid::beginEdit(const QString& text)
{
    if (!beginEdit())
        return false;
    m_editor->setText(text);
    // The given text always counts as a change, even an empty one, as Backspace passes, so the
    // cell is committed when it is left.
    m_editDirty = true;
    return true;
}

void SheetGrid::cancelEdit()
{
    closeEditor();
}

void SheetGrid::closeEditor()
{
    // Discards the typed text without any hook.
    if (!m_editor)
        return;
    QLineEdit* editor = m_editor;
    // m_editor is cleared first, so code reached through focus changes or hide sees no editor.
    m_editor = nullptr;
    editor->removeEventFilter(this);
    GridSplitView* view = viewOf(m_col);
    // Focus goes back to the column's view only if the editor had it.
    setFocusProxy(view ? view : m_mainView);
    if (editor->hasFocus() && view)
        view->setFocus();
    editor->hide();
    // Deferred deletion, because this can run while the editor's own key event is still being
    // delivered (Escape through editorKey).
    editor->deleteLater();
}

bool SheetGrid::commitCellEdit()
{
    // With no editor there is nothing to commit. m_inColUpdate makes a call from inside a
    // beforeColUpdate handler, for example one that moves the cursor, return true at once instead
    // of running the hooks again.
    if (!m_editor || m_inColUpdate)
        return true;
    // An untouched cell closes without any hook.
    if (!m_editDirty) {
        closeEditor();
        return true;
    }
    const int column = m_col;
    bool cancel = false;
    m_inColUpdate = true;
    // The handler gets the stored value, not the typed one. If it cancels, the editor keeps focus
    // and stays dirty.
    Q_EMIT beforeColUpdate(column, m_model->value(m_row, column), &cancel);
    m_inColUpdate = false;
    // The handler may have closed the editor itself, for example with cancelEdit; then nothing is
    // left to commit.
    if (!m_editor)
        return true;
    if (cancel) {
        m_editor->setFocus();
        return false;
    }
    // Text that does not parse is written as a null QVariant.
    const QVariant typed = CellText::fromText(m_model->kind(column), m_editor->text(),
                                              m_model->columnFormat(column))
                               .value_or(QVariant());
    // A value the row refused keeps its editor, and no handler acts on it as written.
    if (!writeCell(column, typed)) {
        m_editor->setFocus();
        return false;
    }
    closeEditor();
    // afterColUpdate comes only after a successful write, once the editor has closed.
    Q_EMIT afterColUpdate(column);
    return true;
}

bool SheetGrid::commitRow()
{
    // The typed cell is committed first, so its value is part of the written row.
    if (!commitCellEdit())
        return false;
    if (!m_model || !m_model->hasPendingRow())
        return true;
    bool cancel = false;
    Q_EMIT beforeUpdate(&cancel);
    // A cancel gives false. A handler that already wrote or dropped the pending row gives true
    // without a second write.
    if (cancel || !m_model->hasPendingRow())
        return !cancel;
    const DbResult result = m_model->commitPending();
    // A failed write leaves the row pending and reports it through commitFailed.
    if (!result)
        Q_EMIT commitFailed(result);
    return bool(result);
}

bool SheetGrid::moveTo(int row, int column)
{
    // Refuses with no model, no rows, or a hidden target column. The row is clamped: 12 in a
    // 10-row model becomes 9.
    if (!m_model || rowCount() == 0 || !isColumnVisible(column))
        return false;
    row = qBound(0, row, rowCount() - 1);
    if (row == m_row && column == m_col) {
        showCurrent();
        return true;
    }
    // If either commit fails, the cursor stays where it was.
    if (!commitCellEdit())
        return false;
    if (row != m_row && !commitRow())
        return false;
    const int previousRow = m_row;
    const int previousColumn = m_col;
    m_row = row;
    m_col = column;
    showCurrent();
    // Handlers get the old position, which is -1, -1 before the first move.
    Q_EMIT rowColChange(previousRow, previousColumn);
    syncInputMethod();
    return true;
}

// Enter and Tab: the next column of the row, then the first column of the next row.
bool SheetGrid::advance(int step)
{
    // Example: visible columns [0, 2, 3] with the cursor on 3 and step 1. The next index would be
    // 3, past the end, so the cursor goes to the next row at firstEditableColumn. Backtab from
    // column 0 goes to the previous row's last visible column. At either end of the rows the
    // result is false.
    const QList<int> columns = visibleColumns();
    const qsizetype at = columns.indexOf(m_col);
    if (at < 0)
        return false;
    const qsizetype next = at + step;
    if (next >= 0 && next < columns.size())
        return moveTo(m_row, columns.at(next));
    const int row = m_row + step;
    if (row < 0 || row >= rowCount())
        return false;
    return moveTo(row, step > 0 ? firstEditableColumn() : columns.last());
}

// The arrow keys stay inside the current split.
bool SheetGrid::moveInSplit(int step)
{
    // Stops at the edge of the split, with no wrap into the other split or the next row; gives
    // false there.
    const QList<int> columns = visibleColumns(splitOf(m_col));
    const qsizetype at = columns.indexOf(m_col);
    if (at < 0 || at + step < 0 || at + step >= columns.size())
        return false;
    return moveTo(m_row, columns.at(at + step));
}

void SheetGrid::scrollToColumn(int column)
{
    GridSplitView* view = viewOf(column);
    // When there is no current row (m_row is -1), row 0 is used so that the view can still scroll
    // sideways.
    if (m_model && view && m_model->rowCount() > 0)
        view->scrollTo(m_model->index(qMax(0, m_row), column));
}

void SheetGrid::showCurrent()
{
    if (!m_model)
        return;
    // The model marks the current row. Only the view that shows the current column holds a
    // selection; the other view's selection is cleared.
    m_model->setMarkedRow(m_row);
    GridSplitView* current = viewOf(m_col);
    for (GridSplitView* view : {m_frozenView, m_mainView}) {
        // A view with no model has no selection model and is skipped.
        if (!view->selectionModel())
            continue;
        if (view == current && m_row >= 0) {
            const QModelIndex index = m_model->index(m_row, m_col);
            view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
            view->scrollTo(index);
        } else {
            view->selectionModel()->clear();
        }
        view->viewport()->update();
    }
    if (!m_editor && current) {
        // Focus moves to the current view only if one of the views already had it, so other
        // controls never lose focus to the grid.
        const bool hadFocus = m_frozenView->hasFocus() || m_mainView->hasFocus();
        setFocusProxy(current);
        if (hadFocus)
            current->setFocus();
    }
}

void SheetGrid::applyColumns()
{
    // A split that is not shown holds no rows: a view keeps a header section per row.
    const bool split = !m_frozen.isEmpty();
    if (WorkTableModel* rows = split ? m_model.data() : nullptr; m_frozenView->model() != rows)
        m_frozenView->setModel(rows);
    // Width = both frames + selector + the widths of the visible frozen columns. With a frame of
    // 1, selectors shown and frozen columns of 100 and 60: 2 + 14 + 160 = 176.
    int frozenWidth = 2 * m_frozenView->frameWidth() + (m_selectors[0] ? kSelectorWidth : 0);
    for (int c = 0; c < m_columns.size(); ++c) {
        const ColumnInfo& info = m_columns.at(c);
        const bool frozen = m_frozen.contains(c);
        // Each visible column appears in exactly one view: a frozen one in the frozen view, any
        // other in the main view.
        m_frozenView->setColumnHidden(c, !(frozen && info.visible));
        m_mainView->setColumnHidden(c, frozen || !info.visible);
        m_frozenView->setColumnWidth(c, info.width);
        m_mainView->setColumnWidth(c, info.width);
        if (frozen && info.visible)
            frozenWidth += info.width;
    }
    // With a frozen split both scroll bars stay, so that the rows of the two splits stay level.
    m_mainView->setHorizontalScrollBarPolicy(split ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    m_mainView->setVerticalScrollBarPolicy(split ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    m_frozenView->setVisible(split);
    m_frozenView->setFixedWidth(frozenWidth);
    m_frozenView->verticalHeader()->setVisible(m_selectors[0]);
    // With one split, the main view follows the selector flag of split 0.
    m_mainView->verticalHeader()->setVisible(split ? m_selectors[1] : m_selectors[0]);
    // The frozen view has no scroll bar of its own. A bottom margin the height of the main view's
    // horizontal scroll bar keeps its last rows level with the main view's.
    m_frozenView->setBottomMargin(m_mainView->horizontalScrollBar()->sizeHint().height());
    placeEditor();
}

void SheetGrid::placeEditor()
{
    if (!m_editor || !m_model)
        return;
    // The rectangle is in viewport coordinates, which matches the editor's parent.
    m_editor->setGeometry(viewOf(m_col)->visualRect(m_model->index(m_row, m_col)));
}

bool SheetGrid::isEditable(int column) const
{
    // False while there is no current row.
    return m_model && m_row >= 0 && isColumnVisible(column) && !m_columns.at(column).readOnly;
}

int SheetGrid::splitOf(int column) const
{
    // Without frozen columns every column is in split 0. With them, listed columns are in split 0
    // and all others in split 1.
    return !m_frozen.isEmpty() && !m_frozen.contains(column) ? 1 : 0;
}

GridSplitView* SheetGrid::viewOfSplit(int split) const
{
    // Split 0 maps to the frozen view only when frozen columns exist.
    return m_frozen.isEmpty() || split == 1 ? m_mainView : m_frozenView;
}

GridSplitView* SheetGrid::viewOf(int column) const
{
    return viewOfSplit(splitOf(column));
}

QList<int> SheetGrid::visibleColumns(int split) const
{
    QList<int> columns;
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).visible && splitOf(c) == split)
            columns << c;
    return columns;
}

QList<int> SheetGrid::visibleColumns() const
{
    // Frozen columns come first, then the main split, which is the order Tab walks through.
    QList<int> columns = visibleColumns(0);
    if (splitCount() > 1)
        columns += visibleColumns(1);
    return columns;
}

int SheetGrid::firstEditableColumn() const
{
    const QList<int> columns = visibleColumns();
    for (int c : columns)
        if (!m_columns.at(c).readOnly)
            return c;
    // If every visible column is read-only, the first visible one is returned; if no column is
    // visible, -1.
    return columns.isEmpty() ? -1 : columns.first();
}
