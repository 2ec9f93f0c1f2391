#include "platform/widgets/BusyPanel.h"

#include <QApplication>
#include <QEvent>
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

bool startsSomething(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

// Swallows, application-wide, every input that could start something in the
// busy window. Releases pass: they only finish what began before.
class BusyPanel::InputBlock : public QObject
{
public:
    explicit InputBlock(const QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~InputBlock() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!startsSomething(event->type()))
            return false;
        const auto* widget = qobject_cast<const QWidget*>(watched);
        for (const QObject* o = watched; !widget && o; o = o->parent())
            widget = qobject_cast<const QWidget*>(o);
        if (!widget || widget->window() != m_window)
            return false;
        // An accepted override keeps the key from being tried as a shortcut.
        event->accept();
        return true;
    }

private:
    const QWidget* m_window;
};

BusyPanel::BusyPanel(QWidget* panel, QLabel* label, const QString& text)
    : m_block(std::make_unique<InputBlock>(panel->window())), m_panel(panel)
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

bool BusyPanel::isBusy(const QWidget* window)
{
    return busyWindows().contains(window);
}
