#pragma once

#include "platform/db/DbResult.h"
#include "platform/db/LockWait.h"

// One user action: the click and everything it sets off, the boxes it shows
// and the reads that follow a store included. While it lives its statements
// wait for a lock kLockWaitMs in all (LockBudget), and MsgDispFailure tells
// only the first failure of each cause: a lock that stopped one statement
// stops those after it at once, and is told once. An action inside another
// is part of the outer one.
class UserAction
{
public:
    UserAction();
    ~UserAction();
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

    // True, and noted, when no failure of this cause has been told in the
    // running action, or when no action is running.
    [[nodiscard]] static bool firstOfItsCause(DbFailure failure);

private:
    LockBudget m_budget;
    bool m_outermost;
};
