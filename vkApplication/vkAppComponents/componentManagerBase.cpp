#include "vkApplication/vkAppComponents/componentManagerBase.h"

#include "vkApplication/vkAppComponents/actionsManager.h"
#include "vkApplication/vkAppComponents/eventsManager.h"
#include "vkApplication/vkAppComponents/navigation/navigationManager.h"
#include "vkApplication/vkAppComponents/themeManager.h"

namespace AppComponents
{
CComponentManagerBase::CComponentManagerBase(const Velkor::DI::CContainer& container)
    : m_container(&container), m_themeManager(container), m_actionsManager(container), m_eventsManager(container),
      m_navigationManager(container)
{
}

CComponentManagerBase::~CComponentManagerBase() = default;

IThemeManager& CComponentManagerBase::GetThemeManager()
{
    return m_themeManager.Get();
}

IActionsManager& CComponentManagerBase::GetActionsManager()
{
    return m_actionsManager.Get();
}

IEventsManager& CComponentManagerBase::GetEventsManager()
{
    return m_eventsManager.Get();
}

INavigationManager& CComponentManagerBase::GetNavigationManager()
{
    return m_navigationManager.Get();
}
} // namespace AppComponents
