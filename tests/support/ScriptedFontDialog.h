#pragma once

#include "platform/ui/FontDialogPresenter.h"

#include <QList>
#include <QQueue>

// Answers font dialogs from a queue (expectCancel() queues a cancel) and
// records every request. A dialog the test did not expect is cancelled and
// counted in unexpected().
class ScriptedFontDialog final : public FontDialogPresenter
{
public:
    ScriptedFontDialog() { setFontDialogPresenter(this); }
    ~ScriptedFontDialog() override { setFontDialogPresenter(nullptr); }
    ScriptedFontDialog(const ScriptedFontDialog&) = delete;
    ScriptedFontDialog& operator=(const ScriptedFontDialog&) = delete;

    void expect(const FontChoice& answer) { m_answers.enqueue(answer); }
    void expectCancel() { m_answers.enqueue(std::nullopt); }
    std::optional<FontChoice> chooseFont(const FontRequest& request) override;

    const QList<FontRequest>& shown() const { return m_shown; }
    int unexpected() const { return m_unexpected; }

private:
    QQueue<std::optional<FontChoice>> m_answers;
    QList<FontRequest> m_shown;
    int m_unexpected = 0;
};
