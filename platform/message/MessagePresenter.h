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

// Where message boxes are shown: a real modal box in the program, a script in
// tests. Logic that asks the user reaches the box through this seam only, so
// it links no window code; the program installs the real box at start-up.
class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;
    // Shows the box and returns true exactly when it was answered Yes.
    virtual bool present(const MessageBoxRequest& request) = 0;
};

// Without any presenter installed nothing is shown and every question is answered No.
MessagePresenter& messagePresenter();
// Installs another presenter (tests); nullptr restores the program's own. Not owned.
void setMessagePresenter(MessagePresenter* presenter);
// The program's own presenter, which nullptr restores. Not owned.
void setProgramMessagePresenter(MessagePresenter* presenter);
