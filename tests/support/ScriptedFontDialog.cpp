/*
 * Records each font request, then answers with the next queued reply; with nothing queued it
 * counts the request, warns, and returns no font.
 */
#include "tests/support/ScriptedFontDialog.h"

#include <QtDebug>

std::optional<FontChoice> ScriptedFontDialog::chooseFont(const FontRequest& request)
{
    m_shown << request;
    if (m_answers.isEmpty()) {
        ++m_unexpected;
        qWarning().noquote() << "unexpected font dialog:" << request.title;
        return std::nullopt;
    }
    return m_answers.dequeue();
}
