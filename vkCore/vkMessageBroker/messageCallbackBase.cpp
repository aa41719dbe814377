#include "vkCore/vkMessageBroker/messageBrokerInterfaces.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

namespace Velkor
{
namespace MessageBroker
{

void CMessageCallbackBase::ChangeRunningCounter(bool increment) const
{
    if (increment)
    {
        ++m_state;
        return;
    }
    std::uint64_t before = m_state.load();
    std::uint64_t after;
    do
    {
        const std::uint64_t count = before & kCountMask;
        after = (before & kDeleteRequested) | (count > 0 ? count - 1 : 0);
    } while (!m_state.compare_exchange_weak(before, after));
    // The counter was 1 or 0 before, and deletion was requested.
    if ((before & kDeleteRequested) && (before & kCountMask) <= 1)
        delete this;
}

void CMessageCallbackBase::DeleteWhenPossible() const
{
    const std::uint64_t before = m_state.fetch_or(kDeleteRequested);
    if (!(before & kDeleteRequested) && (before & kCountMask) == 0)
        delete this;
}

void CMessageCallbackBase::ValidateTypeEquals(const std::type_info& first, const std::type_info& second) const
{
    if (first.name() == second.name())
        return;
    VK_TRACE(MessageCenter::g_channelMessage, "Message callback type error!\nT1: %s\nT2: %s\n", first.name(),
             second.name());
    VK_CHECK(false, "ValidateTypeEquals");
}

} // namespace MessageBroker
} // namespace Velkor
