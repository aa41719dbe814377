/*
 * Builds context menus as trees of items and joins an object's menu with menus transferred from
 * other objects. The AddContextMenuItem overloads fill in defaults and end in MakeItem followed by
 * OnAddContextMenuItem, where the holder stores the item through AddItem. AddItem keeps the child
 * list, the id registry and the group registry in step, so children should be added and dropped
 * only through the item's own methods. A request for an object's menu returns either its own menu
 * directly or a joined menu, rebuilt from duplicates on each call.
 */
#include "Diagram/Core/ContextMenu.h"

#include "Diagram/Core/Object.h"

#include <algorithm>

namespace Diagram
{
namespace
{
// The new item belongs to no menu yet; the caller fills in what remains and passes it to
// OnAddContextMenuItem. The three function pointers become property of the item, so they must come
// from new and not be given to a second item.
CContextMenuItem* MakeItem(long group, long flags, Function::CAbstract* action, Function::CAbstract* before,
                           Function::CAbstract* after, QString const& caption, QString const& captionSeveral, long id,
                           long display, long order)
{
    auto* item = new CContextMenuItem(flags);
    item->m_group = group;
    item->SetFunctions(action, before, after);
    item->m_caption = caption;
    item->m_captionSeveral = captionSeveral;
    item->m_id = id;
    item->m_display = display;
    item->m_order = order;
    return item;
}
} // namespace

// ---- IContextMenuHolder

CContextMenuItem* IContextMenuHolder::AddContextMenuItem(long flags, QString const& caption, long display, long order)
{
    // Id 0 means "no id": AddItem does not register such an item and never merges it with another
    // one.
    return AddContextMenuItem(0, flags, nullptr, nullptr, nullptr, caption, QString(), 0, display, order);
}

CContextMenuItem* IContextMenuHolder::AddContextMenuItem(long group, long flags, QString const& caption, long display,
                                                         long order)
{
    return AddContextMenuItem(group, flags, nullptr, nullptr, nullptr, caption, QString(), 0, display, order);
}

CContextMenuItem* IContextMenuHolder::AddContextMenuItem(long flags, Fn action, QString const& caption, long display,
                                                         long order)
{
    return AddContextMenuItem(0, flags, action, nullptr, nullptr, caption, QString(), 0, display, order);
}

CContextMenuItem* IContextMenuHolder::AddContextMenuItem(long group, long flags, Fn action, QString const& caption,
                                                         long display, long order)
{
    return AddContextMenuItem(group, flags, action, nullptr, nullptr, caption, QString(), 0, display, order);
}

CContextMenuItem* IContextMenuHolder::AddContextMenuItem(long flags, Fn action, QString const& caption,
                                                         QString const& captionSeveral, long id, long display,
                                                         long order)
{
    return AddContextMenuItem(0, flags, action, nullptr, nullptr, caption, captionSeveral, id, display, order);
}

CContextMenuItem* IContextMenuHolder::AddContextMenuItem(long group, long flags, Fn action, QString const& caption,
                                                         QString const& captionSeveral, long id, long display,
                                                         long order)
{
    return AddContextMenuItem(group, flags, action, nullptr, nullptr, caption, captionSeveral, id, display, order);
}

CContextMenuItem* IContextMenuHolder::AddContextMenuItem(long flags, Fn action, Fn before, Fn after,
                                                         QString const& caption, QString const& captionSeveral, long id,
                                                         long display, long order)
{
    return AddContextMenuItem(0, flags, action, before, after, caption, captionSeveral, id, display, order);
}

CContextMenuItem* IContextMenuHolder::AddContextMenuItem(long group, long flags, Fn action, Fn before, Fn after,
                                                         QString const& caption, QString const& captionSeveral, long id,
                                                         long display, long order)
{
    // The item must be complete before the hand-over, because AddItem may at once file it by group
    // and order or merge it by id.
    CContextMenuItem* item = MakeItem(group, flags, action, before, after, caption, captionSeveral, id, display, order);
    OnAddContextMenuItem(item);
    return item;
}

CContextMenuItem* IContextMenuHolder::AddContextMenuItemCallback(long flags, QString const& callback,
                                                                 QString const& callbackSeveral, long id, long order)
{
    return AddContextMenuItemCallback(0, flags, callback, callbackSeveral, id, order);
}

// Makes an item that carries callback texts in place of function objects. Its m_action stays
// empty, so Call() on it does nothing.
CContextMenuItem* IContextMenuHolder::AddContextMenuItemCallback(long group, long flags, QString const& callback,
                                                                 QString const& callbackSeveral, long id, long order)
{
    CContextMenuItem* item = MakeItem(group, flags, nullptr, nullptr, nullptr, QString(), QString(), id, 0, order);
    item->m_callback = callback;
    item->m_callbackSeveral = callbackSeveral;
    OnAddContextMenuItem(item);
    return item;
}

// ---- CContextMenuItem

CContextMenuItem::~CContextMenuItem()
{
    // Children are held as raw pointers with an ownership mark, so they have to be deleted by
    // hand; each child's destructor does the same for its own children.
    Clear();
}

void CContextMenuItem::SetFunctions(::Function::CAbstract* action, ::Function::CAbstract* before,
                                    ::Function::CAbstract* after)
{
    // Each reset starts a new shared count. Duplicate copies the shared pointers instead of
    // calling this, which is what keeps one count for an item and its copies. Null leaves the
    // function empty.
    m_action.reset(action);
    m_beforeAction.reset(before);
    m_afterAction.reset(after);
}

// Adds a child, or merges it into the child that already has the same non-zero id. With owned set,
// this item takes over deletion in both cases.
void CContextMenuItem::AddItem(CContextMenuItem* item, bool owned)
{
    if (!item)
        return;
    if (item->m_id != 0)
    {
        auto found = m_idRegistry.find(item->m_id);
        if (found != m_idRegistry.end())
        {
            // The child added first stays and takes on the objects of the newcomer. If two objects
            // each offer an item with id 5, one entry remains and lists both objects.
            for (CObject* object : item->m_invokeObjects)
                found->second->m_invokeObjects.push_back(object);
            if (owned)
                delete item;
            return;
        }
        m_idRegistry[item->m_id] = item;
    }
    // The key only sorts the child within its group. It is not written back to m_order, so a
    // duplicate gets its key worked out anew when it is added.
    long key = item->m_order;
    if (key == 0)
    {
        long largest = 0;
        for (auto const& child : m_children)
            largest = std::max(largest, child.first->m_order);
        // An item without an order gets a key above both the child count and the largest explicit
        // order. After a single child of order 10 the key is max(1, 10) + 1 = 11; after two
        // children without an order it is max(2, 0) + 1 = 3.
        key = std::max(static_cast<long>(m_children.size()), largest) + 1;
    }
    m_children.emplace_back(item, owned);
    m_groupRegistry[item->m_group].insert({key, item});
    m_groups.insert(item->m_group);
}

// Copies the matching children of another item into this one and leaves the source as it was. The
// source must be a different item, since the loop walks its child list while AddItem appends to
// this one.
void CContextMenuItem::AddItems(CContextMenuItem const* source, bool several, long exclude)
{
    if (!source)
        return;
    for (auto const& child : source->m_children)
    {
        CContextMenuItem const* item = child.first;
        // An item is offered when it has the flag for the wanted case, and dropped when it shares
        // a bit with exclude. With several false and exclude 32, flags 1 pass but flags 33 (1 +
        // 32) do not. An exclude of 0 drops nothing.
        bool const offered = (item->m_flags & (several ? FlagSeveral : FlagSingle)) != 0;
        if (!offered || (exclude != 0 && (item->m_flags & exclude) != 0))
            continue;
        AddItem(item->Duplicate(), true);
    }
}

// Makes a deep copy owned by the caller: children are duplicated too, while function objects are
// shared and invoke objects are copied as pointers.
CContextMenuItem* CContextMenuItem::Duplicate() const
{
    auto* copy = new CContextMenuItem(m_flags);
    copy->m_group = m_group;
    copy->m_action = m_action;
    copy->m_beforeAction = m_beforeAction;
    copy->m_afterAction = m_afterAction;
    copy->m_caption = m_caption;
    copy->m_captionSeveral = m_captionSeveral;
    copy->m_id = m_id;
    copy->m_display = m_display;
    copy->m_order = m_order;
    copy->m_callback = m_callback;
    copy->m_callbackSeveral = m_callbackSeveral;
    copy->m_invokeObjects = m_invokeObjects;
    // Adding through AddItem rebuilds the registries of the copy, so they point to the copied
    // children and not to the originals.
    for (auto const& child : m_children)
        copy->AddItem(child.first->Duplicate(), true);
    return copy;
}

// Drops children and functions but keeps captions, flags, id and invoke objects, so the item
// itself can be filled again.
void CContextMenuItem::Clear()
{
    DetachItems();
    m_action.reset();
    m_beforeAction.reset();
    m_afterAction.reset();
}

void CContextMenuItem::DetachItems()
{
    // Children added with owned false are only forgotten. The registries hold the same pointers
    // and must be emptied together with the list.
    for (auto const& child : m_children)
        if (child.second)
            delete child.first;
    m_children.clear();
    m_idRegistry.clear();
    m_groupRegistry.clear();
    m_groups.clear();
}

CContextMenuItem* CContextMenuItem::GetDefaultItem() const
{
    // The search follows the order of adding, not m_order; the first flagged child wins.
    for (auto const& child : m_children)
        if (child.first->m_flags & FlagDefault)
            return child.first;
    return nullptr;
}

void CContextMenuItem::GetLstSubItemForGroup(std::list<CContextMenuItem*>& out, long group) const
{
    auto found = m_groupRegistry.find(group);
    if (found == m_groupRegistry.end())
        return;
    // The set is sorted by key, so items come out in menu order. They are appended; what out
    // already holds stays.
    for (auto const& entry : found->second)
        out.push_back(entry.second);
}

// ---- IObjectContextMenu

IObjectContextMenu::IObjectContextMenu(CObject* owner)
{
    if (owner)
        owner->SetInterface(this);
}

IObjectContextMenu::~IObjectContextMenu()
{
    // Only the block is owned. A single transferred menu belongs to another object, and
    // MadeMenus() gives null for it, which delete ignores.
    delete MadeMenus();
}

IObjectContextMenu::stMenus& IObjectContextMenu::Menus()
{
    if (stMenus* made = MadeMenus())
        return *made;
    // The single menu has to be read before SetMany, which puts the block in its place. From then
    // on the object keeps the block, even when its transferred list runs empty.
    auto* made = new stMenus();
    if (IObjectContextMenu* single = SingleTransferred())
        made->transferred.push_back(single);
    m_menus.SetMany(made);
    return *made;
}

void IObjectContextMenu::AddTransferContextMenu(IObjectContextMenu* menu)
{
    // The first transferred menu is stored directly, without a block; a second one makes the block
    // and moves both into its list.
    if (m_menus.IsEmpty() && menu)
        m_menus.SetOne(menu);
    else
        Menus().transferred.push_back(menu);
}

void IObjectContextMenu::OnAddContextMenuItem(CContextMenuItem* item)
{
    // The owner is noted before AddItem, because on an id match AddItem passes the item's objects
    // on and deletes the item.
    if (m_owner)
        item->AddObjectForInvoke(m_owner);
    GetOwnMenu().AddItem(item, true);
}

CContextMenu& IObjectContextMenu::GetOwnMenu()
{
    stMenus& menus = Menus();
    if (!menus.own)
        menus.own = std::make_unique<CContextMenu>();
    return *menus.own;
}

CContextMenu* IObjectContextMenu::OnGetContextMenu()
{
    // With nothing transferred the own menu itself is returned, so changes made to it through the
    // result last.
    if (m_menus.IsEmpty() || (MadeMenus() && MadeMenus()->transferred.empty()))
        return &GetOwnMenu();
    stMenus& menus = Menus();
    if (!menus.effective)
        menus.effective = std::make_unique<CContextMenu>();
    // The joined menu is built anew each time, so item pointers from an earlier call end here.
    menus.effective->Clear();
    // GetContextMenu also collects what was transferred to that menu, so transfers must not form a
    // ring. Transferred items come first; an own item with the same id is merged into the
    // transferred one. FlagNoTransfer holds back items of other menus only.
    for (IObjectContextMenu* menu : menus.transferred)
        menus.effective->AddItems(menu->GetContextMenu(), false, CContextMenuItem::FlagNoTransfer);
    menus.effective->AddItems(&GetOwnMenu(), false, 0);
    return menus.effective.get();
}

void IObjectContextMenu::RemoveTransferContextMenu(IObjectContextMenu* menu)
{
    if (IObjectContextMenu* single = SingleTransferred())
    {
        // Back to the empty state, so the next transferred menu can again be stored without a
        // block.
        if (menu == single)
            m_menus.Clear();
        return;
    }
    stMenus* made = MadeMenus();
    if (!made)
        return;
    // Only the first match goes; a menu added twice stays in the list once.
    auto found = std::find(made->transferred.begin(), made->transferred.end(), menu);
    if (found != made->transferred.end())
        made->transferred.erase(found);
}
} // namespace Diagram
