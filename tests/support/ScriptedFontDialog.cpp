#include "tests/support/ScriptedFontDialog.h"

#include "tests/support/UnexpectedSeam.h"

std::optional<FontChoice> ScriptedFontDialog::chooseFont(const FontRequest& request)
{
    m_shown << request;
    if (m_answers.isEmpty()) {
        ++m_unexpected;
        failUnexpected(QStringLiteral("font dialog: %1").arg(request.title));
        return std::nullopt;
    }
    return m_answers.dequeue();
}
