#pragma once

#include "platform/db/DbResult.h"
#include "platform/widgets/GridStyle.h"

#include <QHash>
#include <QPointer>
#include <QVector>
#include <QWidget>

class DropDownList;
class GridSplitView;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class WorkTableModel;

// The stand-in for the old bound grid: the rows of a WorkTableModel in one or
// two splits (a frozen left split that never scrolls sideways), a current cell,
// a cell editor, drop-down lists on columns and named row styles. It never adds
// or deletes rows.
//
// Values are in their stored form (see CellText). A typed cell is committed
// into the current row when the cursor leaves it: beforeColUpdate (may
// cancel: the cursor stays in the cell), then afterColUpdate. The row is
// written to the table when the cursor leaves the row or commitRow() is
// called: beforeUpdate (may cancel), then the write. Values set by code go
// into the row without any of these hooks.
class SheetGrid : public QWidget
{
    Q_OBJECT

public:
    explicit SheetGrid(QWidget* parent = nullptr);
    ~SheetGrid() override;

    // The data control; not owned.
    void setDataSource(WorkTableModel* model);
    WorkTableModel* dataSource() const;
    int rowCount() const;
    int columnCount() const;

    // Column properties, by the column's index among the bound fields.
    void setColumnCaption(int column, const QString& caption);
    QString columnCaption(int column) const;
    void setColumnWidth(int column, int pixels);
    int columnWidth(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;
    // A number or date format, as CellText applies it.
    void setColumnFormat(int column, const QString& format);
    QString columnFormat(int column) const;
    void setColumnVisible(int column, bool visible);
    bool isColumnVisible(int column) const;
    void setColumnReadOnly(int column, bool readOnly);
    bool isColumnReadOnly(int column) const;
    // The list the user can pick the cell's value from; not owned.
    void setColumnDropDown(int column, DropDownList* list);
    // In a list that is read line by line rather than edited across, Home
    // and End go to its first and last line, as Ctrl+Home and Ctrl+End do.
    void setHomeEndMoveRows(bool rows) { m_homeEndRows = rows; }
    DropDownList* columnDropDown(int column) const;

    // Splits: the listed columns move into a split of their own at the left,
    // sized to them, without scroll bars; the other split shows the rest.
    void setFrozenColumns(const QList<int>& columns);
    QList<int> frozenColumns() const { return m_frozen; }
    int splitCount() const;
    bool isColumnInSplit(int column, int split) const;
    void setRecordSelectors(int split, bool visible);
    bool recordSelectors(int split) const;

    // Named row styles, given to rows by fetchRowStyle.
    void setNamedStyle(const QString& name, const GridStyle& style);
    GridStyle namedStyle(const QString& name) const;

    // The current cell. Moving it commits the cell being typed and, when the
    // row changes, the row; false when a hook cancelled or the write failed.
    int currentRow() const { return m_row; }
    int currentColumn() const { return m_col; }
    bool setCurrentRow(int row);
    bool setCurrentColumn(int column);
    // Scrolls the split that shows `column` until the column is in view; the
    // current cell stays where it is.
    void scrollToColumn(int column);
    // Makes the split current; the cursor moves to its first column unless
    // the current column is in it.
    bool setCurrentSplit(int split);
    // The next row; at the last row the cursor stays (false).
    bool moveNext();

    // Cells of the current row; while a cell is typed, its typed text (and
    // the value it stands for, or the text itself when it is no value).
    QVariant cellValue(int column) const;
    QString cellText(int column) const;
    // False when the row takes no value (its stored values could not be
    // read, so none may be written over them); that is told through commitFailed.
    [[nodiscard]] bool setCellValue(int column, const QVariant& value);
    [[nodiscard]] bool setCellText(int column, const QString& text);
    // Cells of the current row in turn, up to the first one refused.
    [[nodiscard]] bool setCellValues(std::initializer_list<std::pair<int, QVariant>> cells);
    // Any row, pending values included; text as shown.
    QVariant value(int row, int column) const;
    QString text(int row, int column) const;

    bool isEditing() const { return m_editor != nullptr; }
    QLineEdit* editor() const { return m_editor; }
    // Starts typing in the current cell, with its text or with `text` in its place.
    bool beginEdit();
    bool beginEdit(const QString& text);
    void cancelEdit();
    // Commits the cell being typed and writes the pending row.
    [[nodiscard]] bool commitRow();
    // Opens the drop-down list of the current cell.
    void openDropDown();

    bool hasDropButton(int row, int column) const;

Q_SIGNALS:
    void beforeColUpdate(int column, const QVariant& oldValue, bool* cancel);
    void afterColUpdate(int column);
    void beforeUpdate(bool* cancel);
    void dropDownPick(int column);
    // Asked while a row is drawn; leave `style` empty for the normal look.
    void fetchRowStyle(int row, QString* style);
    // Before the grid acts on a key; set *key to 0 to swallow it.
    void keyDown(int* key, Qt::KeyboardModifiers modifiers);
    // The focus went to another control of the same window.
    void focusLost();
    void rowColChange(int previousRow, int previousColumn);
    void dblClick();
    // A row could not be written, or a cell's value was refused by its row;
    // the row stays as it was, nothing typed is lost.
    void commitFailed(const DbResult& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kRowHeight = 19;
    friend class GridSplitView;

    struct ColumnInfo
    {
        int width = 100;
        bool visible = true;
        bool readOnly = false;
        QPointer<DropDownList> dropDown;
    };

    void splitKeyPress(QKeyEvent* event);
    void splitMousePress(GridSplitView* view, int row, int column, bool onDropButton);
    void splitDoubleClick(int row, int column);
    void splitInputMethod(QInputMethodEvent* event);

    bool handleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    bool editorKey(QKeyEvent* event);
    bool moveTo(int row, int column);
    bool advance(int step);
    bool moveInSplit(int step);
    bool commitCellEdit();
    bool writeCell(int column, const QVariant& value);
    void closeEditor();
    void toggleCell();
    void showCurrent();
    void applyColumns();
    void placeEditor();
    void onModelReset();
    void onFocusChanged(QWidget* old, QWidget* now);
    void syncInputMethod();

    bool isEditable(int column) const;
    bool validColumn(int column) const { return column >= 0 && column < m_columns.size(); }
    GridSplitView* viewOf(int column) const;
    GridSplitView* viewOfSplit(int split) const;
    int splitOf(int column) const;
    QList<int> visibleColumns(int split) const;
    QList<int> visibleColumns() const;
    int firstEditableColumn() const;

    QPointer<WorkTableModel> m_model;
    QVector<ColumnInfo> m_columns;
    GridSplitView* m_frozenView;
    GridSplitView* m_mainView;
    QList<int> m_frozen;
    bool m_selectors[2] = {true, true};
    QHash<QString, GridStyle> m_styles;
    int m_row = -1;
    int m_col = -1;
    QLineEdit* m_editor = nullptr;
    QString m_editOriginal;
    // Typed or rewritten since the cell was opened; stays set after a
    // cancelled commit, so that the cell is checked again before it is left.
    bool m_editDirty = false;
    bool m_inColUpdate = false;
    int m_savedScroll = 0;
    bool m_homeEndRows = false;
};
