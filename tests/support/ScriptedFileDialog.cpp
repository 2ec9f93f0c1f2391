#include "tests/support/ScriptedFileDialog.h"

#include <QtDebug>

QString ScriptedFileDialog::openFile(const OpenFileRequest& request)
{
    m_shown << request;
    if (m_answers.isEmpty()) {
        ++m_unexpected;
        qWarning().noquote() << "unexpected file dialog:" << request.title;
        return {};
    }
    return m_answers.dequeue();
}
