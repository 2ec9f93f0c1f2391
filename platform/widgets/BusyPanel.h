#pragma once

#include "platform/db/LockWait.h"
#include "platform/ui/BusyScope.h"

#include <QPointer>
#include <QString>

#include <memory>

class InputBlock;
class QLabel;
class QWidget;

// A busy panel for the length of one user action on the database: shown with
// its text and painted at once, with the whole window under it, so that a box
// answered just before does not stay on screen while the work waits. While it
// stands the window takes no input, so that a second click cannot start the
// same action again, and the action's statements wait for a lock as one
// (LockBudget). The work runs without an event loop; the block also covers
// anything the work itself might run. The panel is one BusyScope: no window
// goes while it stands, and clicks made meanwhile are dropped at its end.
class BusyPanel
{
public:
    BusyPanel(QWidget* panel, QLabel* label, const QString& text);
    // For a window without a panel of its own: one made in its middle for the
    // action. Without a window, only the action's lock budget.
    BusyPanel(QWidget* window, const QString& text);
    ~BusyPanel();
    BusyPanel(const BusyPanel&) = delete;
    BusyPanel& operator=(const BusyPanel&) = delete;

    // A new text while the work goes on, on screen at once.
    void setText(const QString& text);

    // The window the user acts in: the active one; without a window manager
    // that activates windows, the one holding the focus or under the mouse.
    static QWidget* userWindow();

    // True while a busy panel of `window` stands. Handlers check it, as a
    // button can also be clicked without any input event (QAbstractButton::click).
    static bool isBusy(const QWidget* window);

private:
    void show(const QString& text);

    BusyScope m_action;
    std::unique_ptr<InputBlock> m_block;
    QPointer<QWidget> m_panel;
    QPointer<QLabel> m_label;
    QPointer<QWidget> m_window;
    const QWidget* m_key;
    bool m_ownPanel = false;
    LockBudget m_budget;
};
