#include "vkApplication/vkAppComponents/appComponentsController.h"

namespace Velkor
{
namespace Controllers
{
CAppComponentsController::CAppComponentsController(DI::CContainer& applicationContainer)
    : CVkControllerBase(), m_components(applicationContainer, DI::CContainer::ConfigurationImmediate),
      m_events(m_components), m_navigation(m_components), m_modules(m_components), m_actions(m_components),
      m_views(m_components), m_theme(m_components), m_tasks(m_components)
{
    m_components.Store<AppComponents::IModulesManager>(m_modules);
    m_components.Store<AppComponents::IEventsManager>(m_events);
    m_components.Store<AppComponents::IActionsManager>(m_actions);
    m_components.Store<AppComponents::INavigationManager>(m_navigation);
    m_components.Store<AppComponents::IViewsManager>(m_views);
    m_components.Store<AppComponents::IThemeManager>(m_theme);
    m_components.Store<AppComponents::ITasksManager>(m_tasks);
    m_tasks.RegisterToMainDI(applicationContainer);
}

CAppComponentsController::~CAppComponentsController() = default;

void CAppComponentsController::RegisterNavigationWidget(AppComponents::INavigationWidget& widget, XString bucketName)
{
    m_navigation.GetNavigationBucket(bucketName).RegisterNavigationWidget(widget);
}

void CAppComponentsController::RegisterViewWidget(AppComponents::IViewsWidget& widget)
{
    m_views.GetRootViewsGroup().RegisterViewWidget(widget);
}

void CAppComponentsController::UnregisterWidgets()
{
    // The current bucket outlives the clear: its widgets must not stay attached to it.
    m_navigation.UnregisterAllNavigationWidgets();
    m_navigation.Clear();
    m_views.Clear();
}
} // namespace Controllers
} // namespace Velkor
