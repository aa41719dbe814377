#include "vkApplication/vkAppComponents/viewsManager.h"

#include "vkApplication/vkAppComponents/eventsManager.h"
#include "vkApplication/vkAppComponents/navigation/navigationManager.h"
#include "vkApplication/vkAppComponents/themeManager.h"
#include "vkCore/vkExceptions/keepAliveDeallocator.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <algorithm>
#include <vector>

namespace AppComponents
{
namespace
{
std::vector<IViewsWidget*> Snapshot(const std::list<IViewsWidget*>& widgets)
{
    return std::vector<IViewsWidget*>(widgets.begin(), widgets.end());
}

// What the map holds under the uuid; the message (its "%s" the uuid) is raised when it holds nothing.
template <class TMap>
auto Registered(TMap& map, const XUuid& uuid, const char* missing) -> decltype(*map.begin()->second)
{
    const auto found = map.find(uuid);
    if (found == map.end())
        VK_THROW_EXCEPTION_MSG(missing, uuid.GetString());
    return *found->second;
}
} // namespace

IView::~IView()
{
    if (!m_owner)
        return;
    try
    {
        GetOwnerManager().RemoveView(m_uuid);
    }
    catch (const Velkor::CException& e)
    {
        VK_TRACE(Velkor::MessageCenter::g_channelError, "%s\n", e.GetMessage().GetString());
    }
}

CViewsWidget::CViewsWidget() : m_manager(nullptr), m_group(nullptr), m_themeManager(nullptr) {}

CViewsWidget::~CViewsWidget()
{
    if (m_group)
        m_group->UnregisterViewWidget(*this);
}

void CViewsWidget::onAttachedToManager(IViewsManager& manager, IViewManagerGroup& group)
{
    m_manager = &dynamic_cast<CViewsManager&>(manager);
    m_group = &group;
    m_themeManager = &m_manager->GetThemeManager();
}

void CViewsWidget::onDetachedFromManager()
{
    m_manager = nullptr;
    m_group = nullptr;
    m_themeManager = nullptr;
}

CViewsManager& CViewsWidget::GetViewsManager() const
{
    if (!m_manager)
        VK_THROW_EXCEPTION_MSG("Views widget isn't attached to a views manager");
    return *m_manager;
}

XUuid IViewsManager::RegisterView(IView& view)
{
    return RegisterView(XView(&view, Velkor::KeepAliveDeallocator()));
}

IView& IViewsManager::GetViewByTag(XString tag)
{
    return GetViewByUuid(FindViewByTag(tag));
}

bool IViewsManager::ActivateView(IView& view)
{
    return ActivateView(view.GetUuid());
}

CViewsGroup::CViewsGroup(IViewsManager& manager)
    : m_manager(manager), m_activeView(String::NullString()), m_lastActiveView(String::NullString()),
      m_defaultView(String::NullString())
{
    m_manager.onGroupRegistered(*this);
}

CViewsGroup::CViewsGroup(IViewsManager& manager, CViewsGroup&) : CViewsGroup(manager) {}

CViewsGroup::~CViewsGroup()
{
    try
    {
        m_manager.onGroupUnregistered(*this);
        Clear();
    }
    catch (const Velkor::CException& e)
    {
        VK_TRACE(Velkor::MessageCenter::g_channelError, "%s\n", e.GetMessage().GetString());
    }
}

void CViewsGroup::RegisterViewWidget(IViewsWidget& widget)
{
    m_widgets.push_back(&widget);
    widget.onAttachedToManager(m_manager, *this);
}

void CViewsGroup::UnregisterViewWidget(IViewsWidget& widget)
{
    const auto found = std::find(m_widgets.begin(), m_widgets.end(), &widget);
    if (found != m_widgets.end())
        m_widgets.erase(found);
    widget.onDetachedFromManager();
}

XUuid CViewsGroup::RegisterView(XView view)
{
    const XUuid uuid = view->GetUuid();
    if (m_views.find(uuid) != m_views.end())
        VK_THROW_EXCEPTION_MSG("View [%s] already registered in view manager", uuid.GetString());
    m_views[uuid] = view;
    view->onViewsManagerAttached(m_manager);
    m_manager.onViewRegisteredToGroup(*view, *this);
    for (IViewsWidget* widget : Snapshot(m_widgets))
        widget->onViewRegistered(*view);
    view->onRegistered();
    if (m_defaultView.IsNullOrEmpty())
        m_defaultView = uuid;
    return uuid;
}

void CViewsGroup::RemoveView(XUuid uuid)
{
    // Held until the end, so that a view owned by the group outlives its notifications.
    const XView held = m_views.count(uuid) ? m_views[uuid] : XView();
    IView& view = GetViewByUuid(uuid);
    view.onViewsManagerDettached();
    if (m_activatedViews.count(uuid))
        view.onDeactivate();
    for (IViewsWidget* widget : Snapshot(m_widgets))
        widget->onViewRemoved(view);
    view.onUnregistered();
    view.onDestroy();
    m_manager.onViewUnregisteredFromGroup(view, *this);

    m_childGroups.erase(uuid);
    m_activatedViews.erase(uuid);
    m_views.erase(uuid);
    m_tagsByView.erase(uuid);
    for (auto it = m_viewsByTag.begin(); it != m_viewsByTag.end();)
    {
        if (it->second == uuid)
            it = m_viewsByTag.erase(it);
        else
            ++it;
    }
    if (m_activeView == uuid)
        m_activeView = String::NullString();
    if (m_defaultView == uuid)
        m_defaultView = String::NullString();
    if (m_lastActiveView == uuid)
        m_lastActiveView = m_defaultView;
}

bool CViewsGroup::ActivateView(XUuid uuid)
{
    if (uuid == m_activeView)
        return true;
    // A UUID the group does not hold raises before anything changes.
    IView* next = uuid.IsNull() ? nullptr : &GetViewByUuid(uuid);
    DeactivateCurrentView();
    m_activeView = uuid;
    if (!next)
        return false;
    IView& view = *next;
    for (IViewsWidget* widget : Snapshot(m_widgets))
        widget->onViewActivated(view);
    if (m_activatedViews.insert(uuid).second)
        view.onCreate();
    view.onActivate();
    if (IViewWithChildren* parent = dynamic_cast<IViewWithChildren*>(&view))
    {
        if (IViewManagerGroup* children = parent->GetChildViewsGroup())
        {
            XUuid next = children->GetLastActiveViewUuid();
            if (next.IsNullOrEmpty())
                next = children->GetDefaultViewUuid();
            if (!next.IsNullOrEmpty())
                children->ActivateView(next);
        }
    }
    m_lastActiveView = uuid;
    return true;
}

bool CViewsGroup::DeactivateCurrentView()
{
    if (m_activeView.IsNullOrEmpty())
        return true;
    IView& view = GetViewByUuid(m_activeView);
    view.onDeactivate();
    for (IViewsWidget* widget : Snapshot(m_widgets))
        widget->onViewDeactivated(view);
    if (IViewWithChildren* parent = dynamic_cast<IViewWithChildren*>(&view))
    {
        if (IViewManagerGroup* children = parent->GetChildViewsGroup())
            children->ActivateView(String::NullString());
    }
    return true;
}

void CViewsGroup::RefreshView(XUuid uuid)
{
    if (uuid.IsNull())
        return;
    GetViewByUuid(uuid).onRefresh();
}

void CViewsGroup::TagView(XUuid uuid, XString tag)
{
    if (uuid.IsNull())
        return;
    m_viewsByTag[tag] = uuid;
    m_tagsByView[uuid] = tag;
}

XString CViewsGroup::GetViewTag(XUuid uuid)
{
    const auto found = m_tagsByView.find(uuid);
    return found == m_tagsByView.end() ? String::NullString() : found->second;
}

void CViewsGroup::Clear()
{
    for (IViewsWidget* widget : Snapshot(m_widgets))
        widget->onDetachedFromManager();
    while (!m_views.empty())
        RemoveView(m_views.begin()->first);
    m_childGroups.clear();
    m_widgets.clear();
    m_viewsByTag.clear();
    m_tagsByView.clear();
    m_activeView = String::NullString();
}

IView& CViewsGroup::GetViewByUuid(XUuid uuid)
{
    return Registered(m_views, uuid, "Integrity error, can't fidn view with uuid [%s]");
}

IView& CViewsGroup::GetViewByTag(XString tag)
{
    return GetViewByUuid(FindViewByTag(tag));
}

XUuid CViewsGroup::FindViewByTag(XString tag)
{
    const auto found = m_viewsByTag.find(tag);
    return found == m_viewsByTag.end() ? String::NullString() : found->second;
}

vkListString CViewsGroup::FindViewsByTagPrefix(XString prefix)
{
    vkListString found;
    const std::string start(prefix.GetString(), prefix.GetLength());
    for (const auto& entry : m_viewsByTag)
    {
        const std::string tag(entry.first.GetString(), entry.first.GetLength());
        if (tag.compare(0, start.size(), start) == 0)
            found.push_back(entry.second);
    }
    return found;
}

IViewManagerGroup& CViewsGroup::GetChildViewGroup(XUuid uuid)
{
    boost::shared_ptr<IViewManagerGroup>& child = m_childGroups[uuid];
    if (!child)
        child.reset(new CViewsGroup(m_manager, *this));
    return *child;
}

bool CViewsGroup::HasChildViews(XUuid uuid) const
{
    return m_childGroups.find(uuid) != m_childGroups.end();
}

void CViewsGroup::SendCustomEvent(XUuid uuid, const XString& first, const XString& second)
{
    GetViewByUuid(uuid).onCustomEvent(first, second);
}

CViewsManager::CViewsManager(const Velkor::DI::CContainer& container)
    : CComponentManagerBase(container), m_lastActivated("")
{
    m_rootGroup.reset(new CViewsGroup(*this));
}

CViewsManager::~CViewsManager()
{
    DestroyGroups();
}

void CViewsManager::DestroyGroups()
{
    m_rootGroup.reset();
    m_viewGroups.clear();
    m_groups.clear();
}

void CViewsManager::Clear()
{
    DestroyGroups();
    m_rootGroup.reset(new CViewsGroup(*this));
}

IViewManagerGroup& CViewsManager::GetRootViewsGroup()
{
    return *m_rootGroup;
}

XUuid CViewsManager::RegisterView(XView view)
{
    return m_rootGroup->RegisterView(view);
}

XUuid CViewsManager::FindViewByTag(XString tag)
{
    for (IViewManagerGroup* group : m_groups)
    {
        const XUuid found = group->FindViewByTag(tag);
        if (!found.IsNull())
            return found;
    }
    return String::NullString();
}

vkListString CViewsManager::FindViewsByTagPrefix(XString prefix)
{
    vkListString found;
    for (IViewManagerGroup* group : m_groups)
    {
        const vkListString part = group->FindViewsByTagPrefix(prefix);
        found.insert(found.end(), part.begin(), part.end());
    }
    return found;
}

IViewManagerGroup& CViewsManager::GetGroupForViewUuid(XUuid uuid)
{
    return Registered(m_viewGroups, uuid, "Integrity error, view [%s] isn't registered in View manager");
}

IView& CViewsManager::GetViewByUuid(XUuid uuid)
{
    return GetGroupForViewUuid(uuid).GetViewByUuid(uuid);
}

void CViewsManager::TagView(XUuid uuid, XString tag)
{
    if (uuid.IsNullOrEmpty())
        return;
    GetGroupForViewUuid(uuid).TagView(uuid, tag);
}

XString CViewsManager::GetViewTag(XUuid uuid)
{
    if (uuid.IsNullOrEmpty())
        return String::NullString();
    return GetGroupForViewUuid(uuid).GetViewTag(uuid);
}

bool CViewsManager::ActivateView(XUuid uuid)
{
    m_lastActivated = uuid;
    if (uuid.IsNullOrEmpty())
        return false;
    return GetGroupForViewUuid(uuid).ActivateView(uuid);
}

void CViewsManager::RemoveView(XUuid uuid)
{
    if (uuid.IsNullOrEmpty())
        return;
    GetGroupForViewUuid(uuid).RemoveView(uuid);
}

void CViewsManager::RefreshView(XUuid uuid)
{
    if (uuid.IsNullOrEmpty())
        return;
    GetGroupForViewUuid(uuid).RefreshView(uuid);
}

void CViewsManager::SendCustomEvent(XUuid uuid, const XString& first, const XString& second)
{
    if (uuid.IsNullOrEmpty())
        return;
    GetGroupForViewUuid(uuid).SendCustomEvent(uuid, first, second);
}

void CViewsManager::onGroupRegistered(IViewManagerGroup& group)
{
    m_groups.push_back(&group);
}

void CViewsManager::onGroupUnregistered(IViewManagerGroup& group)
{
    const auto found = std::find(m_groups.begin(), m_groups.end(), &group);
    if (found == m_groups.end())
        VK_THROW_EXCEPTION_MSG("Integrity error, group not registered");
    m_groups.erase(found);
}

void CViewsManager::onViewRegisteredToGroup(IView& view, IViewManagerGroup& group)
{
    m_viewGroups.insert(std::make_pair(view.GetUuid(), &group));
    if (INavigationClient* client = dynamic_cast<INavigationClient*>(&view))
        GetNavigationManager().RegisterEventReceiver(*client);
    if (IEventReceiver* receiver = dynamic_cast<IEventReceiver*>(&view))
    {
        GetEventsManager().RegisterEventReceiver(*receiver);
        receiver->SetPauseEventsHandling(enmEventModeHold);
    }
}

void CViewsManager::onViewUnregisteredFromGroup(IView& view, IViewManagerGroup& group)
{
    m_viewGroups.erase(view.GetUuid());
    if (INavigationClient* client = dynamic_cast<INavigationClient*>(&view))
        GetNavigationManager().UnregisterEventReceiver(*client);
    if (IEventReceiver* receiver = dynamic_cast<IEventReceiver*>(&view))
        GetEventsManager().UnregisterEventReceiver(*receiver);
}
} // namespace AppComponents
