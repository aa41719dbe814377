#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskLimits.h"

namespace Velkor
{
namespace Paralel
{

void CParalelTaskLimits::ProceedRegisteredTask(IParalelTask& task)
{
    m_dependencies.SetTaskRegistered(task.m_uuid, task.GetUniqueId(), task.GetTag());
    m_dependencies.SetTaskDependencyNotRegisteredUnique(task.m_uuid, task.GetDependencyNotRegisteredUnique());
    m_dependencies.SetTaskDependencyNotExecutedUnique(task.m_uuid, task.GetDependencyNotExecutedUnique());
    m_dependencies.SetTaskDependencyNotRegisteredTag(task.m_uuid, task.GetDependencyNotRegisteredTag());
    m_dependencies.SetTaskDependencyNotExecutedTag(task.m_uuid, task.GetDependencyNotExecutedTag());
}

stTaskLimitsTestResult CParalelTaskLimits::TestAndChargeTaskLimits(IParalelTask& task)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    stTaskLimitsTestResult result;
    const stLimitDependenciesTestResult dependencies = m_dependencies.CanBeExecuted(task.m_uuid);
    if (!dependencies.m_canBeExecuted)
    {
        result.m_canStart = false;
        result.m_waitMs = 200;
        result.m_reason = XString("Can't run task because ") + dependencies.m_reason;
        return result;
    }
    const stLimitPointsTestResult points =
        m_points.TestAndChargePoints(task.GetWeight(), task.GetLimitsGroup(), task.GetLimitsName());
    if (!points.m_passed)
    {
        result.m_canStart = false;
        result.m_waitMs = points.m_waitMs;
        result.m_reason = points.m_reason;
        return result;
    }
    m_dependencies.SetTaskExecuted(task.m_uuid);
    result.m_canStart = true;
    result.m_waitMs = ~std::uint64_t(0);
    return result;
}

void CParalelTaskLimits::ProceedExecutedTask(IParalelTask& task)
{
    m_dependencies.SetTaskExecuted(task.m_uuid);
}

void CParalelTaskLimits::ProceedTaskStartWaiting(IParalelTask& task)
{
    m_points.TemporaryUnchargePoints(task.GetWeight(), task.GetLimitsGroup(), task.GetLimitsName());
}

void CParalelTaskLimits::ProceedTaskStopWaiting(IParalelTask& task)
{
    m_points.ChargeTemporaryPointsBack(task.GetWeight(), task.GetLimitsGroup(), task.GetLimitsName());
}

void CParalelTaskLimits::ProceedCompletedTask(IParalelTask& task)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    m_dependencies.SetTaskCompleted(task.m_uuid);
    m_points.UnchargePoints(task.GetWeight(), task.GetLimitsGroup(), task.GetLimitsName());
}

void CParalelTaskLimits::ProceedRemovedTask(IParalelTask& task)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    if (m_dependencies.IsTaskRegistered(task.m_uuid))
        m_dependencies.SetTaskCompleted(task.m_uuid);
}

} // namespace Paralel
} // namespace Velkor
