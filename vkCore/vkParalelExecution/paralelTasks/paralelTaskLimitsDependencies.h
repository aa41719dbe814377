#pragma once

#include "vkCore/vkParalelExecution/paralelTasks/paralelTask.h"

#include <map>
#include <set>
#include <utility>

namespace Velkor
{
namespace Paralel
{

struct stLimitDependenciesTestResult
{
    bool m_canBeExecuted = true;
    XString m_reason;
};

class IParalelTaskLimitsDependencies
{
public:
    virtual ~IParalelTaskLimitsDependencies() = default;
};

// One record per registered task, found by uuid, by (unique id, running) and by (tag, running).
class CParalelTaskLimitsDependecies : public IParalelTaskLimitsDependencies
{
public:
    struct stTaskDependencyRecord
    {
        XUuid m_uuid;
        XString m_uniqueId;
        XString m_tag;
        bool m_running = false;
        std::set<XString> m_notRegisteredUniques;
        std::set<XString> m_notExecutedUniques;
        std::set<XString> m_notRegisteredTags;
        std::set<XString> m_notExecutedTags;
    };

    void SetTaskRegistered(XUuid uuid, XString uniqueId, XString tag);
    void SetTaskExecuted(XUuid uuid);
    void SetTaskCompleted(XUuid uuid);

    void SetTaskDependencyNotRegisteredUnique(XUuid uuid, const vkListString& list);
    void SetTaskDependencyNotExecutedUnique(XUuid uuid, const vkListString& list);
    void SetTaskDependencyNotRegisteredTag(XUuid uuid, const vkListString& list);
    void SetTaskDependencyNotExecutedTag(XUuid uuid, const vkListString& list);
    void SetTaskDependencyNotRegisteredUnique(XUuid uuid, XString value);
    void SetTaskDependencyNotExecutedUnique(XUuid uuid, XString value);
    void SetTaskDependencyNotRegisteredTag(XUuid uuid, XString value);
    void SetTaskDependencyNotExecutedTag(XUuid uuid, XString value);

    bool IsTaskRegistered(XUuid uuid) const;
    bool IsTaskRunning(XUuid uuid) const;
    bool IsTaskRegisteredWithUnique(XString uniqueId) const;
    bool IsTaskExecutedWithUnique(XString uniqueId) const;
    bool IsAnyTaskRegisteredWithTag(XString tag) const;
    bool IsAnyTaskExecutedWithTag(XString tag) const;

    stLimitDependenciesTestResult CanBeExecuted(XUuid uuid);

private:
    typedef std::map<std::pair<XString, bool>, size_t> TCounter;
    stTaskDependencyRecord& Find(const XUuid& uuid);
    void AddTo(const XUuid& uuid, const vkListString& list, std::set<XString> stTaskDependencyRecord::*set);
    static void Count(TCounter& counter, const XString& key, bool running, int delta);
    static bool Has(const TCounter& counter, const XString& key, bool running);

    std::map<XUuid, stTaskDependencyRecord> m_byUuid;
    TCounter m_uniques; // (unique id, running) -> number of records
    TCounter m_tags;    // (tag, running) -> number of records
};

} // namespace Paralel
} // namespace Velkor
