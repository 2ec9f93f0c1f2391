/*
 * Shows a WorkTableModel in a popup table and filters the view's key and mouse events. Enter or a
 * left-button release on a row picks that row; Escape or F4 closes the list. popup() sizes the
 * frame from the shown columns and up to ten rows, places it under the cell, and makes current the
 * row whose list column shows the given text. pick() stores the row before it hides the list and
 * emits, so a handler of picked can read pickedValue and pickedText.
 */
#include "platform/widgets/DropDownList.h"

#include "platform/widgets/WorkTableModel.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Rows have this fixed height, so popup can work out the list's height without measuring rows.
constexpr int kRowHeight = 19;
constexpr int kShownRows = 10;
// The column whose value a pick puts into the cell, and by which an opening list finds its row.
constexpr int kListField = 0;
}

DropDownList::DropDownList(QWidget* parent) : QFrame(parent, Qt::Popup), m_view(new QTableView(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_view);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setTabKeyNavigation(false);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_view->horizontalHeader()->setHighlightSections(false);
    // Keys are watched on the view and mouse releases on its viewport, which is where the mouse
    // events arrive.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    hide();
}

void DropDownList::setDataSource(WorkTableModel* model)
{
    m_model = model;
    m_view->setModel(model);
}

void DropDownList::setColumnHeadersVisible(bool visible)
{
    m_view->horizontalHeader()->setVisible(visible);
}

bool DropDownList::columnHeadersVisible() const
{
    return !m_view->horizontalHeader()->isHidden();
}

void DropDownList::setColumnWidth(int column, int pixels)
{
    m_view->setColumnWidth(column, pixels);
}

void DropDownList::setColumnVisible(int column, bool visible)
{
    m_view->setColumnHidden(column, !visible);
}

int DropDownList::rowCount() const
{
    // No model counts as no rows; pickedValue and pickedText likewise give empty values.
    return m_model ? m_model->rowCount() : 0;
}

QVariant DropDownList::pickedValue(int column) const
{
    return m_model ? m_model->value(m_pickedRow, column) : QVariant();
}

QString DropDownList::pickedText() const
{
    return m_model ? m_model->displayText(m_pickedRow, kListField) : QString();
}

void DropDownList::popup(const QRect& cell, const QString& text)
{
    if (!m_model)
        return;
    if (parentWidget())
        setFont(parentWidget()->font());
    // The width is two frames, 2 pixels more and a scroll bar, plus each shown column. Example:
    // frame 1, bar 16 and columns of 80 and 120 give 2 + 2 + 16 + 200 = 220, widened to the cell
    // if the cell is wider.
    int width = 2 * frameWidth() + 2 + m_view->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!m_view->isColumnHidden(c))
            width += m_view->columnWidth(c);
    // At least one row high even when empty, at most ten: 3 rows take 57 pixels, and 25 rows are
    // cut to 190, plus header and frame.
    const int rows = qBound(1, m_model->rowCount(), kShownRows);
    const int header = columnHeadersVisible() ? m_view->horizontalHeader()->sizeHint().height() : 0;
    const int height = rows * kRowHeight + header + 2 * frameWidth() + 4;
    QRect geometry(cell.bottomLeft() + QPoint(0, 1), QSize(qMax(width, cell.width()), height));
    if (const QScreen* screen = QGuiApplication::screenAt(cell.center())) {
        const QRect available = screen->availableGeometry();
        if (geometry.bottom() > available.bottom())
            geometry.moveBottom(cell.top() - 1);
        if (geometry.right() > available.right())
            geometry.moveRight(available.right());
    }
    setGeometry(geometry);

    // An empty text, or a text found in no row (a negative result), opens on the first row.
    const int row = text.isEmpty() ? 0 : qMax(0, m_model->firstRowShowing(kListField, text));
    show();
    // An empty model gets no current index, but the view still takes the focus, so keys reach the
    // filter.
    if (m_model->rowCount() > 0) {
        m_view->setCurrentIndex(m_model->index(row, kListField));
        m_view->scrollTo(m_view->currentIndex(), QAbstractItemView::PositionAtCenter);
    }
    m_view->setFocus();
}

void DropDownList::pick(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    // Rows out of range are ignored and leave the list open.
    m_pickedRow = row;
    hide();
    Q_EMIT picked(row);
}

bool DropDownList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            pick(m_view->currentIndex().row());
            // Returning true keeps Enter, Escape and F4 from the view itself.
            return true;
        }
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_F4) {
            hide();
            return true;
        }
    }
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_view->indexAt(mouse->position().toPoint());
        // Only a left-button release over a real row picks. A release on empty space below the
        // rows is passed on.
        if (index.isValid() && mouse->button() == Qt::LeftButton) {
            pick(index.row());
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
