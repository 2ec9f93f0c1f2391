#pragma once

#include <QFrame>
#include <QVariant>

class QTableView;
class WorkTableModel;

// The stand-in for the old drop-down grid: a list popped up under a grid cell,
// showing the rows of its data control. A pick (click or Enter) remembers the
// row and emits picked(); the grid then puts the value of its first column
// into the cell.
class DropDownList : public QFrame
{
    Q_OBJECT

public:
    explicit DropDownList(QWidget* parent = nullptr);

    void setDataSource(WorkTableModel* model);
    WorkTableModel* dataSource() const { return m_model; }
    void setColumnHeadersVisible(bool visible);
    bool columnHeadersVisible() const;
    void setColumnWidth(int column, int pixels);
    void setColumnVisible(int column, bool visible);
    int rowCount() const;

    // The row picked last (-1 before the first pick) and its values.
    int pickedRow() const { return m_pickedRow; }
    QVariant pickedValue(int column) const;
    QString pickedText() const;

    // Opens under `cell` (global coordinates) on the row showing `text`.
    void popup(const QRect& cell, const QString& text);
    // Picks the row as a click would.
    void pick(int row);

Q_SIGNALS:
    void picked(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WorkTableModel* m_model = nullptr;
    QTableView* m_view;
    int m_pickedRow = -1;
};
