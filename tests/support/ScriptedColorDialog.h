#pragma once

#include "platform/ui/ColorDialogPresenter.h"

#include <QList>
#include <QQueue>

// Answers colour dialogs from a queue (expectCancel() queues a cancel) and
// records every request. A dialog the test did not expect is cancelled and
// counted in unexpected().
class ScriptedColorDialog final : public ColorDialogPresenter
{
public:
    ScriptedColorDialog() { setColorDialogPresenter(this); }
    ~ScriptedColorDialog() override { setColorDialogPresenter(nullptr); }
    ScriptedColorDialog(const ScriptedColorDialog&) = delete;
    ScriptedColorDialog& operator=(const ScriptedColorDialog&) = delete;

    void expect(const QColor& answer) { m_answers.enqueue(answer); }
    void expectCancel() { m_answers.enqueue(std::nullopt); }
    std::optional<QColor> chooseColor(const ColorRequest& request) override;

    const QList<ColorRequest>& shown() const { return m_shown; }
    int unexpected() const { return m_unexpected; }

private:
    QQueue<std::optional<QColor>> m_answers;
    QList<ColorRequest> m_shown;
    int m_unexpected = 0;
};
