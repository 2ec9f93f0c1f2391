#pragma once

#include "platform/db/Database.h"
#include "platform/widgets/WorkTableModel.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QInputMethodEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Writes the rows a test needs; a statement that fails ends the run with its text.
inline void exec(const Database& db, const QString& sql, const QVariantList& values = {})
{
    if (const DbResult r = db.exec(sql, values); !r)
        qFatal("%s: %s", qPrintable(sql), qPrintable(r.engineText));
}

// Re-reads a list as its window would; a read that fails ends the run with its text.
inline void refresh(WorkTableModel& model)
{
    if (const DbResult r = model.refresh(); !r)
        qFatal("%s: %s", qPrintable(model.table()), qPrintable(r.engineText));
}

// Keys go where the user's would: to whatever holds the focus.
inline void type(const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

// Replaces the text of a field as typing does; Japanese arrives from the input method.
inline void type(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field->focusProxy() ? field->focusProxy() : field, &commit);
}

// The control holding the focus of its window, which the window has again
// when it is active again after a dialog.
inline bool hasFocusIn(QWidget* control)
{
    QWidget* focused = control->window()->focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused));
}

// Runs `steps` on the modal dialog that the caller opens next, as soon as it
// is open. A busy panel shown on the way runs queued calls before it opens,
// so the dialog is waited for; none within ten seconds fails the test.
template <class Dialog = QDialog>
void whenDialogOpens(std::function<void(Dialog*)> steps)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout,
                     [poll, deadline = QDeadlineTimer(10000), steps = std::move(steps)] {
                         auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
                         if (!dialog && !deadline.hasExpired())
                             return;
                         poll->stop();
                         poll->deleteLater();
                         QVERIFY2(dialog, "no dialog opened");
                         steps(dialog);
                     });
    poll->start();
}

// Runs `steps` on the modal dialog that the caller opens next, once it is
// active. A dialog the steps leave open is closed, and the test fails.
template <class Dialog = QDialog>
void onNextDialog(std::function<void(Dialog*)> steps)
{
    whenDialogOpens<Dialog>([steps = std::move(steps)](Dialog* dialog) {
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        steps(dialog);
        if (dialog->isVisible()) {
            dialog->reject();
            QFAIL("the dialog stayed open");
        }
    });
}
