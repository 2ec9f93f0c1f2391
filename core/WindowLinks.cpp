/*
 * Keeps one process-wide table of openers keyed by window, and one receiver pointer, both in
 * function-local statics. open looks the window up, runs its opener and logs which of the two
 * steps failed. The focusing variant finds shown windows by the objectName that windowName
 * returns, so a window needs that object name for the focus to land in it.
 */
#include "core/WindowLinks.h"

#include <QApplication>
#include <QDebug>
#include <QHash>
#include <QWidget>

namespace WindowLinks {

namespace {

QHash<LinkedWindow, Opener>& openers()
{
    static QHash<LinkedWindow, Opener> registered;
    return registered;
}

QuotationReceiver*& current()
{
    static QuotationReceiver* receiver = nullptr;
    return receiver;
}

} // namespace

QString windowName(LinkedWindow window)
{
    switch (window) {
    case LinkedWindow::Frm顧客情報:
        return QStringLiteral("Frm顧客情報");
    case LinkedWindow::Frm商品情報:
        return QStringLiteral("Frm商品情報");
    case LinkedWindow::Frmコード:
        return QStringLiteral("Frmコード");
    case LinkedWindow::Frm設定:
        return QStringLiteral("Frm設定");
    case LinkedWindow::Frmデータ変換:
        return QStringLiteral("Frmデータ変換");
    case LinkedWindow::Frm表紙:
        return QStringLiteral("Frm表紙");
    }
    // Reached only for a value outside the enumerators; the number then names the window in
    // warnings.
    return QString::number(static_cast<int>(window));
}

void setOpener(LinkedWindow window, Opener opener)
{
    // Setting an opener again replaces the earlier one, because QHash::insert overwrites an
    // existing key.
    if (opener)
        openers().insert(window, std::move(opener));
    else
        openers().remove(window);
}

bool open(LinkedWindow window)
{
    const auto found = openers().constFind(window);
    if (found == openers().constEnd()) {
        qWarning().noquote() << "window" << windowName(window) << "not opened: no subsystem registered it";
        return false;
    }
    if (!(*found)()) {
        qWarning().noquote() << "window" << windowName(window) << "not opened: it could not be shown";
        return false;
    }
    return true;
}

bool open(LinkedWindow window, const QString& focusControl)
{
    if (!open(window))
        return false;
    const QString name = windowName(window);
    // Every visible top-level widget with the name gets the focus; findChild searches all
    // descendants by objectName.
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown->objectName() != name || !shown->isVisible())
            continue;
        if (QWidget* control = shown->findChild<QWidget*>(focusControl);
            control && control->isEnabled() && control->isVisible())
            control->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void setReceiver(QuotationReceiver* receiver)
{
    // The receiver is only stored, not owned; passing null clears it, which receiver() then
    // reports.
    current() = receiver;
}

QuotationReceiver* receiver()
{
    return current();
}

} // namespace WindowLinks
