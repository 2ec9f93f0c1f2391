#include "platform/widgets/GridSplitView.h"

#include "platform/widgets/SheetGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Draws the drop button into the current cell of a drop-down column, as the
// old grid did, so that the list can be found without knowing its key.
class GridDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const auto* view = dynamic_cast<const GridSplitView*>(option.widget);
        if (!view || !view->grid()->hasDropButton(index.row(), index.column()))
            return;
        const QRect button = view->dropButtonRect(index);
        QStyleOptionButton opt;
        opt.rect = button;
        opt.state = QStyle::State_Enabled | QStyle::State_Raised;
        opt.palette = option.palette;
        view->style()->drawControl(QStyle::CE_PushButtonBevel, &opt, painter, view);
        QStyleOption arrow;
        arrow.rect = button.adjusted(3, 5, -3, -5);
        arrow.palette = option.palette;
        arrow.state = QStyle::State_Enabled;
        view->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, view);
    }
};

} // namespace

GridSplitView::GridSplitView(SheetGrid* grid, QWidget* parent) : QTableView(parent), m_grid(grid)
{
    setItemDelegate(new GridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab comes to the grid, which moves along the row.
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setAttribute(Qt::WA_InputMethodEnabled);
    // A header click would select a row or column past the commit rules.
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void GridSplitView::setBottomMargin(int pixels)
{
    m_bottomMargin = pixels;
    updateGeometries();
}

// The table view sets its margins for the headers; the bottom one is ours.
void GridSplitView::updateGeometries()
{
    QTableView::updateGeometries();
    const QMargins m = viewportMargins();
    if (m.bottom() != m_bottomMargin)
        setViewportMargins(m.left(), m.top(), m.right(), m_bottomMargin);
}

QRect GridSplitView::dropButtonRect(const QModelIndex& index) const
{
    const QRect cell = visualRect(index);
    const int w = qMin(cell.height(), 17);
    return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

void GridSplitView::keyPressEvent(QKeyEvent* event)
{
    m_grid->splitKeyPress(event);
}

void GridSplitView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || event->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(event);
        return;
    }
    const bool onDropButton = dropButtonRect(index).contains(event->position().toPoint());
    m_grid->splitMousePress(this, index.row(), index.column(), onDropButton);
}

void GridSplitView::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging must not move the current cell past the commit rules.
    event->accept();
}

void GridSplitView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void GridSplitView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton)
        m_grid->splitDoubleClick(index.row(), index.column());
}

void GridSplitView::inputMethodEvent(QInputMethodEvent* event)
{
    m_grid->splitInputMethod(event);
}
