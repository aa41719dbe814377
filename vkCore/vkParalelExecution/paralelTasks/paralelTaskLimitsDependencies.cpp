#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskLimitsDependencies.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkParalelExecution/paralelReport.h"

namespace Velkor
{
namespace Paralel
{

void CParalelTaskLimitsDependecies::Count(TCounter& counter, const XString& key, bool running, int delta)
{
    size_t& value = counter[std::make_pair(key, running)];
    value += delta;
    if (value == 0)
        counter.erase(std::make_pair(key, running));
}

bool CParalelTaskLimitsDependecies::Has(const TCounter& counter, const XString& key, bool running)
{
    return counter.find(std::make_pair(key, running)) != counter.end();
}

CParalelTaskLimitsDependecies::stTaskDependencyRecord& CParalelTaskLimitsDependecies::Find(const XUuid& uuid)
{
    auto found = m_byUuid.find(uuid);
    if (found == m_byUuid.end())
        VK_THROW_EXCEPTION_MSG("Can't find task [%s] in dependency map", uuid);
    return found->second;
}

void CParalelTaskLimitsDependecies::SetTaskRegistered(XUuid uuid, XString uniqueId, XString tag)
{
    if (m_byUuid.count(uuid))
        return;
    stTaskDependencyRecord& record = m_byUuid[uuid];
    record.m_uuid = uuid;
    record.m_uniqueId = uniqueId;
    record.m_tag = tag;
    Count(m_uniques, uniqueId, false, 1);
    Count(m_tags, tag, false, 1);
}

void CParalelTaskLimitsDependecies::SetTaskExecuted(XUuid uuid)
{
    stTaskDependencyRecord& record = Find(uuid);
    if (record.m_running)
        return;
    Count(m_uniques, record.m_uniqueId, false, -1);
    Count(m_tags, record.m_tag, false, -1);
    record.m_running = true;
    Count(m_uniques, record.m_uniqueId, true, 1);
    Count(m_tags, record.m_tag, true, 1);
}

void CParalelTaskLimitsDependecies::SetTaskCompleted(XUuid uuid)
{
    stTaskDependencyRecord& record = Find(uuid);
    Count(m_uniques, record.m_uniqueId, record.m_running, -1);
    Count(m_tags, record.m_tag, record.m_running, -1);
    m_byUuid.erase(uuid);
}

void CParalelTaskLimitsDependecies::AddTo(const XUuid& uuid, const vkListString& list,
                                          std::set<XString> stTaskDependencyRecord::*set)
{
    if (list.empty())
        return;
    stTaskDependencyRecord& record = Find(uuid);
    for (const XString& value : list)
        (record.*set).insert(value);
}

void CParalelTaskLimitsDependecies::SetTaskDependencyNotRegisteredUnique(XUuid uuid, const vkListString& list)
{
    AddTo(uuid, list, &stTaskDependencyRecord::m_notRegisteredUniques);
}
void CParalelTaskLimitsDependecies::SetTaskDependencyNotExecutedUnique(XUuid uuid, const vkListString& list)
{
    AddTo(uuid, list, &stTaskDependencyRecord::m_notExecutedUniques);
}
void CParalelTaskLimitsDependecies::SetTaskDependencyNotRegisteredTag(XUuid uuid, const vkListString& list)
{
    AddTo(uuid, list, &stTaskDependencyRecord::m_notRegisteredTags);
}
void CParalelTaskLimitsDependecies::SetTaskDependencyNotExecutedTag(XUuid uuid, const vkListString& list)
{
    AddTo(uuid, list, &stTaskDependencyRecord::m_notExecutedTags);
}
void CParalelTaskLimitsDependecies::SetTaskDependencyNotRegisteredUnique(XUuid uuid, XString value)
{
    AddTo(uuid, vkListString{value}, &stTaskDependencyRecord::m_notRegisteredUniques);
}
void CParalelTaskLimitsDependecies::SetTaskDependencyNotExecutedUnique(XUuid uuid, XString value)
{
    AddTo(uuid, vkListString{value}, &stTaskDependencyRecord::m_notExecutedUniques);
}
void CParalelTaskLimitsDependecies::SetTaskDependencyNotRegisteredTag(XUuid uuid, XString value)
{
    AddTo(uuid, vkListString{value}, &stTaskDependencyRecord::m_notRegisteredTags);
}
void CParalelTaskLimitsDependecies::SetTaskDependencyNotExecutedTag(XUuid uuid, XString value)
{
    AddTo(uuid, vkListString{value}, &stTaskDependencyRecord::m_notExecutedTags);
}

bool CParalelTaskLimitsDependecies::IsTaskRegistered(XUuid uuid) const
{
    return m_byUuid.count(uuid) != 0;
}

bool CParalelTaskLimitsDependecies::IsTaskRunning(XUuid uuid) const
{
    auto found = m_byUuid.find(uuid);
    return found != m_byUuid.end() && found->second.m_running;
}

bool CParalelTaskLimitsDependecies::IsTaskRegisteredWithUnique(XString uniqueId) const
{
    return Has(m_uniques, uniqueId, false) || Has(m_uniques, uniqueId, true);
}

bool CParalelTaskLimitsDependecies::IsTaskExecutedWithUnique(XString uniqueId) const
{
    return Has(m_uniques, uniqueId, true);
}

bool CParalelTaskLimitsDependecies::IsAnyTaskRegisteredWithTag(XString tag) const
{
    return Has(m_tags, tag, false) || Has(m_tags, tag, true);
}

bool CParalelTaskLimitsDependecies::IsAnyTaskExecutedWithTag(XString tag) const
{
    return Has(m_tags, tag, true);
}

stLimitDependenciesTestResult CParalelTaskLimitsDependecies::CanBeExecuted(XUuid uuid)
{
    const stTaskDependencyRecord& record = Find(uuid);
    stLimitDependenciesTestResult result;
    auto fail = [&result](const char* format, const XString& value) {
        result.m_canBeExecuted = false;
        result.m_reason = FormatText(format, value);
        return result;
    };
    for (const XString& value : record.m_notRegisteredUniques)
        if (IsTaskRegisteredWithUnique(value))
            return fail("registered task with unique [%s]", value);
    for (const XString& value : record.m_notExecutedUniques)
        if (IsTaskExecutedWithUnique(value))
            return fail("executed task with unique [%s]", value);
    for (const XString& value : record.m_notRegisteredTags)
        if (IsAnyTaskRegisteredWithTag(value))
            return fail("registered task with tag [%s]", value);
    for (const XString& value : record.m_notExecutedTags)
        if (IsAnyTaskExecutedWithTag(value))
            return fail("executed task with tag [%s]", value);
    return result;
}

} // namespace Paralel
} // namespace Velkor
