#include "core/WindowLinks.h"

#include <QApplication>
#include <QHash>
#include <QWidget>

namespace WindowLinks {

namespace {

QHash<QString, Opener>& openers()
{
    static QHash<QString, Opener> registered;
    return registered;
}

QuotationReceiver*& current()
{
    static QuotationReceiver* receiver = nullptr;
    return receiver;
}

} // namespace

void setOpener(const QString& windowName, Opener opener)
{
    if (opener)
        openers().insert(windowName, std::move(opener));
    else
        openers().remove(windowName);
}

bool open(const QString& windowName)
{
    const auto found = openers().constFind(windowName);
    if (found == openers().constEnd())
        return false;
    (*found)();
    return true;
}

bool open(const QString& windowName, const QString& focusControl)
{
    if (!open(windowName))
        return false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != windowName || !window->isVisible())
            continue;
        if (QWidget* control = window->findChild<QWidget*>(focusControl);
            control && control->isEnabled() && control->isVisible())
            control->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void setReceiver(QuotationReceiver* receiver)
{
    current() = receiver;
}

QuotationReceiver* receiver()
{
    return current();
}

} // namespace WindowLinks
