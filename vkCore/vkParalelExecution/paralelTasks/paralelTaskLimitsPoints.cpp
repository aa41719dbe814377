#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskLimitsPoints.h"

namespace Velkor
{
namespace Paralel
{

namespace
{
const char* const kAll = "--all--";

XString OrAll(const XString& text)
{
    return text.IsNullOrEmpty() ? XString(kAll) : text;
}
} // namespace

void CParalelTaskLimitsPoints::SetCountLimit(size_t limit, size_t intervalLength, TaskTimeInterval unit, XString group,
                                             XString name)
{
    boost::shared_ptr<stParalelTaskLimitBase> rule(new stParalelTaskCountLimit(unit, intervalLength, limit));
    AddLimitRule(rule, false, group, name);
}

void CParalelTaskLimitsPoints::SetWeightLimit(size_t limit, size_t intervalLength, TaskTimeInterval unit, XString group,
                                              XString name)
{
    boost::shared_ptr<stParalelTaskLimitBase> rule(new stParalelTaskWeightLimit(unit, intervalLength, limit));
    AddLimitRule(rule, false, group, name);
}

void CParalelTaskLimitsPoints::SetFixedConcurentLimit(size_t limit, XString group, XString name)
{
    AddLimitRule(boost::shared_ptr<stParalelTaskLimitBase>(new stParalelTaskConcurentLimit(limit)), false, group, name);
}

void CParalelTaskLimitsPoints::SetUnchargeableConcurentLimit(size_t limit, XString group, XString name)
{
    AddLimitRule(boost::shared_ptr<stParalelTaskLimitBase>(new stParalelTaskConcurentLimit(limit)), true, group, name);
}

void CParalelTaskLimitsPoints::AddLimitRule(boost::shared_ptr<stParalelTaskLimitBase> rule, bool unchargeable,
                                            XString group, XString name)
{
    m_rules.push_back(TRule(rule, unchargeable));
    m_rulesByKey[GetMapKeyName(OrAll(group), OrAll(name))].push_back(TRule(rule, unchargeable));
}

XString CParalelTaskLimitsPoints::GetMapKeyName(XString group, XString name)
{
    if (group.IsNullOrEmpty() || name.IsNullOrEmpty())
        return XString("");
    return group + "#" + name;
}

stLimitPointsTestResult CParalelTaskLimitsPoints::TestSpecificKey(size_t points, XString group, XString name)
{
    const XString key = GetMapKeyName(group, name);
    if (key.IsNullOrEmpty())
        return stLimitPointsTestResult();
    auto found = m_rulesByKey.find(key);
    if (found == m_rulesByKey.end())
        return stLimitPointsTestResult();
    for (TRule& rule : found->second)
    {
        stLimitPointsTestResult result = rule.first->Test(points);
        if (!result.m_passed)
            return result;
    }
    return stLimitPointsTestResult();
}

void CParalelTaskLimitsPoints::ChargeUnchargeSpecificKey(EnmChangeType change, size_t points, XString group,
                                                         XString name)
{
    const XString key = GetMapKeyName(group, name);
    if (key.IsNullOrEmpty())
        return;
    auto found = m_rulesByKey.find(key);
    if (found == m_rulesByKey.end())
        return;
    for (TRule& rule : found->second)
    {
        switch (change)
        {
        case enmCharge: rule.first->Lock(points); break;
        case enmUncharge: rule.first->Unlock(points); break;
        case enmTemporaryUncharge:
            if (rule.second)
                rule.first->Unlock(points);
            break;
        case enmChargeTemporaryBack:
            if (rule.second)
                rule.first->Lock(points);
            break;
        }
    }
}

void CParalelTaskLimitsPoints::ChangeAllKeys(EnmChangeType change, size_t points, const XString& group,
                                             const XString& name)
{
    ChargeUnchargeSpecificKey(change, points, XString(kAll), XString(kAll));
    ChargeUnchargeSpecificKey(change, points, group, XString(kAll));
    ChargeUnchargeSpecificKey(change, points, group, name);
}

stLimitPointsTestResult CParalelTaskLimitsPoints::TestAndChargePoints(size_t points, XString group, XString name)
{
    stLimitPointsTestResult result = TestSpecificKey(points, XString(kAll), XString(kAll));
    if (!result.m_passed)
        return result;
    result = TestSpecificKey(points, group, XString(kAll));
    if (!result.m_passed)
        return result;
    result = TestSpecificKey(points, group, name);
    if (!result.m_passed)
        return result;
    ChangeAllKeys(enmCharge, points, group, name);
    return stLimitPointsTestResult();
}

void CParalelTaskLimitsPoints::UnchargePoints(size_t points, XString group, XString name)
{
    ChangeAllKeys(enmUncharge, points, group, name);
}

void CParalelTaskLimitsPoints::TemporaryUnchargePoints(size_t points, XString group, XString name)
{
    ChangeAllKeys(enmTemporaryUncharge, points, group, name);
}

void CParalelTaskLimitsPoints::ChargeTemporaryPointsBack(size_t points, XString group, XString name)
{
    ChangeAllKeys(enmChargeTemporaryBack, points, group, name);
}

void CParalelTaskLimitsPoints::ResetLimits()
{
    for (TRule& rule : m_rules)
        rule.first->Reset();
}

} // namespace Paralel
} // namespace Velkor
