#pragma once

#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskLimitsDependencies.h"
#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskLimitsPoints.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"

#include <cstdint>

namespace Velkor
{
namespace Paralel
{

struct stTaskLimitsTestResult
{
    bool m_canStart = false;
    std::uint64_t m_waitMs = 0;
    XString m_reason;
};

// May a task start now: its dependencies on other tasks, then the limit rules.
class CParalelTaskLimits
{
public:
    void ProceedRegisteredTask(IParalelTask& task);
    stTaskLimitsTestResult TestAndChargeTaskLimits(IParalelTask& task);
    void ProceedExecutedTask(IParalelTask& task);
    void ProceedTaskStartWaiting(IParalelTask& task);
    void ProceedTaskStopWaiting(IParalelTask& task);
    void ProceedCompletedTask(IParalelTask& task);
    // Forgets a task removed before it started (it holds no points).
    void ProceedRemovedTask(IParalelTask& task);

    IParalelTaskLimitsPoints& GetPoints() { return m_points; }
    CParalelTaskLimitsDependecies& GetDependencies() { return m_dependencies; }

private:
    CParalelTaskLimitsPoints m_points;
    CParalelTaskLimitsDependecies m_dependencies;
    Synchronization::CMutexLock m_lock;
};

} // namespace Paralel
} // namespace Velkor
