#pragma once

#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskLimitsPointsTypes.h"

#include <boost/shared_ptr.hpp>
#include <list>
#include <map>
#include <utility>

namespace Velkor
{
namespace Paralel
{

// Adding limit rules. A null or empty group or name stands for "--all--".
class IParalelTaskLimitsPoints
{
public:
    virtual void SetCountLimit(size_t limit, size_t intervalLength, TaskTimeInterval unit, XString group,
                               XString name) = 0;
    virtual void SetWeightLimit(size_t limit, size_t intervalLength, TaskTimeInterval unit, XString group,
                                XString name) = 0;
    virtual void SetFixedConcurentLimit(size_t limit, XString group, XString name) = 0;
    // A task gives its slot back while it waits for its children.
    virtual void SetUnchargeableConcurentLimit(size_t limit, XString group, XString name) = 0;

protected:
    ~IParalelTaskLimitsPoints() = default;
};

// The count, weight and concurrency rules. No lock of its own: CParalelTaskLimits serialises it.
class CParalelTaskLimitsPoints : public IParalelTaskLimitsPoints
{
public:
    enum EnmChangeType
    {
        enmCharge = 0,
        enmUncharge = 1,
        enmTemporaryUncharge = 2,
        enmChargeTemporaryBack = 3,
    };
    typedef std::pair<boost::shared_ptr<stParalelTaskLimitBase>, bool> TRule;

    void SetCountLimit(size_t limit, size_t intervalLength, TaskTimeInterval unit, XString group,
                       XString name) override;
    void SetWeightLimit(size_t limit, size_t intervalLength, TaskTimeInterval unit, XString group,
                        XString name) override;
    void SetFixedConcurentLimit(size_t limit, XString group, XString name) override;
    void SetUnchargeableConcurentLimit(size_t limit, XString group, XString name) override;

    stLimitPointsTestResult TestAndChargePoints(size_t points, XString group, XString name);
    void UnchargePoints(size_t points, XString group, XString name);
    void TemporaryUnchargePoints(size_t points, XString group, XString name);
    void ChargeTemporaryPointsBack(size_t points, XString group, XString name);
    void ResetLimits();

    void AddLimitRule(boost::shared_ptr<stParalelTaskLimitBase> rule, bool unchargeable, XString group, XString name);
    stLimitPointsTestResult TestSpecificKey(size_t points, XString group, XString name);
    void ChargeUnchargeSpecificKey(EnmChangeType change, size_t points, XString group, XString name);
    static XString GetMapKeyName(XString group, XString name);

private:
    void ChangeAllKeys(EnmChangeType change, size_t points, const XString& group, const XString& name);

    std::list<TRule> m_rules;
    std::map<XString, std::list<TRule>> m_rulesByKey;
};

} // namespace Paralel
} // namespace Velkor
