#include "tests/support/ScriptedColorDialog.h"

#include "tests/support/UnexpectedSeam.h"

std::optional<QColor> ScriptedColorDialog::chooseColor(const ColorRequest& request)
{
    m_shown << request;
    if (m_answers.isEmpty()) {
        ++m_unexpected;
        failUnexpected(QStringLiteral("colour dialog: %1").arg(request.title));
        return std::nullopt;
    }
    return m_answers.dequeue();
}
