#pragma once

#include <QTableView>

class SheetGrid;

// One split of a SheetGrid: a table view that only draws, scrolls and hands
// every key, click and input-method event to its grid, which owns the current
// cell, the cell editor and the commit rules.
class GridSplitView final : public QTableView
{
public:
    GridSplitView(SheetGrid* grid, QWidget* parent);

    // Room left free under the rows, so that a split without a horizontal
    // scroll bar scrolls in step with one that has it.
    void setBottomMargin(int pixels);
    // The drop button drawn in the current cell of a column with a drop-down list.
    QRect dropButtonRect(const QModelIndex& index) const;
    SheetGrid* grid() const { return m_grid; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void updateGeometries() override;

private:
    SheetGrid* m_grid;
    int m_bottomMargin = 0;
};
