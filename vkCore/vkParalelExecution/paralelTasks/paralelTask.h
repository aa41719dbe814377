#pragma once

#include "vkCore/vkString/vkString.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <cstddef>

namespace Velkor
{
namespace Paralel
{

typedef XString XUuid;

class IParalelTaskScheduler;
class IParalelTaskLimitsPoints;

// A unit of work for the task scheduler. m_uuid must differ from every task the scheduler
// still holds; tags and unique ids may be shared by several tasks.
class IParalelTask
{
public:
    virtual ~IParalelTask() = default;

    virtual XString GetTag() { return XString(); }
    virtual XString GetUniqueId() { return XString(); }
    virtual void Reserved() {}

    virtual void onRun() = 0;
    virtual void onRegistered() {}
    virtual void onExecuted() {}
    virtual void onCompleted() {}
    virtual void onException() {}
    virtual void onKilled() {}

    virtual size_t GetWeight() { return 1; }
    virtual XString GetLimitsGroup() { return XString(); }
    virtual XString GetLimitsName() { return XString(); }
    virtual vkListString GetDependencyNotRegisteredUnique() { return vkListString(); }
    virtual vkListString GetDependencyNotExecutedUnique() { return vkListString(); }
    virtual vkListString GetDependencyNotRegisteredTag() { return vkListString(); }
    virtual vkListString GetDependencyNotExecutedTag() { return vkListString(); }

    XUuid m_uuid;
    IParalelTaskScheduler* m_scheduler = nullptr;
};

typedef boost::shared_ptr<IParalelTask> XParalelTask;

// Notifications of a task's life; an empty member is skipped.
struct stCallbacks
{
    typedef boost::function<void(XParalelTask)> TCallback;

    TCallback m_fnRegistered;
    TCallback m_fnExecuted;
    TCallback m_fnCompleted;
    TCallback m_fnException;
    TCallback m_fnKilled;
};

class IParalelTaskScheduler
{
public:
    virtual ~IParalelTaskScheduler() = default;

    virtual void RunTask(XParalelTask task, stCallbacks callbacks) = 0;
    virtual void RunChildTask(XParalelTask task, XString ownerUuid, stCallbacks callbacks) = 0;
    virtual void RunTaskAndWait(XParalelTask task, XString ownerUuid, stCallbacks callbacks) = 0;
    virtual bool ExistsTaskWithUniqueId(const XString& uniqueId) const = 0;
    virtual bool ExistsTaskTag(const XString& tag) const = 0;
    virtual size_t GetRemainingTasksCount() = 0;
    virtual void WaitForTasks(XString ownerUuid) = 0;
    virtual void KillAllTaks() = 0;
    virtual IParalelTaskLimitsPoints& GetLimitsCfg() = 0;
    virtual void SetGlobalCallbacks(const stCallbacks& callbacks) = 0;
};

} // namespace Paralel
} // namespace Velkor
