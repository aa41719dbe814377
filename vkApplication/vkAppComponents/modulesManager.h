#pragma once

// The modules manager owns the application's modules and wires each new one into the events
// and navigation managers when it listens to them; a module reaches the other managers
// through the manager that owns it.

#include "vkApplication/vkAppComponents/componentBase.h"
#include "vkApplication/vkAppComponents/componentManagerBase.h"

#include <boost/shared_ptr.hpp>

#include <list>

namespace AppComponents
{
class IModule;
class IViewsManager;
class ITasksManager;

class IModulesManager
{
public:
    virtual IEventsManager& GetEventsManager() = 0;
    virtual INavigationManager& GetNavigationManager() = 0;
    virtual ITasksManager& GetTasksManager() = 0;
    virtual IActionsManager& GetActionsManager() = 0;
    virtual IViewsManager& GetViewsManager() = 0;
    // Calls the module's onRegistered.
    virtual void InternalRegisterModule(IModule* module);

protected:
    ~IModulesManager() = default;
};

class IModule : public IComponentBase<IModulesManager>
{
public:
    virtual void onRegistered() {}

    IModulesManager& GetModulesManager() const { return GetOwnerManager(); }
    IEventsManager& GetEventsManager() const { return GetOwnerManager().GetEventsManager(); }
    INavigationManager& GetNavigationManager() const { return GetOwnerManager().GetNavigationManager(); }
    ITasksManager& GetTasksManager() const { return GetOwnerManager().GetTasksManager(); }
    IActionsManager& GetActionManager() const { return GetOwnerManager().GetActionsManager(); }
    IViewsManager& GetViewsManager() const { return GetOwnerManager().GetViewsManager(); }
    // Refreshes every navigation bucket.
    void doRefreshNavigation() const;
};

class CModulesManager : public CComponentManagerBase, public IModulesManager
{
public:
    explicit CModulesManager(const Velkor::DI::CContainer& container);
    virtual ~CModulesManager();

    // The managers of the components container, as every manager reaches them.
    IEventsManager& GetEventsManager() override { return CComponentManagerBase::GetEventsManager(); }
    INavigationManager& GetNavigationManager() override { return CComponentManagerBase::GetNavigationManager(); }
    IActionsManager& GetActionsManager() override { return CComponentManagerBase::GetActionsManager(); }
    IViewsManager& GetViewsManager() override;
    ITasksManager& GetTasksManager() override;
    // Runs onRegistered, takes sole ownership and registers the module as an event receiver
    // and as a navigation receiver where it is one. When onRegistered raises, the module stays
    // the caller's.
    void InternalRegisterModule(IModule* module) override;

    // Attaches the module to this manager and registers it.
    void RegisterModule(IModule* module);
    size_t GetModulesCount() const { return m_modules.size(); }

private:
    Velkor::DI::CInjected<IViewsManager, Velkor::DI::InjectedLazy> m_views;
    Velkor::DI::CInjected<ITasksManager, Velkor::DI::InjectedLazy> m_tasks;
    std::list<boost::shared_ptr<IModule>> m_modules;
};
} // namespace AppComponents
