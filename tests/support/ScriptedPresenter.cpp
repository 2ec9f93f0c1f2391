#include "tests/support/ScriptedPresenter.h"

#include <QTest>

bool ScriptedPresenter::present(const MessageBoxRequest& request)
{
    m_shown << request;
    if (m_answers.isEmpty()) {
        ++m_unexpected;
        const QByteArray box = QStringLiteral("unexpected message box: %1: %2").arg(request.title, request.text).toUtf8();
        QTest::qFail(box.constData(), __FILE__, __LINE__);
        return false;
    }
    return m_answers.dequeue();
}
