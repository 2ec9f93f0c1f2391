#include "platform/widgets/BusyPanel.h"

#include "platform/widgets/InputBlock.h"

#include <QHash>
#include <QLabel>
#include <QWidget>

namespace {

// Windows with a busy panel up, and how many (an action may run inside another).
QHash<const QWidget*, int>& busyWindows()
{
    static QHash<const QWidget*, int> windows;
    return windows;
}

} // namespace

BusyPanel::BusyPanel(QWidget* panel, QLabel* label, const QString& text)
    : m_block(std::make_unique<InputBlock>(panel->window())), m_panel(panel), m_label(label)
{
    ++busyWindows()[panel->window()];
    label->setText(text);
    panel->show();
    panel->raise();
    panel->repaint();
}

BusyPanel::~BusyPanel()
{
    m_panel->hide();
    const QWidget* window = m_panel->window();
    if (--busyWindows()[window] == 0)
        busyWindows().remove(window);
}

void BusyPanel::setText(const QString& text)
{
    m_label->setText(text);
    m_panel->repaint();
}

bool BusyPanel::isBusy(const QWidget* window)
{
    return busyWindows().contains(window);
}
