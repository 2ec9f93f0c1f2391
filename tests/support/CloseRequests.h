#pragma once

#include <QApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <csignal>

// The ways a close or a click can reach a window while the user's action on it runs.
enum class CloseWay {
    Own,        // the window's own close, asked for during the action
    Main,       // the main window's close, asked for during the action
    Session,    // the end of the session, during the action
    ClickAfter, // 閉じる clicked, with a click on the action already queued behind it
    Term,       // SIGTERM (a shut-down), during the action
    Hup,        // SIGHUP (the session or terminal gone), during the action
};

// The ways that close the main window, and so end the program.
inline bool endsProgram(CloseWay way)
{
    return way == CloseWay::Main || way == CloseWay::Session || way == CloseWay::Term || way == CloseWay::Hup;
}

inline const char* closeWayName(CloseWay way)
{
    switch (way) {
    case CloseWay::Own: return "own close";
    case CloseWay::Main: return "main close";
    case CloseWay::Session: return "session end";
    case CloseWay::ClickAfter: return "click queued after 閉じる";
    case CloseWay::Term: return "SIGTERM";
    case CloseWay::Hup: return "SIGHUP";
    }
    return "";
}

// A close request waiting in the event queue: the first event processing of
// the action, or the program's loop after it, carries it.
inline void postClose(CloseWay way, QWidget* window, QWidget* main)
{
    QMetaObject::invokeMethod(
        qApp,
        [way, target = QPointer<QWidget>(way == CloseWay::Main ? main : window)] {
            if (way == CloseWay::Session) {
                QEvent quit(QEvent::Quit);
                QCoreApplication::sendEvent(qApp, &quit);
            } else if (way == CloseWay::Term || way == CloseWay::Hup) {
                std::raise(way == CloseWay::Term ? SIGTERM : SIGHUP);
            } else if (target) {
                target->close();
            }
        },
        Qt::QueuedConnection);
}

// A click that the window system has queued for `control`: it arrives after
// whatever runs now.
inline void queueClick(QWidget* control)
{
    const QPointF at = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(control, new QMouseEvent(type, at, global, Qt::LeftButton,
                                                             type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                              : Qt::NoButton,
                                                             Qt::NoModifier));
}

// Notes whether a press or release reaches `control` itself, past every
// application-wide filter.
class ClickReached : public QObject
{
public:
    explicit ClickReached(QWidget* control) { control->installEventFilter(this); }

    bool reached = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
            reached = true;
        return false;
    }
};
