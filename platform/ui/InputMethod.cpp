/*
 * Turns input-method input on or off for a control and also for its focused descendant, then has
 * the platform input method reread both settings.
 */
#include "platform/ui/InputMethod.h"

#include <QApplication>
#include <QInputMethod>
#include <QWidget>

namespace {

void apply(QWidget* widget, bool open, Qt::InputMethodHints hints)
{
    widget->setAttribute(Qt::WA_InputMethodEnabled, open);
    // A closed widget keeps the given hints and also prefers Latin input.
    widget->setInputMethodHints(open ? hints : hints | Qt::ImhPreferLatin);
}

} // namespace

void SetIME(QWidget* control, bool open, Qt::InputMethodHints hints)
{
    if (!control)
        return;
    apply(control, open, hints);
    QWidget* focused = QApplication::focusWidget();
    if (!focused || (focused != control && !control->isAncestorOf(focused)))
        return;
    if (focused != control)
        apply(focused, open, hints);
    QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}
