#pragma once

// The program busy with a user action's work (a busy panel, the conversion's
// run). While it is busy, or a box or dialog runs a loop of its own, no
// window goes: a close asked for meanwhile (its 閉じる, the window system's
// close box, the end of the session) is held, and a window's deletion waits.
// Both are carried out from the program's own loop once the work and every
// box have ended, so that a handler always runs to its end on a living
// window. A scope inside another is part of it.
class BusyScope
{
public:
    BusyScope();
    // Ends the work: a click made while it ran is dropped, so that it
    // starts nothing now; typed keys wait for their turn (TypeAhead).
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    // True while the program is busy or a modal window runs its loop.
    [[nodiscard]] static bool running();

    // Lets what the work painted reach the screen; input waits meanwhile,
    // and closes and deletions stay held. Only inside a busy scope.
    static void showPainted();

    // Takes the input made until now, as at the end of the work: before a
    // box appears, so that no key typed earlier answers it. A close asked
    // for meanwhile is held.
    static void takeWaitingInput();
};
