#pragma once

// The actions manager: every callable action of the components under a generated short UUID,
// so that it can be stored and passed as text and run later.

#include "vkApplication/vkAppComponents/appComponentsTypes.h"
#include "vkApplication/vkAppComponents/componentManagerBase.h"

#include <boost/function.hpp>

#include <map>

namespace AppComponents
{
struct stAction
{
    XUuid m_uuid;
    boost::function<void()> m_callback;
};

class IActionsManager
{
public:
    // Registers the callback (an empty one too) under a new UUID and returns it.
    virtual XUuid RegisterAction(boost::function<void()> callback) = 0;
    // Raises "Invalid uuid %s" for a UUID that is not registered.
    virtual const stAction& GetActionByUuid(XUuid uuid) const = 0;
    virtual void RunAction(XUuid uuid) = 0;

protected:
    ~IActionsManager() = default;
};

class CActionsManager : public CComponentManagerBase, public IActionsManager
{
public:
    using CComponentManagerBase::CComponentManagerBase;

    XUuid RegisterAction(boost::function<void()> callback) override;
    const stAction& GetActionByUuid(XUuid uuid) const override;
    void RunAction(XUuid uuid) override;

private:
    std::map<XString, stAction> m_actions;
};
} // namespace AppComponents
