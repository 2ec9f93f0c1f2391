#pragma once

#include "platform/widgets/SheetGrid.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <functional>

// Pages as a user does, with Page_Down from the first row until no page goes
// further, then with Page_Up back to the first, painting with `paint` after every
// page. The last row reached on the way down.
inline int pageToTheEndAndBack(const std::function<int()>& currentRow, const std::function<void()>& paint)
{
    const auto page = [&](Qt::Key key) {
        const int before = currentRow();
        QTest::keyClick(QApplication::focusWidget(), key);
        paint();
        QApplication::processEvents();
        return currentRow() != before;
    };
    while (page(Qt::Key_PageDown)) {
    }
    const int bottom = currentRow();
    while (page(Qt::Key_PageUp)) {
    }
    return bottom;
}

inline int pageToTheEndAndBack(QTableView* view)
{
    int column = 0;
    while (view->isColumnHidden(column))
        ++column;
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, column));
    return pageToTheEndAndBack([view] { return view->currentIndex().row(); },
                               [view] { view->viewport()->repaint(); });
}

inline int pageToTheEndAndBack(SheetGrid* grid)
{
    grid->setFocus();
    grid->setCurrentRow(0);
    return pageToTheEndAndBack([grid] { return grid->currentRow(); },
                               [grid] {
                                   for (QTableView* split : grid->findChildren<QTableView*>())
                                       if (split->isVisible())
                                           split->viewport()->repaint();
                               });
}
