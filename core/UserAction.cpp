#include "core/UserAction.h"

#include <optional>

namespace {

// The causes told in the running action, one bit each; nullopt outside one.
std::optional<unsigned>& told()
{
    static std::optional<unsigned> causes;
    return causes;
}

} // namespace

UserAction::UserAction() : m_outermost(!told())
{
    if (m_outermost)
        told() = 0u;
}

UserAction::~UserAction()
{
    if (m_outermost)
        told().reset();
}

bool UserAction::firstOfItsCause(DbFailure failure)
{
    if (!told())
        return true;
    const unsigned bit = 1u << static_cast<unsigned>(failure);
    if (*told() & bit)
        return false;
    *told() |= bit;
    return true;
}
