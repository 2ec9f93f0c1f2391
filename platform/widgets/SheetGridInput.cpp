// The sheet's keyboard, mouse and input-method handling: how keys move the
// cursor, open lists and commit cells in both splits.
#include "platform/widgets/SheetGrid.h"

#include "platform/widgets/DropDownList.h"
#include "platform/widgets/GridSplitView.h"
#include "platform/widgets/WorkTableModel.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isDropKey(int key, Qt::KeyboardModifiers modifiers)
{
    // F4 and Alt+Down are the two keys that open a cell's list.
    return key == Qt::Key_F4 || (key == Qt::Key_Down && (modifiers & Qt::AltModifier));
}

} // namespace

void SheetGrid::toggleCell()
{
    // Only an editable YesNo cell toggles. Any non-zero stored value counts as on, and the
    // opposite is written straight into the row, with no column hooks.
    if (!isEditable(m_col) || m_model->kind(m_col) != CellText::Kind::YesNo)
        return;
    const bool on = CellText::normalized(CellText::Kind::YesNo, value(m_row, m_col)).toLongLong() != 0;
    (void)writeCell(m_col, !on); // a refusal is told within
}

void SheetGrid::openDropDown()
{
    DropDownList* list = columnDropDown(m_col);
    // An editor is opened first, so a pick from the list lands in its text. The popup is placed at
    // the editor's screen rectangle.
    if (!list || !beginEdit())
        return;
    const QRect cell(m_editor->mapToGlobal(QPoint(0, 0)), m_editor->size());
    list->popup(cell, m_editor->text());
}

bool SheetGrid::handleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // One page is the visible rows minus one, and at least 1. A 200-pixel viewport gives 200 / 19
    // = 10, so a page of 9.
    const int page = qMax(1, m_mainView->viewport()->height() / kRowHeight - 1);
    // Keys handled here return true even when the move is refused, so the event is still consumed.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        advance(1);
        return true;
    case Qt::Key_Tab:
        // Tab past the last cell hands focus to the next control; Backtab does the same backwards.
        if (!advance(1))
            focusNextChild();
        return true;
    case Qt::Key_Backtab:
        if (!advance(-1))
            focusPreviousChild();
        return true;
    case Qt::Key_Left:
        moveInSplit(-1);
        return true;
    case Qt::Key_Right:
        moveInSplit(1);
        return true;
    case Qt::Key_Up:
        setCurrentRow(m_row - 1);
        return true;
    case Qt::Key_Down:
        if (modifiers & Qt::AltModifier)
            openDropDown();
        else
            setCurrentRow(m_row + 1);
        return true;
    case Qt::Key_PageUp:
        setCurrentRow(qMax(0, m_row - page));
        return true;
    case Qt::Key_PageDown:
        setCurrentRow(qMin(rowCount() - 1, m_row + page));
        return true;
    case Qt::Key_Home:
        // Home and End stay within the current split's columns unless Ctrl is held or
        // m_homeEndRows is set.
        if ((modifiers & Qt::ControlModifier) || m_homeEndRows)
            setCurrentRow(0);
        else if (const QList<int> c = visibleColumns(splitOf(m_col)); !c.isEmpty())
            moveTo(m_row, c.first());
        return true;
    case Qt::Key_End:
        if ((modifiers & Qt::ControlModifier) || m_homeEndRows)
            setCurrentRow(rowCount() - 1);
        else if (const QList<int> c = visibleColumns(splitOf(m_col)); !c.isEmpty())
            moveTo(m_row, c.last());
        return true;
    case Qt::Key_F2:
        beginEdit();
        return true;
    case Qt::Key_F4:
        openDropDown();
        return true;
    case Qt::Key_Space:
        // Space toggles only YesNo cells. On any other cell it falls through to the typed-text
        // case and starts editing with a space.
        if (m_model && m_model->kind(m_col) == CellText::Kind::YesNo) {
            toggleCell();
            return true;
        }
        break;
    case Qt::Key_Backspace:
        beginEdit(QString());
        return true;
    default:
        break;
    }
    // Printable text without Ctrl or Alt starts editing, replacing the cell's text with what was
    // typed.
    if (!text.isEmpty() && text.at(0).isPrint() && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        beginEdit(text);
        return true;
    }
    return false;
}

