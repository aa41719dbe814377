#pragma once

// The application components controller: owns one instance of every manager of the kit and
// registers each, under its interface, in a container of the kit's own whose look-ups fall
// back to the application's container.

#include "vkApplication/vkAppComponents/actionsManager.h"
#include "vkApplication/vkAppComponents/eventsManager.h"
#include "vkApplication/vkAppComponents/modulesManager.h"
#include "vkApplication/vkAppComponents/navigation/navigationManager.h"
#include "vkApplication/vkAppComponents/tasksManager.h"
#include "vkApplication/vkAppComponents/themeManager.h"
#include "vkApplication/vkAppComponents/viewsManager.h"
#include "vkApplication/vkControllers/controllerBase.h"

namespace Velkor
{
namespace Controllers
{
class CAppComponentsController : public CVkControllerBase
{
public:
    // Registers the seven managers in the components container and the tasks manager's
    // scheduler proxy in the application container.
    explicit CAppComponentsController(DI::CContainer& applicationContainer);
    ~CAppComponentsController() override;

    // The bucket of the name (made when missing) gets the widget.
    void RegisterNavigationWidget(AppComponents::INavigationWidget& widget, XString bucketName);
    void RegisterViewWidget(AppComponents::IViewsWidget& widget);
    // Detaches the widgets of every navigation bucket, drops the buckets, then clears the views.
    void UnregisterWidgets();

    DI::CContainer& GetComponentsContainer() { return m_components; }
    AppComponents::CEventsManager& GetEventsManager() { return m_events; }
    AppComponents::CNavigationManager& GetNavigationManager() { return m_navigation; }
    AppComponents::CModulesManager& GetModulesManager() { return m_modules; }
    AppComponents::CActionsManager& GetActionsManager() { return m_actions; }
    AppComponents::CViewsManager& GetViewsManager() { return m_views; }
    AppComponents::CThemeManager& GetThemeManager() { return m_theme; }
    AppComponents::CTasksManager& GetTasksManager() { return m_tasks; }

private:
    DI::CContainer m_components;
    AppComponents::CEventsManager m_events;
    AppComponents::CNavigationManager m_navigation;
    AppComponents::CModulesManager m_modules;
    AppComponents::CActionsManager m_actions;
    AppComponents::CViewsManager m_views;
    AppComponents::CThemeManager m_theme;
    AppComponents::CTasksManager m_tasks;
};
} // namespace Controllers
} // namespace Velkor
