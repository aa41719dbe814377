#include "vkApplication/vkAppComponents/actionsManager.h"

#include "vkCore/vkSystem/systemHelper/systemHelper.h"

namespace AppComponents
{
XUuid CActionsManager::RegisterAction(boost::function<void()> callback)
{
    const XUuid uuid = Velkor::CUuidHelper::GenerateUuidShortForm();
    stAction& action = m_actions[uuid];
    action.m_uuid = uuid;
    action.m_callback = callback;
    return uuid;
}

const stAction& CActionsManager::GetActionByUuid(XUuid uuid) const
{
    const auto found = m_actions.find(uuid);
    if (found == m_actions.end())
        VK_THROW_EXCEPTION_MSG("Invalid uuid %ts", uuid);
    return found->second;
}

void CActionsManager::RunAction(XUuid uuid)
{
    const stAction& action = GetActionByUuid(uuid);
    action.m_callback();
}
} // namespace AppComponents
