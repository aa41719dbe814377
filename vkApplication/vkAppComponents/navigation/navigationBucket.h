#pragma once

// A navigation bucket: one named navigation structure (a side bar, a tree, a menu) with its
// items as a datapack tree, a context menu per key, the items' action UUIDs, the current item
// and the widgets that show it.

#include "vkApplication/vkAppComponents/navigation/navigationItem.h"
#include "vkCore/vkDataStructures/datapack/datapack.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <utility>

namespace AppComponents
{
class INavigationBucket;
class CNavigationManager;

class INavigationWidget
{
public:
    virtual ~INavigationWidget() {}
    virtual void onAttachedToManager(INavigationBucket& bucket) = 0;
    virtual void onDettachedFromManager() = 0;
    virtual void onCommitChanges() = 0;
    virtual void onItemNavigated(XUuid uuid) = 0;
    virtual void onItemEnabledChanged(XUuid uuid, bool enabled) = 0;
};

class INavigationBucket
{
public:
    // What EnableDisableItem does with an item the bucket lacks.
    enum EnmOnMissing
    {
        enmOnMissingThrow = 0,
        enmOnMissingIgnore = 1,
    };

    virtual ~INavigationBucket() {}
    virtual void RegisterNavigationWidget(INavigationWidget& widget) = 0;
    virtual void UnregisterNavigationWidget(INavigationWidget& widget) = 0;
    virtual XUuid AddItem(const INavigationItem& item) = 0;
    virtual XUuid AddItem(XUuid parent, const INavigationItem& item) = 0;
    virtual XUuid AddItemMenuAction(XUuid menuKey, const INavigationItem& item) = 0;
    virtual XUuid AddSeparator(XUuid parent) = 0;
    virtual XUuid AddSeparator() = 0;
    virtual XUuid AddItemMenuSeparator(XUuid menuKey) = 0;
    virtual XUuid GetItemUuidByTag(XString tag) = 0;
    virtual bool ExistsItem(XUuid uuid, XString tag) = 0;
    virtual void EnableDisableItem(XUuid uuid, bool enable, EnmOnMissing onMissing) = 0;
    virtual bool IsItemEnabled(XUuid uuid) = 0;
    virtual void CommitChanges() = 0;
    virtual void Clear() = 0;
    virtual XUuid GetCurrentItemUuid() = 0;
    virtual XString GetCurrentItemTag() = 0;
    virtual XString GetCurrentItemCustomValue(const XString& key) = 0;
    virtual boost::shared_ptr<Velkor::CDatapack> GetItemsDatapack() = 0;
    virtual boost::shared_ptr<Velkor::CDatapack> GetItemMenuDatapack(XUuid menuKey) = 0;
    virtual void onNavigateItem(XUuid uuid, bool force) = 0;
};

class CNavigationBucket : public INavigationBucket
{
public:
    CNavigationBucket(CNavigationManager& manager, XString name);
    // Tells every widget still registered that it is detached.
    ~CNavigationBucket() override;
    CNavigationBucket(const CNavigationBucket&) = delete;
    CNavigationBucket& operator=(const CNavigationBucket&) = delete;

    void RegisterNavigationWidget(INavigationWidget& widget) override;
    void UnregisterNavigationWidget(INavigationWidget& widget) override;
    XUuid AddItem(const INavigationItem& item) override;
    XUuid AddItem(XUuid parent, const INavigationItem& item) override;
    XUuid AddItemMenuAction(XUuid menuKey, const INavigationItem& item) override;
    XUuid AddSeparator(XUuid parent) override;
    XUuid AddSeparator() override;
    XUuid AddItemMenuSeparator(XUuid menuKey) override;
    XUuid GetItemUuidByTag(XString tag) override;
    bool ExistsItem(XUuid uuid, XString tag) override;
    void EnableDisableItem(XUuid uuid, bool enable, EnmOnMissing onMissing) override;
    bool IsItemEnabled(XUuid uuid) override;
    void CommitChanges() override;
    // New empty items and menus; the action UUIDs and the widgets stay.
    void Clear() override;
    XUuid GetCurrentItemUuid() override;
    XString GetCurrentItemTag() override;
    XString GetCurrentItemCustomValue(const XString& key) override;
    boost::shared_ptr<Velkor::CDatapack> GetItemsDatapack() override { return m_items; }
    boost::shared_ptr<Velkor::CDatapack> GetItemMenuDatapack(XUuid menuKey) override;
    void onNavigateItem(XUuid uuid, bool force) override;

    Velkor::XDatapackRow FindDatapackRowByItemUuid(XUuid uuid);
    Velkor::XDatapackRow FindDatapackRowByItemTag(XString tag);
    // Registers the item's callback of the type with the actions manager: its UUID, or null.
    XUuid CreateActionUuid(const INavigationItem& item, ActionTypes type);
    XUuid GetActionUuid(XUuid uuid, ActionTypes type);
    // A selection made in a widget: the manager makes it the current item.
    void onCurrentItemChanged(XUuid uuid, XString tag);

    // Detaches every widget.
    void UnregisterAllNavigationWidgets();

    const XString& GetName() const { return m_name; }
    CNavigationManager& GetNavigationManager() const { return m_manager; }
    size_t GetNavigationWidgetsCount() const { return m_widgets.size(); }

private:
    void SetImageValue(Velkor::CDatapack& row, const INavigationItem& item);

    CNavigationManager& m_manager;
    XString m_name;
    boost::shared_ptr<Velkor::CDatapack> m_items;
    std::map<std::pair<XString, ActionTypes>, XUuid> m_actionUuids;
    std::map<XUuid, boost::shared_ptr<Velkor::CDatapack>> m_menus;
    std::list<INavigationWidget*> m_widgets;
    XUuid m_currentUuid;
    boost::shared_ptr<Velkor::CDatapack> m_currentRow;
};
} // namespace AppComponents
