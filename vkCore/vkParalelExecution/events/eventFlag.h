#pragma once

#include "vkCore/vkDebug/noCopy.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace Velkor
{
namespace Synchronization
{

// A flag that threads set, reset and wait for. Time-outs are milliseconds; the all-ones
// value waits without limit, 0 does not wait.
class IEventFlag
{
public:
    virtual ~IEventFlag() = default;
    virtual void SetEvent() = 0;
    virtual bool IsEventSet() = 0;
    virtual void ResetEvent() = 0;
    virtual bool WaitForEvent(unsigned long ms) = 0;
    virtual bool WaitAndResetEvent(unsigned long ms) = 0;
};

class CEventFlag : public IEventFlag
{
public:
    static constexpr unsigned long kInfinite = ~0UL;

    CEventFlag();
    explicit CEventFlag(bool initial);
    ~CEventFlag() override;
    VK_NO_COPY(CEventFlag);

    void SetEvent() override;
    bool IsEventSet() override;
    void ResetEvent() override;
    bool WaitForEvent(unsigned long ms) override;
    // When it returns true it has cleared the flag: exactly one waiter consumes each setting.
    bool WaitAndResetEvent(unsigned long ms) override;

private:
    struct stData;
    bool Wait(unsigned long ms, bool reset);
    stData* m_data;
};

} // namespace Synchronization

namespace Paralel
{

// A bare condition signal: a notification that finds no waiter is lost, and Wait may return
// on a spurious wake-up.
class CEventSignal
{
public:
    void Wait()
    {
        std::unique_lock<std::mutex> hold(m_mutex);
        m_condition.wait(hold);
    }
    void NotifyAll() { m_condition.notify_all(); }
    void NotifyOne() { m_condition.notify_one(); }

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
};

} // namespace Paralel
} // namespace Velkor
