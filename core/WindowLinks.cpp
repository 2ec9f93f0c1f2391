#include "core/WindowLinks.h"

#include <QHash>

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

void setReceiver(QuotationReceiver* receiver)
{
    current() = receiver;
}

QuotationReceiver* receiver()
{
    return current();
}

} // namespace WindowLinks
