#pragma once

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QtDebug>

#include <functional>

// Finds a control by its name; warns with the name when it is missing, so that
// a failing QVERIFY(control<…>(…)) says which control was not there.
template <class T>
T* control(QWidget* window, const QString& name)
{
    T* found = window->findChild<T*>(name);
    if (!found)
        qWarning().noquote() << "control not found:" << name;
    return found;
}

// The shown top-level windows named `name`: more than one when a window was
// opened twice.
inline QList<QWidget*> shownWindows(const QString& name)
{
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            found << w;
    return found;
}

// The first of them, or null.
inline QWidget* shownWindow(const QString& name)
{
    return shownWindows(name).value(0);
}

// Calls `action` whenever `watched` is shown (a busy panel, a dialog).
class OnShow : public QObject
{
public:
    OnShow(QWidget* watched, std::function<void()> action) : m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_action();
        return false;
    }

private:
    std::function<void()> m_action;
};

// One typed character as the keyboard gives it to the window system: the key
// goes where the window sends keys, to the open popup's list while one is open.
inline void typeCharacter(QWidget* window, const QString& character)
{
    const char16_t c = character.at(0).unicode();
    const Qt::Key code = c >= u'a' && c <= u'z' ? Qt::Key(Qt::Key_A + (c - u'a'))
        : c >= u'A' && c <= u'Z'                ? Qt::Key(Qt::Key_A + (c - u'A'))
        : c >= u'0' && c <= u'9'                ? Qt::Key(Qt::Key_0 + (c - u'0'))
                                                : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, window->window()->windowHandle(), code, character, Qt::NoModifier);
}
