/*
 * Counts, per window, the busy panels that stand, and shows each panel's text painted at once.
 * Both constructors end in show(), which raises the count under m_key before anything is painted.
 * The destructor lowers the count again, so isBusy is true exactly while at least one panel of the
 * window lives. A panel handed in by the caller is only hidden at the end; a panel made here is
 * also deleted later. With no window, nothing is counted or shown.
 */
#include "platform/widgets/BusyPanel.h"

#include "platform/widgets/InputBlock.h"
#include "platform/widgets/Panel3D.h"

#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QLabel>
#include <QWidget>

namespace {

// Windows with a busy panel up, and how many (an action may run inside another).
QHash<const QWidget*, int>& busyWindows()
{
    // Keyed by the window's address, which is never dereferenced, so the entry can still be
    // removed after the window itself has gone.
    static QHash<const QWidget*, int> windows;
    return windows;
}

} // namespace

BusyPanel::BusyPanel(QWidget* panel, QLabel* label, const QString& text)
    : m_block(std::make_unique<InputBlock>(panel->window())), m_panel(panel), m_label(label),
      m_window(panel->window()), m_key(panel->window())
{
    show(text);
}

BusyPanel::BusyPanel(QWidget* window, const QString& text)
    : m_window(window), m_key(window), m_ownPanel(window != nullptr)
{
    if (!window)
        return;
    m_block = std::make_unique<InputBlock>(window);
    auto* panel = new Panel3D(window);
    panel->setObjectName(QStringLiteral("busyPanel"));
    m_label = new QLabel(panel);
    m_label->setAlignment(Qt::AlignCenter);
    // The panel is at most 320 wide and centred: in a 600×400 window it is 320×56 at (140, 172).
    const QSize size(qMin(window->width(), 320), 56);
    panel->setGeometry(QRect(QPoint((window->width() - size.width()) / 2, (window->height() - size.height()) / 2),
                             size));
    m_label->setGeometry(panel->rect().adjusted(8, 8, -8, -8));
    m_panel = panel;
    show(text);
}

void BusyPanel::show(const QString& text)
{
    ++busyWindows()[m_key];
    m_label->setText(text);
    m_panel->show();
    m_panel->raise();
    m_window->repaint();
    // A painted window reaches the screen only through the event loop.
    BusyScope::showPainted();
}

BusyPanel::~BusyPanel()
{
    if (!m_key)
        return;
    // Nested panels share one entry. Only the last one out removes it, so isBusy stays true for an
    // outer action.
    if (--busyWindows()[m_key] == 0)
        busyWindows().remove(m_key);
    // m_panel is a QPointer: it is null if the panel went with its window, and then there is
    // nothing to hide.
    if (!m_panel)
        return;
    m_panel->hide();
    if (m_ownPanel)
        m_panel->deleteLater();
}

void BusyPanel::setText(const QString& text)
{
    if (!m_label)
        return;
    m_label->setText(text);
    m_panel->repaint();
    BusyScope::showPainted();
}

QWidget* BusyPanel::userWindow()
{
    // Falls back step by step: the active window, then the window of the focus widget, then the
    // window under the mouse. Null when none of them applies.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* focus = QApplication::focusWidget())
        return focus->window();
    QWidget* pointed = QApplication::widgetAt(QCursor::pos());
    return pointed ? pointed->window() : nullptr;
}

bool BusyPanel::isBusy(const QWidget* window)
{
    return busyWindows().contains(window);
}
