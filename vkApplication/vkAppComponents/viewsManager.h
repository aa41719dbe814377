#pragma once

// The views of the components: views by UUID in groups, each group with one active view, a
// default and a last active view, a tag index and child groups for the views' own sub-views;
// widgets attach to a group. The views manager owns the root group, knows each view's group
// and connects views to the navigation and events managers.

#include "vkApplication/vkAppComponents/appComponentsTypes.h"
#include "vkApplication/vkAppComponents/componentBase.h"
#include "vkApplication/vkAppComponents/componentManagerBase.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <set>

namespace AppComponents
{
class IViewsManager;
class IViewManagerGroup;
class IThemeManager;
class CViewsManager;

class IView : public IComponentBase<IViewsManager>
{
public:
    explicit IView(XUuid uuid) : m_uuid(uuid) {}
    // Removes itself from the manager it is still attached to.
    ~IView() override;

    virtual void onRegistered() {}
    virtual void onUnregistered() {}
    virtual void onCreate() {}
    virtual void onDestroy() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onRefresh() {}
    virtual void onCustomEvent(const XString& first, const XString& second) {}
    virtual XString GetViewCaption() const { return XString(""); }
    virtual XString GetViewDescription() const { return XString(""); }

    void onViewsManagerAttached(IViewsManager& manager) { m_owner = &manager; }
    void onViewsManagerDettached() { m_owner = nullptr; }
    const XUuid& GetUuid() const { return m_uuid; }

protected:
    XUuid m_uuid;
};

typedef boost::shared_ptr<IView> XView;

class IViewWithChildren : public IView
{
public:
    explicit IViewWithChildren(XUuid uuid) : IView(uuid), m_childGroup(nullptr) {}

    IViewManagerGroup* GetChildViewsGroup() const { return m_childGroup; }

protected:
    IViewManagerGroup* m_childGroup;
};

class IViewsWidget
{
public:
    virtual ~IViewsWidget() {}
    virtual void onAttachedToManager(IViewsManager& manager, IViewManagerGroup& group) = 0;
    virtual void onDetachedFromManager() = 0;
    virtual void onViewRegistered(IView& view) = 0;
    virtual void onViewActivated(IView& view) = 0;
    virtual void onViewDeactivated(IView& view) = 0;
    virtual void onViewRemoved(IView& view) = 0;
};

class CViewsWidget : public IViewsWidget
{
public:
    CViewsWidget();
    // Unregisters from the attached group.
    ~CViewsWidget() override;
    CViewsWidget(const CViewsWidget&) = delete;
    CViewsWidget& operator=(const CViewsWidget&) = delete;

    void onAttachedToManager(IViewsManager& manager, IViewManagerGroup& group) override;
    void onDetachedFromManager() override;

    // Raises while detached.
    CViewsManager& GetViewsManager() const;
    IViewManagerGroup* GetViewsGroup() const { return m_group; }
    IThemeManager* GetThemeManager() const { return m_themeManager; }

private:
    CViewsManager* m_manager;
    IViewManagerGroup* m_group;
    IThemeManager* m_themeManager;
};

class IViewManagerGroup
{
public:
    virtual ~IViewManagerGroup() {}
    virtual void RegisterViewWidget(IViewsWidget& widget) = 0;
    virtual void UnregisterViewWidget(IViewsWidget& widget) = 0;
    virtual XUuid RegisterView(XView view) = 0;
    virtual void RemoveView(XUuid uuid) = 0;
    virtual bool ActivateView(XUuid uuid) = 0;
    virtual void RefreshView(XUuid uuid) = 0;
    virtual void TagView(XUuid uuid, XString tag) = 0;
    virtual XString GetViewTag(XUuid uuid) = 0;
    virtual size_t GetRegisteredViewsCount() const = 0;
    virtual void Clear() = 0;
    virtual IView& GetViewByUuid(XUuid uuid) = 0;
    virtual IView& GetViewByTag(XString tag) = 0;
    virtual XUuid FindViewByTag(XString tag) = 0;
    virtual vkListString FindViewsByTagPrefix(XString prefix) = 0;
    virtual IViewManagerGroup& GetChildViewGroup(XUuid uuid) = 0;
    virtual XUuid GetActiveViewUuid() = 0;
    virtual XUuid GetLastActiveViewUuid() = 0;
    virtual XUuid GetDefaultViewUuid() = 0;
    virtual void SendCustomEvent(XUuid uuid, const XString& first, const XString& second) = 0;
};

class IViewsManager
{
public:
    virtual ~IViewsManager() {}
    virtual IViewManagerGroup& GetRootViewsGroup() = 0;
    virtual void Clear() = 0;
    virtual XUuid RegisterView(XView view) = 0;
    // The caller keeps ownership of the view.
    virtual XUuid RegisterView(IView& view);
    virtual XUuid FindViewByTag(XString tag) = 0;
    virtual vkListString FindViewsByTagPrefix(XString prefix) = 0;
    virtual IView& GetViewByUuid(XUuid uuid) = 0;
    virtual IView& GetViewByTag(XString tag);
    virtual void TagView(XUuid uuid, XString tag) = 0;
    virtual XString GetViewTag(XUuid uuid) = 0;
    virtual bool ActivateView(XUuid uuid) = 0;
    virtual bool ActivateView(IView& view);
    virtual XUuid GetActiveViewUuid() = 0;
    virtual void RemoveView(XUuid uuid) = 0;
    virtual void RefreshView(XUuid uuid) = 0;
    virtual void SendCustomEvent(XUuid uuid, const XString& first, const XString& second) = 0;
    virtual size_t GetRegisteredViewsCount() const = 0;
    virtual void onGroupRegistered(IViewManagerGroup& group) = 0;
    virtual void onGroupUnregistered(IViewManagerGroup& group) = 0;
    virtual void onViewRegisteredToGroup(IView& view, IViewManagerGroup& group) = 0;
    virtual void onViewUnregisteredFromGroup(IView& view, IViewManagerGroup& group) = 0;
};

class CViewsGroup : public IViewManagerGroup
{
public:
    explicit CViewsGroup(IViewsManager& manager);
    // The parent is not kept.
    CViewsGroup(IViewsManager& manager, CViewsGroup& parent);
    ~CViewsGroup() override;
    CViewsGroup(const CViewsGroup&) = delete;
    CViewsGroup& operator=(const CViewsGroup&) = delete;

