/*
 * Records each colour request, then answers with the next queued reply; with nothing queued it
 * counts the request, warns, and returns no colour.
 */
#include "tests/support/ScriptedColorDialog.h"

#include <QtDebug>

std::optional<QColor> ScriptedColorDialog::chooseColor(const ColorRequest& request)
{
    m_shown << request;
    if (m_answers.isEmpty()) {
        ++m_unexpected;
        qWarning().noquote() << "unexpected colour dialog:" << request.title;
        return std::nullopt;
    }
    return m_answers.dequeue();
}
