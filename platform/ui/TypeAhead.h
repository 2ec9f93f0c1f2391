#pragma once

class QEvent;
class QObject;

// Keys typed while an action runs are kept in order and delivered once it
// has ended, to the widget that has the focus then, as a message queue
// would; a key typed before a box appeared never answers that box. A key
// that cannot be kept (one with Ctrl, Alt or Meta, which may be a shortcut)
// drops the whole run typed blind, up to the user's next pause, with a
// beep: never only its middle.
namespace TypeAhead {

// Takes a key sent to `receiver` while an action runs: kept for later, or
// dropped with its run. True when the caller swallows the event.
[[nodiscard]] bool take(QObject* receiver, QEvent* event);
// Once no action runs: a new key waits behind the keys still kept, and one
// typed in a run being dropped is dropped too. True when taken.
[[nodiscard]] bool holdBehind(QObject* receiver, QEvent* event);
[[nodiscard]] bool pending();
// Hands the kept keys, in order, to the focus widget; stops as soon as an
// action or a box runs again.
void deliver();

} // namespace TypeAhead