void SheetGrid::splitKeyPress(QKeyEvent* event)
{
    // The user acts in the list: rows that could not be read are tried again.
    if (m_model)
        m_model->readAgain();
    int key = event->key();
    // A keyDown handler may change the key or set it to 0 to swallow it. A changed key is handled
    // without its text, so no character is typed.
    Q_EMIT keyDown(&key, event->modifiers());
    const bool swallowed = key == 0 && event->key() != 0;
    if (swallowed || handleKey(key, event->modifiers(), key == event->key() ? event->text() : QString()))
        event->accept();
    else
        event->ignore();
}

// Keys typed into the cell editor. The caret keys stay in the text until it
// is at its edge; the keys that leave the cell commit it first.
bool SheetGrid::editorKey(QKeyEvent* event)
{
    int key = event->key();
    Q_EMIT keyDown(&key, event->modifiers());
    // Returning true consumes the key. Returning false lets the editor handle it itself.
    if (key == 0 && event->key() != 0)
        return true;
    // A keyDown handler may have closed the editor; the key then acts as an ordinary grid key.
    if (!m_editor) {
        handleKey(key, event->modifiers(), QString());
        return true;
    }
    switch (key) {
    case Qt::Key_Escape:
        cancelEdit();
        return true;
    case Qt::Key_Left:
        // Left leaves the cell only from position 0 with no selection; otherwise it moves the
        // caret. Right works the same at the end of the text.
        if (m_editor->cursorPosition() > 0 || m_editor->hasSelectedText())
            return false;
        moveInSplit(-1);
        return true;
    case Qt::Key_Right:
        if (m_editor->cursorPosition() < m_editor->text().size() || m_editor->hasSelectedText())
            return false;
        moveInSplit(1);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Space:
    case Qt::Key_F2:
        return false;
    default:
        break;
    }
    // These keys go through handleKey. Its moves go through moveTo, which commits the cell before
    // leaving it.
    if (isEnterKey(key) || isDropKey(key, event->modifiers()) || key == Qt::Key_Tab || key == Qt::Key_Backtab
        || key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
        return handleKey(key, event->modifiers(), QString());
    return false;
}

bool SheetGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress)
        return editorKey(static_cast<QKeyEvent*>(event));
    if (watched == m_editor && event->type() == QEvent::ShortcutOverride) {
        // The window's shortcuts must not take the keys that finish a cell.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (isEnterKey(key) || key == Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SheetGrid::splitMousePress(GridSplitView* view, int row, int column, bool onDropButton)
{
    if (m_model)
        m_model->readAgain();
    // A first click only moves the cursor. A click on the cell that was already current starts
    // editing, or opens the list when it hits the drop button. A YesNo cell toggles on any click
    // that moved or kept the cursor.
    const bool wasCurrent = row == m_row && column == m_col;
    // An open editor keeps focus until moveTo has committed it.
    if (!m_editor)
        view->setFocus();
    if (!moveTo(row, column))
        return;
    if (m_model->kind(column) == CellText::Kind::YesNo)
        toggleCell();
    else if (onDropButton && wasCurrent && columnDropDown(column))
        openDropDown();
    else if (wasCurrent)
        beginEdit();
}

void SheetGrid::splitDoubleClick(int row, int column)
{
    // Counts only on the current cell, which the preceding press has moved to.
    if (row != m_row || column != m_col)
        return;
    Q_EMIT dblClick();
}

void SheetGrid::splitInputMethod(QInputMethodEvent* event)
{
    // Input-method composition that starts on the grid opens an empty editor and forwards the
    // event to it, so the composed text goes into the cell.
    if (!m_editor && !beginEdit(QString())) {
        event->ignore();
        return;
    }
    QCoreApplication::sendEvent(m_editor, event);
}

void SheetGrid::onFocusChanged(QWidget* old, QWidget* now)
{
    const auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    // Acts only when focus leaves the grid for another widget of the same window. A move to
    // another window, or to no widget at all, keeps the editor open. The commit's result is not
    // used; focusLost is emitted either way.
    if (!inside(old) || inside(now) || !now || now->window() != window())
        return;
    commitCellEdit();
    Q_EMIT focusLost();
}

void SheetGrid::syncInputMethod()
{
    // The grid's own input-method flag and hints are copied to both views and to the editor, if
    // there is one.
    const bool allowed = testAttribute(Qt::WA_InputMethodEnabled);
    for (QWidget* w : {static_cast<QWidget*>(m_frozenView), static_cast<QWidget*>(m_mainView),
                       static_cast<QWidget*>(m_editor)}) {
        if (!w)
            continue;
        w->setAttribute(Qt::WA_InputMethodEnabled, allowed);
        w->setInputMethodHints(inputMethodHints());
    }
}
