#include "vkApplication/vkAppComponents/modulesManager.h"

#include "vkApplication/vkAppComponents/actionsManager.h"
#include "vkApplication/vkAppComponents/eventsManager.h"
#include "vkApplication/vkAppComponents/navigation/navigationManager.h"
#include "vkApplication/vkAppComponents/tasksManager.h"
#include "vkApplication/vkAppComponents/viewsManager.h"
#include "vkCore/vkDebug/assertHook.h"

namespace AppComponents
{
void IModulesManager::InternalRegisterModule(IModule* module)
{
    module->onRegistered();
}

void IModule::doRefreshNavigation() const
{
    GetNavigationManager().RefreshNavigation(String::NullString());
}

CModulesManager::CModulesManager(const Velkor::DI::CContainer& container)
    : CComponentManagerBase(container), m_views(container), m_tasks(container)
{
}

CModulesManager::~CModulesManager() = default;

IViewsManager& CModulesManager::GetViewsManager()
{
    return m_views.Get();
}

ITasksManager& CModulesManager::GetTasksManager()
{
    return m_tasks.Get();
}

void CModulesManager::InternalRegisterModule(IModule* module)
{
    if (!VK_CHECK(module != nullptr, "InternalRegisterModule"))
        return;
    IModulesManager::InternalRegisterModule(module);
    m_modules.push_back(boost::shared_ptr<IModule>(module));
    if (IEventReceiver* receiver = dynamic_cast<IEventReceiver*>(module))
        GetEventsManager().RegisterEventReceiver(*receiver);
    if (INavigationEvents* navigation = dynamic_cast<INavigationEvents*>(module))
        GetNavigationManager().RegisterEventReceiver(*navigation);
}

void CModulesManager::RegisterModule(IModule* module)
{
    if (!VK_CHECK(module != nullptr, "RegisterModule"))
        return;
    module->onOwnerManagerAttached(*this);
    InternalRegisterModule(module);
}
} // namespace AppComponents
