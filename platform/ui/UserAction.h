#pragma once

// One user action, from its first statement to its end. While an action runs,
// or a box or dialog runs a loop of its own, no window goes: a close asked
// for meanwhile (its 閉じる, the window system's close box, the end of the
// session) is held, and a window's deletion waits. Both are carried out from
// the program's own loop once every action and box has ended, so that a
// handler always runs to its end on a living window. An action inside
// another is part of it.
class UserAction
{
public:
    UserAction();
    // Ends the action: input made while it ran is dropped, so that a click
    // queued meanwhile starts nothing now.
    ~UserAction();
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

    // True while an action runs or a modal window runs its loop.
    [[nodiscard]] static bool running();

    // Lets what the action painted reach the screen; input waits meanwhile,
    // and closes and deletions stay held. Only inside an action.
    static void showPainted();
};
