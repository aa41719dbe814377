#pragma once

// The base of every manager of the application components: lazy references to the theme,
// actions, events and navigation managers, resolved in the components container on first use.

#include "vkCore/vkDependencyInjection/diContainer.h"

namespace AppComponents
{
class IThemeManager;
class IActionsManager;
class IEventsManager;
class INavigationManager;

class CComponentManagerBase
{
public:
    explicit CComponentManagerBase(const Velkor::DI::CContainer& container);
    virtual ~CComponentManagerBase();
    CComponentManagerBase(const CComponentManagerBase&) = delete;
    CComponentManagerBase& operator=(const CComponentManagerBase&) = delete;

    IThemeManager& GetThemeManager();
    IActionsManager& GetActionsManager();
    IEventsManager& GetEventsManager();
    INavigationManager& GetNavigationManager();

protected:
    const Velkor::DI::CContainer& GetComponentsContainer() const { return *m_container; }

private:
    const Velkor::DI::CContainer* m_container;
    Velkor::DI::CInjected<IThemeManager, Velkor::DI::InjectedLazy> m_themeManager;
    Velkor::DI::CInjected<IActionsManager, Velkor::DI::InjectedLazy> m_actionsManager;
    Velkor::DI::CInjected<IEventsManager, Velkor::DI::InjectedLazy> m_eventsManager;
    Velkor::DI::CInjected<INavigationManager, Velkor::DI::InjectedLazy> m_navigationManager;
};
} // namespace AppComponents
