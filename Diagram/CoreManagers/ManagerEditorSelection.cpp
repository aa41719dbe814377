/*
 * Maintains the set of selected objects together with a top-level view that leaves out objects
 * lying under another selected one. A change goes through three steps in order: the selection set
 * and the object's flag, then the top-level view, then the notification, so listeners see both
 * sets updated. The view relies on two maps, from an object to its ancestors and from an ancestor
 * to the selected objects below it. Hovering is tracked separately, with one object at a time.
 */
#include "Diagram/Core/ManagerEditor.h"

#include "Diagram/Core/Object.h"
#include "Diagram/Core/ObjectInterfaces.h"

#include "vkCore/vkDebug/assertHook.h"

namespace Diagram
{
IManagerEditorSelection::IManagerEditorSelection(CManagerEditor* editor)
{
    if (editor)
        editor->SetInterface(this);
}

IManagerEditorSelection::~IManagerEditorSelection() = default;

bool IManagerEditorSelection::_AddObject(IObjectSelect* select)
{
    select->SetSelected(true);
    // False for an object that is already in, which lets Selection_AddObject skip the view update
    // and the notification.
    return m_selection.insert(select).second;
}

bool IManagerEditorSelection::_RemoveObject(IObjectSelect* select)
{
    select->SetSelected(false);
    return m_selection.erase(select) != 0;
}

bool IManagerEditorSelection::_ClearSelection()
{
    bool const had = !m_selection.empty();
    // SetSelected runs on a copy, so a change to m_selection made from there can't break the loop.
    Selects const selection = m_selection;
    for (IObjectSelect* select : selection)
        select->SetSelected(false);
    m_selection.clear();
    return had;
}

bool IManagerEditorSelection::Selection_AddObject(IObjectSelect* select)
{
    if (!select || m_busy || !_AddObject(select))
        return false;
    _WithoutChildren_AddObject(select);
    _NotifySelectionChanged();
    return true;
}

bool IManagerEditorSelection::Selection_RemoveObject(IObjectSelect* select)
{
    if (!select || m_busy || !_RemoveObject(select))
        return false;
    _WithoutChildren_RemoveObject(select);
    _NotifySelectionChanged();
    return true;
}

bool IManagerEditorSelection::Selection_Clear()
{
    if (m_busy)
        return false;
    // Blocks adding, removing and clearing until the notification is done, so an object or
    // listener reacting to the change can't alter the sets halfway; its call just returns false.
    m_busy = true;
    bool const had = _ClearSelection();
    if (!had)
    {
        m_busy = false;
        return false;
    }
    _WithoutChildren_ClearSelection();
    _NotifySelectionChanged();
    m_busy = false;
    return true;
}

// Collects ancestors along two routes: the additional parents and the parent of the owning object.
// Recursing only after a successful insert ends the walk on cycles and on parents reached twice.
// The owner route stops at a parent object without IObjectSelect.
void IManagerEditorSelection::_CreateSetChildParents_ProcessParent(IObjectSelect* select, Selects& ancestors)
{
    for (IObjectSelect* parent : Selects(select->GetAdditionalParents()))
        if (parent && ancestors.insert(parent).second)
            _CreateSetChildParents_ProcessParent(parent, ancestors);
    CObject* owner = select->GetOwner();
    CObject* parentObject = owner ? owner->GetParent() : nullptr;
    if (!parentObject)
        return;
    IObjectSelect* parentSelect = parentObject->GetAs<IObjectSelect>();
    if (!parentSelect || parentSelect == select || !ancestors.insert(parentSelect).second)
        return;
    _CreateSetChildParents_ProcessParent(parentSelect, ancestors);
}

void IManagerEditorSelection::_CreateSetChildParents(IObjectSelect* select)
{
    Selects& ancestors = m_ancestors[select];
    ancestors.clear();
    Selects collected;
    _CreateSetChildParents_ProcessParent(select, collected);
    // A cycle of parents can lead back to the object, which must not count as its own ancestor.
    collected.erase(select);
    m_ancestors[select] = collected;
}

void IManagerEditorSelection::_WithoutChildren_AddObject(IObjectSelect* select)
{
    _CreateSetChildParents(select);
    Selects const& ancestors = m_ancestors[select];
    // An ancestor in the view already stands for this object, so it stays out.
    for (IObjectSelect* ancestor : ancestors)
        if (m_withoutChildren.count(ancestor))
            return;
    // Recorded even for ancestors that aren't selected, so that selecting one later finds what it
    // covers. If child C is selected first and parent P second, C is noted under P here, and
    // adding P then takes C out of the view.
    for (IObjectSelect* ancestor : ancestors)
        m_selectedDescendants[ancestor].insert(select);
    auto found = m_selectedDescendants.find(select);
    if (found != m_selectedDescendants.end())
        for (IObjectSelect* descendant : found->second)
            m_withoutChildren.erase(descendant);
    m_withoutChildren.insert(select);
}

void IManagerEditorSelection::_WithoutChildren_RemoveObject(IObjectSelect* select)
{
    // An object outside the view hid nothing by itself, because an ancestor in the view covers its
    // descendants too.
    if (!m_withoutChildren.erase(select))
        return;
    // Brings back selected objects that only the removed one was hiding. The removed object must
    // have left m_selection by now, or this loop would add it again. The order of the loop doesn't
    // matter, since adding a parent takes its children out.
    Selects const selection = m_selection;
    for (IObjectSelect* other : selection)
        if (!m_withoutChildren.count(other))
            _WithoutChildren_AddObject(other);
}

void IManagerEditorSelection::_WithoutChildren_ClearSelection()
{
    m_withoutChildren.clear();
    m_selectedDescendants.clear();
}

bool IManagerEditorSelection::Selection_UpdateObject(CObject* object)
{
    IObjectSelect* select = object ? object->GetAs<IObjectSelect>() : nullptr;
    if (!select || !select->IsSelected())
        return false;
    // The old ancestors have to be unlinked before _CreateSetChildParents overwrites the list of
    // them.
    for (IObjectSelect* ancestor : m_ancestors[select])
    {
        auto found = m_selectedDescendants.find(ancestor);
        if (found != m_selectedDescendants.end())
            found->second.erase(select);
    }
    _CreateSetChildParents(select);
    for (IObjectSelect* ancestor : m_ancestors[select])
    {
        m_selectedDescendants[ancestor].insert(select);
        // An object that now lies under a member of the view is covered by it and leaves the view.
        if (m_withoutChildren.count(ancestor))
            m_withoutChildren.erase(select);
    }
    return true;
}

void IManagerEditorSelection::_NotifySelectionChanged()
{
    if (m_notifyDisableCount > 0)
    {
        m_changedWhileDisabled = true;
        return;
    }
    std::set<CObject*> objects;
    for (IObjectSelect* select : m_selection)
    {
        CObject* owner = select->GetOwner();
        // Objects being deleted are not reported. The set merges selected interfaces that share
        // one notify object, and it is sent even when empty, which is how listeners learn of a
        // cleared selection.
        if (!owner || owner->IsBeingDeleted() || !owner->GetNotifyEditor())
            continue;
        objects.insert(owner->GetNotifyObject());
    }
    if (m_owner)
        m_owner->NotifyActiveObjectChanged(objects);
}

void IManagerEditorSelection::Selection_EnableNotify(bool enable, bool notifyNow)
{
    // Only the outermost disable resets the flag, so a nested one doesn't lose a change already
    // noted.
    if (!enable && m_notifyDisableCount == 0)
        m_changedWhileDisabled = false;
    if (!EndsOutermostDisable(m_notifyDisableCount, enable, "Selection_EnableNotify"))
        return;
    // However many changes were made meanwhile, one notification covers them; with notifyNow false
    // they go unreported.
    if (m_changedWhileDisabled && notifyNow)
        _NotifySelectionChanged();
}

bool IManagerEditorSelection::Selection_HoverObject(IObjectHover* hover)
{
    if (hover == m_hovered)
        return false;
    IManagerEditorDraw* draw = m_owner ? m_owner->GetAs<IManagerEditorDraw>() : nullptr;
    // Both hover flags change while drawing is held back, and it is enabled again before listeners
    // are told.
    if (draw)
        draw->EnableInvokeDraw(false);
    if (m_hovered)
        m_hovered->SetHovered(false);
    m_hovered = hover;
    if (hover)
        hover->SetHovered(true);
    if (draw)
        draw->EnableInvokeDraw(true);
    if (m_owner)
        m_owner->NotifyHoverObjectChanged(hover ? hover->GetOwner() : nullptr);
    return true;
}

void IManagerEditorSelection::Walk(Selects const& selects, WalkBase::CFunctionHolder* function)
{
    if (!function)
        return;
    // The copy lets the function select or deselect objects while the walk goes on.
    Selects const snapshot = selects;
    for (IObjectSelect* select : snapshot)
    {
        CObject* owner = select->GetOwner();
        if (function->kind == WalkBase::KindObject && function->objectFunction)
        {
            // An object function gets each owner in turn through m_object; a plain function merely
            // runs once per selected entry.
            function->objectFunction->m_object = owner;
            (*function->objectFunction)();
        }
        else if (function->kind == WalkBase::KindPlain && function->plainFunction)
            (*function->plainFunction)();
    }
}

void IManagerEditorSelection::Selection_WalkThrough(WalkBase::CFunctionHolder* function)
{
    Walk(m_selection, function);
}

void IManagerEditorSelection::Selection_WalkThroughWithoutChildren(WalkBase::CFunctionHolder* function)
{
    Walk(m_withoutChildren, function);
}
} // namespace Diagram
