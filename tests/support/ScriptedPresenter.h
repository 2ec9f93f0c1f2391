#pragma once

#include "platform/message/MessagePresenter.h"

#include <QList>
#include <QQueue>

#include <functional>

// Answers message boxes from a queue and records every box shown. A box the
// test did not expect fails the test; it is answered No and counted in unexpected().
class ScriptedPresenter final : public MessagePresenter
{
public:
    ScriptedPresenter() { setMessagePresenter(this); }
    ~ScriptedPresenter() override { setMessagePresenter(nullptr); }

    void expect(bool yes) { m_answers.enqueue(yes); }
    // Runs `shown` with every box as it is shown, before it is answered.
    void onShown(std::function<void(const MessageBoxRequest&)> shown) { m_onShown = std::move(shown); }
    bool present(const MessageBoxRequest& request) override;

    const QList<MessageBoxRequest>& shown() const { return m_shown; }
    const MessageBoxRequest& last() const { return m_shown.last(); }
    int unexpected() const { return m_unexpected; }
    int pending() const { return int(m_answers.size()); }
    void clear() { m_shown.clear(); m_answers.clear(); m_unexpected = 0; }

private:
    QQueue<bool> m_answers;
    QList<MessageBoxRequest> m_shown;
    int m_unexpected = 0;
    std::function<void(const MessageBoxRequest&)> m_onShown;
};
