#pragma once

#include <QApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

// The ways a close or a click can reach a window while the user's action on it runs.
enum class CloseWay {
    Own,        // the window's own close, asked for during the action
    Main,       // the main window's close, asked for during the action
    Session,    // the end of the session, during the action
    ClickAfter, // 閉じる clicked, with a click on the action already queued behind it
};

inline const char* closeWayName(CloseWay way)
{
    switch (way) {
    case CloseWay::Own: return "own close";
    case CloseWay::Main: return "main close";
    case CloseWay::Session: return "session end";
    case CloseWay::ClickAfter: return "click queued after 閉じる";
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
