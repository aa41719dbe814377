/*
 * Merges the menus of the selected objects into one tree, shows it through the OnContextMenu hooks
 * and runs the item the user picks. ShowContextMenuForSelection drives it all:
 * BuildContextMenuForSelection collects the items, ShowContextMenu turns them into a platform menu
 * and maps the returned id back to an item, and the item's actions follow. Groups registered with
 * AddContextMenuGroup decide the order of the blocks at every level of the tree. The tree and the
 * id map live for one showing only.
 */
#include "Diagram/Core/ManagerEditor.h"

#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/Object.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/Walk.h"

namespace Diagram
{
IManagerEditorContextMenu::IManagerEditorContextMenu(CManagerEditor* editor)
{
    if (editor)
        editor->SetInterface(this);
}

IManagerEditorContextMenu::~IManagerEditorContextMenu() = default;

void IManagerEditorContextMenu::AddContextMenuGroup(int64_t group, int64_t order)
{
    // Order 0 leaves a registered group where it is, but a new group is stored with it. With group
    // 7 at order 3, adding (7, 0) changes nothing, while (7, 5) replaces the pair (3, 7) with (5,
    // 7).
    auto found = m_groupOrders.find(group);
    if (found != m_groupOrders.end())
    {
        if (order == 0 || order == found->second)
            return;
        // The set is keyed by order first, so without this erase the group would be listed twice.
        m_orderedGroups.erase(std::make_pair(found->second, group));
    }
    m_groupOrders[group] = order;
    m_orderedGroups.insert(std::make_pair(order, group));
}

void IManagerEditorContextMenu::GetContextMenuGroups(std::list<int64_t>& groups) const
{
    // Pairs sort by order and then by group, so groups of equal order come out by ascending id.
    // The list is appended to, not cleared.
    for (auto const& entry : m_orderedGroups)
        groups.push_back(entry.second);
}

void BuildContextMenu(IObjectSelect* select, CContextMenu* menu, bool multi)
{
    if (!select || !menu)
        return;
    for (CObject* object : select->GetObjects())
        if (IObjectContextMenu* contextMenu = object ? object->GetAs<IObjectContextMenu>() : nullptr)
            menu->AddItems(contextMenu->GetContextMenu(), multi, 0);
}

bool IManagerEditorContextMenu::BuildContextMenuForSelection(CContextMenu* menu)
{
    if (!m_owner)
        return false;
    IManagerEditorSelection* selection = m_owner->GetAs<IManagerEditorSelection>();
    if (!selection)
        return false;
    IManagerEditorSelection::Selects const selects = selection->GetSelection();
    // Counted before merging, because AddItems needs to know about multi from the first object on.
    // Two selected objects of which one has a menu still give multi = false.
    int withMenu = 0;
    for (IObjectSelect* select : selects)
    {
        CObject* owner = select->GetOwner();
        if (owner && owner->GetAs<IObjectContextMenu>())
            ++withMenu;
    }
    bool const multi = withMenu > 1;
    for (IObjectSelect* select : selects)
        BuildContextMenu(select, menu, multi);
    // The result tells whether several objects contributed, not whether the menu has items;
    // callers check m_children for that.
    return multi;
}

namespace
{
void RunFunction(CContextMenuItem::Function const& function)
{
    if (function)
        (*function)();
}
} // namespace

bool IManagerEditorContextMenu::ShowContextMenuForSelection(CPosition const& position)
{
    CContextMenu menu;
    bool const multi = BuildContextMenuForSelection(&menu);
    if (menu.m_children.empty() || !m_owner)
        return false;
    CContextMenuItem* item = ShowContextMenu(position, &menu, multi);
    // No item means the menu was shown but nothing was chosen, which still counts as handled.
    if (!item)
        return true;
    if (item->m_flags & CContextMenuItem::FlagConfirm)
    {
        QString const text = QStringLiteral("Do you really want to proceed '") + item->m_caption + QStringLiteral("'?");
        // This answer skips all three actions and the modified mark.
        if (m_owner->ShowMessage(QStringLiteral("Question"), text, 33) == 4)
            return true;
    }
    RunFunction(item->m_beforeAction);
    if (item->m_action)
    {
        // A per-object function runs once for each entry of m_invokeObjects, with m_object set
        // first, and not at all if the list is empty. Other actions run exactly once.
        if (auto* perObject = dynamic_cast<WalkBase::CObjectFunctionBase*>(item->m_action.get()))
        {
            // Looping over a copy keeps the iteration valid if the action changes the item's list.
            std::list<CObject*> const objects = item->m_invokeObjects;
            for (CObject* object : objects)
            {
                perObject->m_object = object;
                (*perObject)();
            }
        }
        else
            (*item->m_action)();
    }
    RunFunction(item->m_afterAction);
    // The diagram is fetched after the actions have run, so a false result here does not mean that
    // nothing was done.
    if (item->m_flags & CContextMenuItem::FlagModifies)
    {
        CDiagram* diagram = m_owner->GetDiagram();
        if (!diagram)
            return false;
        diagram->IObjectDiagram::SetModified(true);
    }
    return true;
}

CContextMenuItem* IManagerEditorContextMenu::ShowContextMenu(CPosition const& position, CContextMenu* menu, bool multi)
{
    void* handle = OnContextMenuCreate();
    ItemMap map;
    Handles subMenus;
    FillContextMenu(menu, handle, multi, map, subMenus);
    int64_t const id = OnContextMenuShow(CPosition(position.x, position.y), handle);
    // FillContextMenu lists a nested submenu before the one that contains it, so deletion goes
    // from the inside out and ends with the root.
    for (void* subMenu : subMenus)
        OnContextMenuDeleteSubMenu(subMenu);
    OnContextMenuDestroy(handle);
    // Id 0 stands for no choice; the default first item id of 1 keeps real items clear of it.
    if (id == 0)
        return nullptr;
    auto found = map.find(id);
    return found == map.end() ? nullptr : found->second;
}

void IManagerEditorContextMenu::FillContextMenu(CContextMenuItem* item, void* handle, bool multi, ItemMap& map,
                                                Handles& subMenus)
{
    // A working copy: groups already placed are erased from it, and what is left has no registered
    // order. With 5 registered before 3 and item groups {2, 3, 5}, the blocks come out as 5, 3, 2.
    std::set<long> groups = item->m_groups;
    for (auto const& entry : m_orderedGroups)
    {
        if (!groups.count(entry.second))
            continue;
        // Asking first avoids a separator at the top of the menu.
        if (!OnContextMenuIsEmpty(handle))
            OnContextMenuAppendSeparator(handle);
        FillContextMenuGroup(entry.second, item, handle, multi, map, subMenus);
        groups.erase(entry.second);
    }
    for (long group : groups)
    {
        if (!OnContextMenuIsEmpty(handle))
            OnContextMenuAppendSeparator(handle);
        FillContextMenuGroup(group, item, handle, multi, map, subMenus);
    }
}

void IManagerEditorContextMenu::FillContextMenuGroup(int64_t group, CContextMenuItem* item, void* handle, bool multi,
                                                     ItemMap& map, Handles& subMenus)
{
    std::list<CContextMenuItem*> children;
    item->GetLstSubItemForGroup(children, group);
    for (CContextMenuItem* child : children)
    {
        // An item with children becomes a submenu and gets neither an id nor a map entry, so it
        // can't be returned as the choice.
        if (!child->m_children.empty())
        {
            void* subMenu = OnContextMenuCreateSubMenu(handle, child->GetCorrectCaption(multi), child->m_display);
            FillContextMenu(child, subMenu, multi, map, subMenus);
            subMenus.push_back(subMenu);
            continue;
        }
        // The map is shared by the whole recursion, so its size yields ids that are unique across
        // all submenus. Starting at 1 with two items mapped, the next id is 3.
        int64_t const id = m_firstItemId + static_cast<int64_t>(map.size());
        if (child->m_callback.isEmpty() && child->m_callbackSeveral.isEmpty())
            OnContextMenuAppendItem(handle, id, child->GetCorrectCaption(multi), child->m_display,
                                    (child->m_flags & 2) != 0);
        else
        {
            // An item that has a callback name for only one of the two modes is left out of the
            // menu in the other, though its id stays taken.
            QString const name = multi ? child->m_callbackSeveral : child->m_callback;
            if (!name.isEmpty())
                OnContextMenuAppendItemCallback(handle, id, name);
        }
        map[id] = child;
    }
}
} // namespace Diagram