    void RegisterViewWidget(IViewsWidget& widget) override;
    void UnregisterViewWidget(IViewsWidget& widget) override;
    // Raises "View [%s] already registered in view manager" for a UUID it holds.
    XUuid RegisterView(XView view) override;
    void RemoveView(XUuid uuid) override;
    bool ActivateView(XUuid uuid) override;
    void RefreshView(XUuid uuid) override;
    void TagView(XUuid uuid, XString tag) override;
    XString GetViewTag(XUuid uuid) override;
    size_t GetRegisteredViewsCount() const override { return m_views.size(); }
    void Clear() override;
    IView& GetViewByUuid(XUuid uuid) override;
    IView& GetViewByTag(XString tag) override;
    XUuid FindViewByTag(XString tag) override;
    vkListString FindViewsByTagPrefix(XString prefix) override;
    IViewManagerGroup& GetChildViewGroup(XUuid uuid) override;
    XUuid GetActiveViewUuid() override { return m_activeView; }
    XUuid GetLastActiveViewUuid() override { return m_lastActiveView; }
    XUuid GetDefaultViewUuid() override { return m_defaultView; }
    void SendCustomEvent(XUuid uuid, const XString& first, const XString& second) override;

    bool HasChildViews(XUuid uuid) const;
    bool DeactivateCurrentView();
    size_t GetViewWidgetsCount() const { return m_widgets.size(); }

private:
    IViewsManager& m_manager;
    std::map<XUuid, XView> m_views;
    std::map<XString, XUuid> m_viewsByTag;
    std::map<XUuid, XString> m_tagsByView;
    std::set<XUuid> m_activatedViews;
    XUuid m_activeView;
    XUuid m_lastActiveView;
    XUuid m_defaultView;
    std::map<XUuid, boost::shared_ptr<IViewManagerGroup>> m_childGroups;
    std::list<IViewsWidget*> m_widgets;
};

class CViewsManager : public CComponentManagerBase, public IViewsManager
{
public:
    explicit CViewsManager(const Velkor::DI::CContainer& container);
    // Destroys the root group without a replacement.
    virtual ~CViewsManager();

    using IViewsManager::ActivateView;
    using IViewsManager::RegisterView;

    IViewManagerGroup& GetRootViewsGroup() override;
    // Destroys the root group with its views and child groups, forgets every group and ends
    // with a new empty root group.
    void Clear() override;
    XUuid RegisterView(XView view) override;
    XUuid FindViewByTag(XString tag) override;
    vkListString FindViewsByTagPrefix(XString prefix) override;
    IView& GetViewByUuid(XUuid uuid) override;
    void TagView(XUuid uuid, XString tag) override;
    XString GetViewTag(XUuid uuid) override;
    bool ActivateView(XUuid uuid) override;
    // The last UUID given to ActivateView.
    XUuid GetActiveViewUuid() override { return m_lastActivated; }
    void RemoveView(XUuid uuid) override;
    void RefreshView(XUuid uuid) override;
    void SendCustomEvent(XUuid uuid, const XString& first, const XString& second) override;
    size_t GetRegisteredViewsCount() const override { return m_viewGroups.size(); }
    void onGroupRegistered(IViewManagerGroup& group) override;
    // Raises "Integrity error, group not registered" for a group it does not list.
    void onGroupUnregistered(IViewManagerGroup& group) override;
    void onViewRegisteredToGroup(IView& view, IViewManagerGroup& group) override;
    void onViewUnregisteredFromGroup(IView& view, IViewManagerGroup& group) override;

    // Raises "Integrity error, view [%s] isn't registered in View manager".
    IViewManagerGroup& GetGroupForViewUuid(XUuid uuid);
    size_t GetGroupsCount() const { return m_groups.size(); }

private:
    void DestroyGroups();

    std::list<IViewManagerGroup*> m_groups;
    std::map<XUuid, IViewManagerGroup*> m_viewGroups;
    boost::shared_ptr<CViewsGroup> m_rootGroup;
    XUuid m_lastActivated;
};
} // namespace AppComponents
