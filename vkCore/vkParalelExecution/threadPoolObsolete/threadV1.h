#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkExceptions/exceptionHandlerInClass/exceptionHandler.h"
#include "vkCore/vkParalelExecution/threadPoolObsolete/threadStateV1.h"

#include <atomic>
#include <boost/thread/thread.hpp>
#include <mutex>

namespace Velkor
{
namespace Paralel
{

class CThreadPoolV1;

// A routine with a thread of its own. A subclass catches every exception inside its onRun
// itself and hands it to ProceedException. The stop flag, once set, stays set.
class CThreadV1 : public IThreadRoutineV1, public Velkor::IClassWithCustomExceptionHandler
{
public:
    CThreadV1();
    // Sets the stop flag (without onStop) and waits for the thread.
    ~CThreadV1() override;
    VK_NO_COPY(CThreadV1);

    void onStop() override {}
    virtual CThreadV1* Duplicate();

    XThreadStateV1 StartThread();
    void RunInCurrentThread();
    void operator()() { RunInCurrentThread(); }
    void StopThread(bool wait);
    void WaitForThread();
    void DetachFromThread();
    bool IsThreadRunning() const;
    bool IsSetStopFlag() const { return m_stop.load(); }
    unsigned long GetId() const;
    unsigned long GetNativeHandle() const;
    // Runs onRun on a pool thread, without this object's thread, stop flag or state.
    XThreadStateV1 ExecuteFromThreadPool(CThreadPoolV1& pool);

private:
    XThreadStateV1 GetState() const;

    boost::thread m_thread;
    XThreadStateV1 m_state;
    std::atomic<bool> m_stop{false};
    std::mutex m_threadMutex;         // serialises starting, joining and detaching the thread handle
    mutable std::mutex m_handleMutex; // guards the state pointer; never held while joining
};

} // namespace Paralel
} // namespace Velkor
