#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkParalelExecution/paralelTasks/paralelTask.h"
#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskLimitsPoints.h"

namespace Velkor
{
namespace Paralel
{

// Runs tasks on pooled threads: one dispatcher thread takes waiting tasks (children before
// top-level ones, each in submission order) as the limits allow. The first failure removes the
// waiting tasks, refuses new ones and is raised again to the caller that waits for the
// top-level tasks.
class CParalelTaskScheduler : public IParalelTaskScheduler
{
public:
    CParalelTaskScheduler();
    ~CParalelTaskScheduler() override;
    VK_NO_COPY(CParalelTaskScheduler);

    void RunTask(XParalelTask task, stCallbacks callbacks) override;
    void RunChildTask(XParalelTask task, XString ownerUuid, stCallbacks callbacks) override;
    void RunTaskAndWait(XParalelTask task, XString ownerUuid, stCallbacks callbacks) override;
    bool ExistsTaskWithUniqueId(const XString& uniqueId) const override;
    bool ExistsTaskTag(const XString& tag) const override;
    size_t GetRemainingTasksCount() override;
    void WaitForTasks(XString ownerUuid) override;
    void KillAllTaks() override;
    IParalelTaskLimitsPoints& GetLimitsCfg() override;
    void SetGlobalCallbacks(const stCallbacks& callbacks) override;

    // Task threads besides the dispatcher's.
    virtual void SetWorkingThreadCount(size_t count);

    static void RunDirectTask(XParalelTask task);

private:
    struct stPrivate;
    stPrivate* m_private;
};

} // namespace Paralel
} // namespace Velkor
