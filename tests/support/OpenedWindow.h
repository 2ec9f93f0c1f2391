#pragma once

#include "tests/support/GuiFixture.h"
#include "tests/support/OvreltaFixture.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTest>

// A window opened by a button of the main window, found by its object name,
// over a started program whose data `prepare` writes.
struct OpenedWindow
{
    OpenedWindow(const std::function<void(const Database&)>& prepare, const char* button, const QString& name)
        : s(prepare)
    {
        QTest::mouseClick(s.find<QAbstractButton>(button), Qt::LeftButton);
        window = shownWindow(name);
        if (!window)
            qFatal("%s did not open", qPrintable(name));
        QApplication::setActiveWindow(window);
    }
    template <class T>
    T* find(const char* name) const
    {
        return control<T>(window, QString::fromUtf8(name));
    }
    void click(const char* name) const { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }

    StartedOvrelta s;
    QPointer<QWidget> window;
};
