/*
 * Records each box and runs the onShown callback before answering from the queue, so the callback
 * also sees a box that is then failed as unexpected and answered false.
 */
#include "tests/support/ScriptedPresenter.h"

#include "tests/support/UnexpectedSeam.h"

bool ScriptedPresenter::present(const MessageBoxRequest& request)
{
    m_shown << request;
    if (m_onShown)
        m_onShown(request);
    if (m_answers.isEmpty()) {
        ++m_unexpected;
        failUnexpected(QStringLiteral("message box: %1: %2").arg(request.title, request.text));
        return false;
    }
    return m_answers.dequeue();
}
