#pragma once

#include <QWidget>
#include <QtDebug>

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
