#include "platform/ui/MessagePresenter.h"

#include "platform/ui/BusyScope.h"
#include "platform/ui/WindowRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A box's keys answer it at once. Qt carries out a button's letter, its
// Alt+letter and Space by a click that comes later, and a close held
// meanwhile would cancel the box in between, overturning the answer given.
class AnswerAtOnce final : public QObject
{
public:
    explicit AnswerAtOnce(QMessageBox& box) : m_box(box)
    {
        box.installEventFilter(this);
        for (QAbstractButton* button : box.buttons())
            button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (event->type() == QEvent::Shortcut && button)
            return answer(button);
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            return false;
        if (key->key() == Qt::Key_Space && button && key->modifiers() == Qt::NoModifier)
            return answer(button);
        // Alt+letter reaches the box as a key while the window system has not
        // yet made the box the active window, where no shortcut is matched.
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::AltModifier)
            return false;
        for (QAbstractButton* choice : m_box.buttons())
            if (!choice->shortcut().isEmpty() && choice->shortcut()[0].key() == key->key())
                return answer(choice);
        return false;
    }

private:
    static bool answer(QAbstractButton* button)
    {
        if (button->isEnabled() && button->isVisible())
            button->click();
        return true;
    }

    QMessageBox& m_box;
};

class BoxPresenter final : public MessagePresenter
{
public:
    bool present(const MessageBoxRequest& request) override
    {
        BusyScope::takeWaitingInput();
        QMessageBox box(WindowRegistry::dialogParent());
        box.setWindowTitle(request.title);
        box.setText(request.text);
        switch (request.icon) {
        case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        }
        if (request.buttons == MessageButtons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(request.defaultYes ? QMessageBox::Yes : QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        // A failure is told before the program closes: a close asked for
        // meanwhile waits for its OK. A question is still cancelled.
        if (request.icon == MessageIcon::Critical && request.buttons == MessageButtons::Ok)
            WindowRegistry::keepThroughCloses(&box);
        const AnswerAtOnce keys(box);
        return box.exec() == QMessageBox::Yes;
    }
};

BoxPresenter g_boxPresenter;

} // namespace

void installMessageBoxes()
{
    setProgramMessagePresenter(&g_boxPresenter);
}
