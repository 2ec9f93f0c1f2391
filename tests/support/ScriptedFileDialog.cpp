/*
 * Records each file request and returns the next queued path; with nothing queued it counts the
 * request, reports it through failUnexpected and returns an empty path.
 */
#include "tests/support/ScriptedFileDialog.h"

#include "tests/support/UnexpectedSeam.h"

QString ScriptedFileDialog::openFile(const OpenFileRequest& request)
{
    m_shown << request;
    if (m_answers.isEmpty()) {
        ++m_unexpected;
        failUnexpected(QStringLiteral("file dialog: %1").arg(request.title));
        return {};
    }
    return m_answers.dequeue();
}
