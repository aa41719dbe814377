#include "vkApplication/vkAppComponents/navigation/navigationBucket.h"

#include "vkApplication/vkAppComponents/actionsManager.h"
#include "vkApplication/vkAppComponents/navigation/navigationManager.h"
#include "vkCore/vkExceptions/exception.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <vector>

namespace AppComponents
{
namespace
{
const char* const kSeparatorCaption = "---";
} // namespace

CNavigationBucket::CNavigationBucket(CNavigationManager& manager, XString name)
    : m_manager(manager), m_name(name), m_currentUuid(String::NullString())
{
    Clear();
}

CNavigationBucket::~CNavigationBucket()
{
    const std::vector<INavigationWidget*> widgets(m_widgets.begin(), m_widgets.end());
    m_widgets.clear();
    for (INavigationWidget* widget : widgets)
        widget->onDettachedFromManager();
}

void CNavigationBucket::RegisterNavigationWidget(INavigationWidget& widget)
{
    m_widgets.push_back(&widget);
    widget.onAttachedToManager(*this);
}

void CNavigationBucket::UnregisterNavigationWidget(INavigationWidget& widget)
{
    widget.onDettachedFromManager();
    const auto found = std::find(m_widgets.begin(), m_widgets.end(), &widget);
    if (found != m_widgets.end())
        m_widgets.erase(found);
}

void CNavigationBucket::UnregisterAllNavigationWidgets()
{
    while (!m_widgets.empty())
        UnregisterNavigationWidget(*m_widgets.front());
}

void CNavigationBucket::SetImageValue(Velkor::CDatapack& row, const INavigationItem& item)
{
    const XString imageName = item.GetImageName();
    if (!imageName.IsNullOrEmpty())
        row.SetValueString("image", XString("#") + imageName);
    else
        row.SetValueString("image", item.GetImage().GetPathInUniversalFormat());
}

XUuid CNavigationBucket::AddItem(const INavigationItem& item)
{
    return AddItem(String::NullString(), item);
}

XUuid CNavigationBucket::AddItem(XUuid parent, const INavigationItem& item)
{
    const XUuid uuid = item.GetUuid();
    if (uuid.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Missing UUID in navigation item");
    Velkor::XDatapackRow parentRow = m_items;
    if (!parent.IsNull())
    {
        parentRow = FindDatapackRowByItemUuid(parent);
        if (!parentRow)
            VK_THROW_EXCEPTION_MSG("Integrity error. Can't find parent action with uuid [%s]", parent.GetString());
    }
    Velkor::XDatapackRow row = parentRow->AddRow();
    row->SetValueString("uuid", uuid);
    row->SetValueString("tag", item.GetTag());
    row->SetValueString("enabled", "true");
    row->SetValueString("caption", item.GetCaption());
    SetImageValue(*row, item);
    for (const auto& custom : item.GetCustomValues())
        row->SetValueString(XString("@") + custom.first, custom.second);
    for (ActionTypes type : {enmActionTypeMenu, enmActionTypeAlternative, enmActionTypeDefault})
    {
        const XUuid action = CreateActionUuid(item, type);
        if (!action.IsNullOrEmpty())
            m_actionUuids[std::make_pair(uuid, type)] = action;
    }
    return uuid;
}

XUuid CNavigationBucket::AddItemMenuAction(XUuid menuKey, const INavigationItem& item)
{
    boost::shared_ptr<Velkor::CDatapack>& menu = m_menus[menuKey];
    if (!menu)
        menu = boost::make_shared<Velkor::CDatapack>();
    Velkor::XDatapackRow row = menu->AddRow();
    row->SetValueString("uuid", item.GetUuid());
    row->SetValueString("uuidAction", CreateActionUuid(item, enmActionTypeMenu));
    row->SetValueString("caption", item.GetCaption());
    SetImageValue(*row, item);
    return item.GetUuid();
}

XUuid CNavigationBucket::AddSeparator(XUuid parent)
{
    return AddItem(parent, CNavigationItem(kSeparatorCaption));
}

XUuid CNavigationBucket::AddSeparator()
{
    return AddSeparator(String::NullString());
}

XUuid CNavigationBucket::AddItemMenuSeparator(XUuid menuKey)
{
    return AddItemMenuAction(menuKey, CNavigationItem(kSeparatorCaption));
}

Velkor::XDatapackRow CNavigationBucket::FindDatapackRowByItemUuid(XUuid uuid)
{
    return m_items->FindRow("uuid", uuid, true);
}

Velkor::XDatapackRow CNavigationBucket::FindDatapackRowByItemTag(XString tag)
{
    return m_items->FindRow("tag", tag, true);
}

XUuid CNavigationBucket::GetItemUuidByTag(XString tag)
{
    const Velkor::XDatapackRow row = FindDatapackRowByItemTag(tag);
    if (!row)
        return String::NullString();
    return row->GetValue("uuid");
}

bool CNavigationBucket::ExistsItem(XUuid uuid, XString tag)
{
    const Velkor::XDatapackRow row = FindDatapackRowByItemUuid(uuid);
    if (!row)
        return false;
    if (tag.IsNullOrEmpty())
        return true;
    return row->GetValue("tag") == tag;
}

void CNavigationBucket::EnableDisableItem(XUuid uuid, bool enable, EnmOnMissing onMissing)
{
    const Velkor::XDatapackRow row = FindDatapackRowByItemUuid(uuid);
    if (!row)
    {
        if (onMissing == enmOnMissingThrow)
            VK_THROW_EXCEPTION_MSG("Unknown navigation item [%s]", uuid.GetString());
        return;
    }
    if (row->GetValue("enabled").AsBool(false) == enable)
        return;
    row->SetValueString("enabled", enable ? "true" : "false");
    const std::vector<INavigationWidget*> widgets(m_widgets.begin(), m_widgets.end());
    for (INavigationWidget* widget : widgets)
        widget->onItemEnabledChanged(uuid, enable);
}

bool CNavigationBucket::IsItemEnabled(XUuid uuid)
{
    const Velkor::XDatapackRow row = FindDatapackRowByItemUuid(uuid);
    if (!row)
        VK_THROW_EXCEPTION_MSG("Unknown navigation item [%s]", uuid.GetString());
    return row->GetValue("enabled").AsBool(false);
}

void CNavigationBucket::CommitChanges()
{
    const std::vector<INavigationWidget*> widgets(m_widgets.begin(), m_widgets.end());
    for (INavigationWidget* widget : widgets)
        widget->onCommitChanges();
}

void CNavigationBucket::Clear()
{
    m_currentRow.reset();
    m_currentUuid = String::NullString();
    boost::shared_ptr<Velkor::CDatapack> items = boost::make_shared<Velkor::CDatapack>();
    for (const char* column : {"uuid", "tag", "enabled", "caption"})
        items->GetOrCreateColumnDefinition(column);
    m_items = items;
    m_menus.clear();
}

XUuid CNavigationBucket::GetCurrentItemUuid()
{
    if (!m_currentRow)
        return String::NullString();
    return m_currentRow->GetValue("uuid");
}

XString CNavigationBucket::GetCurrentItemTag()
{
    if (!m_currentRow)
        return String::NullString();
    return m_currentRow->GetValue("tag");
}

XString CNavigationBucket::GetCurrentItemCustomValue(const XString& key)
{
    if (!m_currentRow)
        return String::NullString();
    return m_currentRow->GetValue(XString("@") + key);
}

boost::shared_ptr<Velkor::CDatapack> CNavigationBucket::GetItemMenuDatapack(XUuid menuKey)
{
    const auto found = m_menus.find(menuKey);
    if (found == m_menus.end())
        return boost::shared_ptr<Velkor::CDatapack>();
    return found->second;
}

void CNavigationBucket::onNavigateItem(XUuid uuid, bool force)
{
    if (uuid == m_currentUuid)
        return;
    const Velkor::XDatapackRow row = FindDatapackRowByItemUuid(uuid);
    if (!row && !force)
        return;
    m_currentUuid = uuid;
    m_currentRow = row;
    if (!row)
        return;
    const std::vector<INavigationWidget*> widgets(m_widgets.begin(), m_widgets.end());
    for (INavigationWidget* widget : widgets)
        widget->onItemNavigated(uuid);
}

XUuid CNavigationBucket::CreateActionUuid(const INavigationItem& item, ActionTypes type)
{
    if (!item.HasAction(type))
        return String::NullString();
    const boost::function<void()> callback = item.GetAction(type);
    if (callback.empty())
        return String::NullString();
    return m_manager.GetActionsManager().RegisterAction(callback);
}

XUuid CNavigationBucket::GetActionUuid(XUuid uuid, ActionTypes type)
{
    const auto found = m_actionUuids.find(std::make_pair(uuid, type));
    if (found == m_actionUuids.end())
        return String::NullString();
    return found->second;
}

void CNavigationBucket::onCurrentItemChanged(XUuid uuid, XString tag)
{
    m_manager.SetCurrentItem(uuid, tag, m_name);
}
} // namespace AppComponents
