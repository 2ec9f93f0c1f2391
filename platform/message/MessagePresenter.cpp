/*
 * Routes message boxes to a test override when one is set, or else to the program's presenter.
 * Until the program installs its own, that is a silent presenter that shows nothing and answers
 * No.
 */
#include "platform/message/MessagePresenter.h"

namespace {

class SilentPresenter final : public MessagePresenter
{
public:
    bool present(const MessageBoxRequest&) override { return false; }
};

SilentPresenter g_silent;
MessagePresenter* g_program = &g_silent;
MessagePresenter* g_presenter = nullptr;

} // namespace

MessagePresenter& messagePresenter()
{
    return g_presenter ? *g_presenter : *g_program;
}

void setMessagePresenter(MessagePresenter* presenter)
{
    g_presenter = presenter;
}

void setProgramMessagePresenter(MessagePresenter* presenter)
{
    g_program = presenter ? presenter : &g_silent;
}
