#include "platform/ui/MessagePresenter.h"

#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

class BoxPresenter final : public MessagePresenter
{
public:
    bool present(const MessageBoxRequest& request) override
    {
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
        return box.exec() == QMessageBox::Yes;
    }
};

BoxPresenter g_boxPresenter;

} // namespace

void installMessageBoxes()
{
    setProgramMessagePresenter(&g_boxPresenter);
}
