/*
 * Declares the editor part that tracks selected and hovered objects. The Selection_ methods that
 * change the selection keep both sets in step and send notifications, while the underscore methods
 * do single steps and depend on being called in the right order. Pointers are held without
 * ownership, so an object has to be removed before it is destroyed.
 */
#pragma once

// Included through ManagerEditor.h, which completes the editor the part belongs to.

#include "Diagram/Core/Interface.h"
#include "Diagram/Core/Walk.h"

#include <cstdint>
#include <map>
#include <set>

namespace Diagram
{
class CManagerEditor;
class CObject;
class IObjectSelect;
class IObjectHover;

// The editor's selection part: the selected objects, their top-level view (selected objects
// without a selected ancestor) and the hovered object.
class IManagerEditorSelection : public InterfaceConcrete<IManagerEditorSelection, CManagerEditor>
{
public:
    using Selects = std::set<IObjectSelect*>;

    explicit IManagerEditorSelection(CManagerEditor* editor);
    ~IManagerEditorSelection() override;

    bool Selection_AddObject(IObjectSelect* select);
    bool Selection_RemoveObject(IObjectSelect* select);
    bool Selection_Clear();
    bool Selection_HoverObject(IObjectHover* hover);
    bool Selection_UpdateObject(CObject* object);
    bool Selection_IsMulti() const { return m_selection.size() > 1; }
    bool Selection_IsObjectIn(IObjectSelect* select) const { return m_selection.count(select) != 0; }
    void Selection_WalkThrough(WalkBase::CFunctionHolder* function);
    void Selection_WalkThroughWithoutChildren(WalkBase::CFunctionHolder* function);
    void Selection_EnableNotify(bool enable, bool notifyNow);

    // This is the live set, so copy it before a loop that may change the selection.
    Selects const& GetSelection() const { return m_selection; }
    Selects const& GetSelectionWithoutChildren() const { return m_withoutChildren; }
    IObjectHover* GetHoveredObject() const { return m_hovered; }

protected:
    bool _AddObject(IObjectSelect* select);
    bool _RemoveObject(IObjectSelect* select);
    bool _ClearSelection();
    void _CreateSetChildParents(IObjectSelect* select);
    void _CreateSetChildParents_ProcessParent(IObjectSelect* select, Selects& ancestors);
    void _WithoutChildren_AddObject(IObjectSelect* select);
    void _WithoutChildren_RemoveObject(IObjectSelect* select);
    void _WithoutChildren_ClearSelection();
    void _NotifySelectionChanged();

private:
    static void Walk(Selects const& selects, WalkBase::CFunctionHolder* function);

    Selects m_selection;
    Selects m_withoutChildren;
    // Maps an ancestor, selected or not, to selected objects recorded below it.
    std::map<IObjectSelect*, Selects> m_selectedDescendants;
    // Ancestors as found at the last add or update; after a change of parent they are outdated
    // until Selection_UpdateObject runs.
    std::map<IObjectSelect*, Selects> m_ancestors;
    // While above zero, changes are only noted in m_changedWhileDisabled.
    int32_t m_notifyDisableCount = 0;
    bool m_changedWhileDisabled = false;
    IObjectHover* m_hovered = nullptr;
    // True only while Selection_Clear runs.
    bool m_busy = false;
};
} // namespace Diagram
