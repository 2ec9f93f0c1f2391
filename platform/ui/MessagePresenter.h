#pragma once

#include <QString>

enum class MessageIcon { Question, Information, Exclamation, Critical };
enum class MessageButtons { YesNo, Ok };

struct MessageBoxRequest
{
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    bool defaultYes = true; // for YesNo: which button is preselected
};

// Where message boxes are shown: a real modal box in the program, a script in tests.
class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;
    // Shows the box and returns true exactly when it was answered Yes.
    virtual bool present(const MessageBoxRequest& request) = 0;
};

MessagePresenter& messagePresenter();
// Installs another presenter (tests); nullptr restores the real one. Not owned.
void setMessagePresenter(MessagePresenter* presenter);
