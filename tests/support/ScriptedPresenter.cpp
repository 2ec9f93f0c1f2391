#include "tests/support/ScriptedPresenter.h"

#include <QtDebug>

bool ScriptedPresenter::present(const MessageBoxRequest& request)
{
    m_shown << request;
    if (m_answers.isEmpty()) {
        ++m_unexpected;
        qWarning().noquote() << "unexpected message box:" << request.title << request.text;
        return false;
    }
    return m_answers.dequeue();
}
