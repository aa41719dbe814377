#pragma once

#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"

#include <atomic>
#include <boost/shared_ptr.hpp>
#include <set>

namespace Velkor
{
namespace Paralel
{

// A piece of work with a run and a stop operation.
class IThreadRoutineV1
{
public:
    virtual ~IThreadRoutineV1() = default;
    virtual void onRun() = 0;
    virtual void onStop() = 0;
};

// The state of one run: starting (initializing), inside the routine (running), or neither.
class CThreadStateV1
{
public:
    CThreadStateV1() = default;
    explicit CThreadStateV1(unsigned long handle) : m_handle(handle) {}

    bool IsRunning() const { return m_initializing.load() || m_running.load(); }
    bool IsInitializing() const { return m_initializing.load(); }

    void SetInitializing(bool value) { m_initializing = value; }
    void SetRunning(bool value) { m_running = value; }
    unsigned long GetNativeHandle() const { return m_handle.load(); }
    void SetNativeHandle(unsigned long handle) { m_handle = handle; }

private:
    std::atomic<bool> m_initializing{false};
    std::atomic<bool> m_running{false};
    std::atomic<unsigned long> m_handle{0};
};

typedef boost::shared_ptr<CThreadStateV1> XThreadStateV1;

// Waits for many runs.
class CThreadStateSetV1
{
public:
    void Add(XThreadStateV1 state);
    // Drops every state that has ended; true at the first one still running.
    bool IsRunning();
    // Polls IsRunning every 10 ms until nothing runs.
    void WaitForThreads();

private:
    Synchronization::CMutexLock m_lock;
    std::set<XThreadStateV1> m_states;
};

} // namespace Paralel
} // namespace Velkor
