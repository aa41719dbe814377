#pragma once

#include <functional>
#include <utility>

namespace Velkor
{
namespace Events
{

// Keeps the action that removes one callback from its callback list. Destroying the holder
// leaves the callback registered; unregister() removes it.
class CallbackHandleHolder
{
public:
    CallbackHandleHolder() = default;

    template <class TCallbackList>
    CallbackHandleHolder(TCallbackList& list, typename TCallbackList::Handle handle)
        : m_unregister([&list, handle]() { list.remove(handle); })
    {
    }

    CallbackHandleHolder(const CallbackHandleHolder& other) = default;
    CallbackHandleHolder& operator=(const CallbackHandleHolder& other) = default;
    // The two holders exchange their actions.
    CallbackHandleHolder(CallbackHandleHolder&& other) noexcept { m_unregister.swap(other.m_unregister); }
    CallbackHandleHolder& operator=(CallbackHandleHolder&& other) noexcept
    {
        m_unregister.swap(other.m_unregister);
        return *this;
    }
    ~CallbackHandleHolder() = default;

    bool isRegistered() const { return static_cast<bool>(m_unregister); }

    // Runs the action once, then drops it.
    void unregister()
    {
        if (!m_unregister)
            return;
        std::function<void()> action;
        action.swap(m_unregister);
        action();
    }

private:
    std::function<void()> m_unregister;
};

} // namespace Events
} // namespace Velkor
