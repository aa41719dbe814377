/*
 * Turns mouse and key input into selecting, moving and resizing diagram objects. A left press
 * hit-tests the point and picks one operation, which the following moves and the release then act
 * on. Moves pass grid-snapped deltas to the selection or draw a rubber band; the release selects
 * what the band contains, or re-parents and re-bounds the dragged objects. The drag position, the
 * last snap, the selection bounds and the size remainders carry over from one mouse move to the
 * next, so a press has to reset them before a new drag.
 */
#include "Diagram/CoreManagers/ManagerEditorToolArrow.h"

#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/Core/ObjectArea.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/CoreManagers/ManagerEditorGrid.h"

#include "vkCore/vkDebug/assertHook.h"

#include <vector>

namespace Diagram
{
namespace
{
// Copies the owners into a separate list, so that a loop over it does not depend on the editor's
// selection container while objects are moved, resized or given a new parent. Entries without an
// owner are dropped.
std::vector<CObject*> Owners(IManagerEditorSelection::Selects const& selects)
{
    std::vector<CObject*> owners;
    for (IObjectSelect* select : selects)
        if (CObject* owner = select->GetOwner())
            owners.push_back(owner);
    return owners;
}

// Adds the grid's change for a dragged edge to the move along that axis, keeps it as the axis's
// snap and moves the edge by the whole move.
void SnapEdge(double change, double& snap, double& move, double& edge)
{
    // The order matters: the move has to include the change before it is added to the edge. With
    // an edge at 10, a move of 4 and a change of -4, the snap becomes -4, the move 0 and the edge
    // stays at 10.
    snap = change;
    move += change;
    edge += move;
}
} // namespace

CManagerEditorToolArrow::CManagerEditorToolArrow(bool readOnly) : m_readOnly(readOnly) {}

CManagerEditorToolArrow::~CManagerEditorToolArrow()
{
    delete m_moveOptimalization;
}

void CManagerEditorToolArrow::SetMoveOptimalization(CMoveOptimalization* optimalization)
{
    // Setting the object already held must not reach the delete below, or the tool would keep a
    // dangling pointer. Passing null deletes the current one and leaves the tool without any.
    if (optimalization == m_moveOptimalization)
        return;
    delete m_moveOptimalization;
    m_moveOptimalization = optimalization;
}

bool CManagerEditorToolArrow::IsControlPressed() const
{
    return m_editor && m_editor->IsKeyPressed(CKey(CKey::KeyControl));
}

// Fills the caller's info with the mode and a rectangle made from the point, then tests the
// hierarchy from the diagram down. The hit objects end up in info.m_hits and the Hit flags are the
// return value; without a diagram the result is 0, which reads as nothing hit.
unsigned int CManagerEditorToolArrow::HitTestPoint(CPosition const& position, CHitTestInfo& info, uint32_t mode)
{
    info.m_flags = mode;
    info.m_rectangle = CRectangle(position);
    CDiagram* diagram = GetDiagram();
    if (!diagram)
        return 0;
    return IManagerEditorHitTest::HitTestHierarchy<IObjectHitTest>(diagram, &info, false);
}

unsigned int CManagerEditorToolArrow::OnMouseOperation(TenmMouseOperation operation, CPosition const& position)
{
    switch (operation)
    {
    case MouseLeftDown:
        EnableScrollViewport(true);
        // The tool's own handler runs before the base class gets the event. On release this order
        // counts, because OnLeftButtonUp returns at once if the left button is no longer recorded
        // as pressed.
        OnLeftButtonDown(position);
        return CManagerEditorTool::OnMouseOperation(operation, position);
    case MouseLeftUp:
        EnableScrollViewport(false);
        OnLeftButtonUp(position);
        return CManagerEditorTool::OnMouseOperation(operation, position);
    case MouseMove: OnMouseMove(position); return CManagerEditorTool::OnMouseOperation(operation, position);
    case MouseLeftDoubleClick:
    {
        if (!m_editor)
            return ToolResultContinue;
        CHitTestInfo hit;
        unsigned int const flags = HitTestPoint(position, hit, CHitTestInfo::TestPoint);
        if (!(flags & HitObject) || hit.m_hits.empty())
            return ToolResultContinue;
        CObject* object = hit.m_hits.front()->GetOwner();
        IObjectSelect* select = object ? object->GetAs<IObjectSelect>() : nullptr;
        // An object that is already selected keeps the whole selection, so the menu is built for
        // all selected objects; otherwise the selection is updated from the hit first.
        if (!select || !select->IsSelected())
            UpdateSelection(hit, false);
        CContextMenu menu;
        bool const multi = m_editor->BuildContextMenuForSelection(&menu);
        // The default item runs only when the builder returns false. Its action and its editor
        // callback are checked separately, so an item that has both runs both, the action first.
        if (!multi)
            if (CContextMenuItem* item = menu.GetDefaultItem())
            {
                if (item->m_action)
                    item->Call();
                if (!item->m_callback.isEmpty() || !item->m_callbackSeveral.isEmpty())
                    m_editor->OnContextMenuCallbackItemExecute(item);
            }
        return ToolResultContinue;
    }
    case MouseRightDown:
    {
        if (!m_editor)
            return ToolResultContinue;
        CHitTestInfo hit;
        unsigned int const flags = HitTestPoint(position, hit, CHitTestInfo::TestPoint);
        if ((flags & HitObject) && !hit.m_hits.empty())
        {
            CObject* object = hit.m_hits.front()->GetOwner();
            IObjectHover* hover = object ? object->GetAs<IObjectHover>() : nullptr;
            if (hover && !hover->IsHovered())
                m_editor->Selection_HoverObject(hover);
            IObjectSelect* select = object ? object->GetAs<IObjectSelect>() : nullptr;
            // Same rule as for a double click: a right click inside an existing selection leaves
            // it alone, so the context menu applies to the whole selection.
            if (!select || !select->IsSelected())
                UpdateSelection(hit, false);
            if (!m_readOnly)
                m_editor->SetCursor(CursorArrow, 0);
            // When a menu was shown, the event ends here and does not reach the base class
            // handler.
            if (m_editor->ShowContextMenuForSelection(position))
                return ToolResultConsumed;
        }
        return CManagerEditorTool::OnMouseOperation(operation, position);
    }
    default: return CManagerEditorTool::OnMouseOperation(operation, position);
    }
}

void CManagerEditorToolArrow::OnLeftButtonDown(CPosition const& position)
{
    if (!m_editor)
        return;
    CHitTestInfo hit;
    // The flags are kept for the whole drag, since resizing needs to know on later moves which
    // edges were grabbed.
    m_pressFlags = HitTestPoint(position, hit, CHitTestInfo::TestPoint);
    m_moved = false;
    m_dragPosition.SetPosition(position.x, position.y);
    m_snapX = m_snapY = 0.0;
    // Read-only wins over everything, then sizing over moving. A hit with both HitSize and HitMove
    // therefore resizes, and a hit with neither starts a rubber band.
    if (m_readOnly)
        m_operation = OperationReadOnly;
    else if (m_pressFlags & HitSize)
        m_operation = OperationSize;
    else if (m_pressFlags & HitMove)
        m_operation = OperationMove;
    else
        m_operation = OperationSelect;
    // A rubber band leaves the selection alone until the release, when its rectangle is known.
    if (m_operation == OperationSelect)
        return;
    if (!(m_pressFlags & HitObject) || hit.m_hits.empty())
        return;
    CObject* object = hit.m_hits.front()->GetOwner();
    IObjectSelect* select = object ? object->GetAs<IObjectSelect>() : nullptr;
    // Pressing on an object that is already selected keeps the selection, so that a group can be
    // dragged by one of its members. With Control held the hit is always passed on, which toggles
    // the object.
    if (IsControlPressed() || !select || !select->IsSelected())
        UpdateSelection(hit, false);
    if (m_operation != OperationMove && m_operation != OperationSize)
        return;
    // The remainders are keyed by object pointer and belong to one drag, so leftovers of the
    // previous one must not leak into this one.
    m_sizeRemainders.clear();
    m_editor->NotifyToolArrowOperationBegin(m_operation);
    // Rearms the hook pair. OnBeforeMove waits for the first real mouse move, so a plain click
    // runs neither hook.
    if (m_operation == OperationMove && m_moveOptimalization)
        m_moveOptimalization->m_beforeMoveDone = false;
    m_selectionBounds = CRectangle::None;
    // The bounds are built from the same set that the drag will change: MoveSelection works on the
    // selection without children, SizeSelection on the full selection.
    IManagerEditorSelection::Selects const& selects =
        m_operation == OperationMove ? m_editor->GetSelectionWithoutChildren() : m_editor->GetSelection();
    for (CObject* owner : Owners(selects))
        if (IObjectDraw* draw = owner->GetAs<IObjectDraw>())
            BoundRect(draw, m_selectionBounds);
}

void CManagerEditorToolArrow::OnMouseMove(CPosition const& position)
{
    if (!m_editor)
        return;
    if (IsPressed(MouseLeftDown))
    {
        m_moved = true;
        CManagerEditorGrid* grid = m_editor->GetGrid();
        if (m_operation == OperationMove || m_operation == OperationSize)
        {
            // Taking off the previous snap returns the delta to the true mouse path. Say an edge
            // at 10 was moved by 4 and snapped back by -4; a further mouse step of 3 gives 3 -
            // (-4) = 7, so the edge is tested at 17, where it would be after 7 units of mouse
            // travel. Without this, small steps would be swallowed by the grid one after another.
            double dx = position.x - m_dragPosition.x - m_snapX;
            double dy = position.y - m_dragPosition.y - m_snapY;
            m_dragPosition.SetPosition(position.x, position.y);
            if (m_operation == OperationMove)
            {
                if (m_moveOptimalization && !m_moveOptimalization->m_beforeMoveDone)
                {
                    m_moveOptimalization->OnBeforeMove(m_moveOptimalization->m_editor);
                    m_moveOptimalization->m_beforeMoveDone = true;
                }
                // Without a grid or known bounds the raw delta is used and both snaps keep the
                // zero set at the press.
                if (grid && m_selectionBounds != CRectangle::None)
                {
                    // The left edge is tried first, and the right edge counts only if the left one
                    // needs no change. Top and bottom follow the same rule, independently of the
                    // horizontal axis.
                    double sx = grid->CalculateChangeX(m_selectionBounds.left + dx);
                    if (sx == 0)
                        sx = grid->CalculateChangeX(m_selectionBounds.right + dx);
                    double sy = grid->CalculateChangeY(m_selectionBounds.top + dy);
                    if (sy == 0)
                        sy = grid->CalculateChangeY(m_selectionBounds.bottom + dy);
                    m_snapX = sx;
                    m_snapY = sy;
                    dx += sx;
                    dy += sy;
                    // The bounds move by the snapped delta, so they stay in step with what
                    // MoveSelection is asked to do and the next snap starts from the right edge
                    // positions.
                    m_selectionBounds.Move(dx, dy);
                }
                MoveSelection(dx, dy);
            }
            else
            {
                if (grid && m_selectionBounds != CRectangle::None)
                {
                    // Only the grabbed edges are snapped, one per axis; left wins over right and
                    // top over bottom. The bounds are updated through the reference, and dx or dy
                    // leaves SnapEdge with the snap included.
                    if (m_pressFlags & (HitLeft | HitRight))
                    {
                        double& edge = (m_pressFlags & HitLeft) ? m_selectionBounds.left : m_selectionBounds.right;
                        SnapEdge(grid->CalculateChangeX(edge + dx), m_snapX, dx, edge);
                    }
                    if (m_pressFlags & (HitTop | HitBottom))
                    {
                        double& edge = (m_pressFlags & HitTop) ? m_selectionBounds.top : m_selectionBounds.bottom;
                        SnapEdge(grid->CalculateChangeY(edge + dy), m_snapY, dy, edge);
                    }
                }
                SizeSelection(dx, dy, m_pressFlags);
            }
        }
        else if (m_operation == OperationSelect)
            m_editor->DrawFocusRectangle(CRectangle(GetLastPosition(MouseLeftDown), position, 0));
        return;
    }
    // Hovering and the cursor are left alone while any button is held.
    if (HasPressed())
        return;
    CHitTestInfo hit;
    unsigned int const flags = HitTestPoint(position, hit, CHitTestInfo::TestPoint);
    if (flags & HitObject)
    {
        CObject* object = hit.m_hits.empty() ? nullptr : hit.m_hits.front()->GetOwner();
        m_editor->Selection_HoverObject(object ? object->GetAs<IObjectHover>() : nullptr);
    }
    if (!m_readOnly)
        UpdateCursor(flags);
}

void CManagerEditorToolArrow::OnLeftButtonUp(CPosition const& position)
{
    if (!IsPressed(MouseLeftDown) || !m_editor)
        return;
    switch (m_operation)
    {
    case OperationNone:
    case OperationReadOnly: m_operation = OperationNone; return;
    case OperationSelect:
    {
        // The band spans from the press to the release and is tested for containment, not for a
        // point. Without Control, a band that hits nothing clears the selection, because
        // UpdateSelection starts by clearing it.
        CHitTestInfo hit(CHitTestInfo::TestContain, CRectangle(GetLastPosition(MouseLeftDown), position, 0));
        if (CDiagram* diagram = GetDiagram())
            IManagerEditorHitTest::HitTestHierarchy<IObjectHitTest>(diagram, &hit, false);
        UpdateSelection(hit, false);
        m_operation = OperationNone;
        return;
    }
    case OperationMove:
    case OperationSize:
    {
        // Runs only if OnBeforeMove ran in this drag, so the two hooks stay paired.
        if (m_operation == OperationMove && m_moveOptimalization && m_moveOptimalization->m_beforeMoveDone)
            m_moveOptimalization->OnAfterMove(m_moveOptimalization->m_editor);
        // Dropping and re-bounding need at least one mouse move since the press; a mere click on a
        // selected object does not mark the diagram as modified.
        if (m_moved)
        {
            CHitTestInfo hit;
            HitTestPoint(position, hit, CHitTestInfo::TestPoint | CHitTestInfo::CollectAll);
            m_editor->HackNotification(HackNotificationBefore);
            std::vector<CObject*> const moved = Owners(m_editor->GetSelectionWithoutChildren());
            if (m_operation == OperationMove && !hit.m_hits.empty())
                for (CObject* object : moved)
                    MoveObjectToParent(object, hit, this);
            // The selection is read again because accepting a child may have changed the parents,
            // and with them which objects count as children of other selected ones.
            std::vector<CObject*> const bounded = Owners(m_editor->GetSelectionWithoutChildren());
            // Three separate passes, so that each step is finished for all objects before the next
            // begins: areas first deal with their own children, then with their parent, and last
            // with the parent's children that they now enclose.
            for (CObject* object : bounded)
                if (auto* area = dynamic_cast<CObjectArea*>(object))
                    area->BoundChildrenArea();
            for (CObject* object : bounded)
                if (auto* area = dynamic_cast<CObjectArea*>(object))
                    area->ParentBoundThisArea();
            for (CObject* object : bounded)
                if (auto* area = dynamic_cast<CObjectArea*>(object))
                    area->MoveHereBoundedParentChildren();
            m_editor->HackNotification(HackNotificationAfter);
            if (CDiagram* diagram = GetDiagram())
                diagram->IObjectDiagram::SetModified(true);
        }
        m_editor->NotifyToolArrowOperationHack(m_operation);
        m_operation = OperationNone;
        return;
    }
    default: return;
    }
}

// Offers the object to the hit candidates in order and stops at the first that accepts it. The
// object itself and selected candidates are skipped, since those are part of what is being
// dragged. If nobody accepts, the object stays with its current parent.
void CManagerEditorToolArrow::MoveObjectToParent(CObject* object, CHitTestInfo& hit, CManagerEditorToolArrow* tool)
{
    for (IObjectHitTest* entry : CHitTestInfo::Hits(hit.m_hits))
    {
        CObject* candidate = entry ? entry->GetOwner() : nullptr;
        if (!candidate || candidate == object)
            continue;
        IObjectSelect* select = candidate->GetAs<IObjectSelect>();
        if (select && select->IsSelected())
            continue;
        IObjectChildrenBase* children = candidate->GetAs<IObjectChildrenBase>();
        if (children && children->AcceptChild(object))
            return;
    }
}

// With Control, each hit object is toggled, or only added if addOnly is set; without it, the hits
// replace the selection. For example, with A selected and hits on A and B, Control leaves B
// selected, while a plain click selects both. Added objects also move to the front within their
// parent.
void CManagerEditorToolArrow::UpdateSelection(CHitTestInfo& hit, bool addOnly)
{
    if (!m_editor)
        return;
    // Notification is off while the selection passes through intermediate states and must be
    // switched on again before leaving, so no early return may be placed in between.
    m_editor->Selection_EnableNotify(false, true);
    bool changed = false;
    std::vector<CObject*> objects;
    for (IObjectHitTest* entry : hit.m_hits)
        if (CObject* owner = entry ? entry->GetOwner() : nullptr)
            objects.push_back(owner);
    if (IsControlPressed())
    {
        for (CObject* object : objects)
        {
            IObjectSelect* select = object->GetAs<IObjectSelect>();
            if (!select)
                continue;
            if (select->IsSelected() && !addOnly)
                changed |= m_editor->Selection_RemoveObject(select);
            else
            {
                changed |= m_editor->Selection_AddObject(select);
                object->MoveToFrontToParent();
            }
        }
    }
    else
    {
        changed |= m_editor->Selection_Clear();
        for (CObject* object : objects)
            if (IObjectSelect* select = object->GetAs<IObjectSelect>())
            {
                changed |= m_editor->Selection_AddObject(select);
                object->MoveToFrontToParent();
            }
    }
    m_editor->Selection_EnableNotify(true, true);
    // Removes the rubber band, which is needed even when the selection has not changed.
    m_editor->DrawFocusRectangle(CRectangle::None);
    if (changed)
        m_editor->InvokeDraw(0, CRectangle::All);
}

void CManagerEditorToolArrow::UpdateCursor(unsigned int flags)
{
    if (!m_editor)
        return;
    TenmCursor cursor = CursorArrow;
    if ((flags & HitObject) && !(flags & HitSize))
        cursor = (flags & HitMove) ? CursorSizeAll : CursorArrow;
    else if (flags & HitSize)
    {
        // Corners are checked before single edges, since a corner sets two edge flags. Flags 0x1D
        // (object, size, left, top) give CursorSizeTopLeft, while 0x0D gives CursorSizeHorizontal.
        // HitSize without an edge flag ends in the check below.
        bool const left = flags & HitLeft, top = flags & HitTop, right = flags & HitRight, bottom = flags & HitBottom;
        if (left && top)
            cursor = CursorSizeTopLeft;
        else if (top && right)
            cursor = CursorSizeTopRight;
        else if (left && bottom)
            cursor = CursorSizeBottomLeft;
        else if (right && bottom)
            cursor = CursorSizeBottomRight;
        else if (left || right)
            cursor = CursorSizeHorizontal;
        else if (top || bottom)
            cursor = CursorSizeVertical;
        else
            VK_CHECK(false, "UpdateCursor");
    }
    m_editor->SetCursor(cursor, 0);
}

void CManagerEditorToolArrow::MoveSelection(double dx, double dy)
{
    if (!m_editor)
        return;
    // Drawing requests are held back while the objects move one by one; the matching call after
    // the loop has to be reached.
    m_editor->EnableInvokeDraw(false);
    for (CObject* object : Owners(m_editor->GetSelectionWithoutChildren()))
        if (IObjectMove* move = object->GetAs<IObjectMove>())
            move->Move(dx, dy);
    m_editor->EnableInvokeDraw(true);
}

void CManagerEditorToolArrow::SizeSelection(double dx, double dy, unsigned int flags)
{
    if (!m_editor)
        return;
    m_editor->EnableInvokeDraw(false);
    // Unlike MoveSelection, this takes the full selection, including children of selected objects.
    for (CObject* object : Owners(m_editor->GetSelection()))
        if (IObjectSize* size = object->GetAs<IObjectSize>())
            SizeObject(size, this, dx, dy, flags);
    m_editor->EnableInvokeDraw(true);
}

void CManagerEditorToolArrow::BoundRect(IObjectDraw* draw, CRectangle& rectangle)
{
    if (draw)
        rectangle.BoundRectangle(draw->OnGetDrawRectangle());
}

void CManagerEditorToolArrow::SizeObject(IObjectSize* size, CManagerEditorToolArrow* tool, double dx, double dy,
                                         unsigned int flags)
{
    CObject* object = size ? size->GetOwner() : nullptr;
    if (!object || !tool)
        return;
    // Looks up what earlier steps left over, starting at zero for a new object. Size receives the
    // sum and leaves the unused part in it: if it uses 5 of 7, the remaining 2 are added to the
    // next delta, so a limited resize does not lose mouse travel.
    std::pair<double, double>& rest = tool->m_sizeRemainders[object];
    rest.first += dx;
    rest.second += dy;
    double const askedX = rest.first;
    double const askedY = rest.second;
    size->Size(rest.first, rest.second, flags);
    // When the diagram itself is sized at its left or top edge, the drag position is shifted by
    // the part actually used. Asked for -7 with -2 left over, it moves by -5, and the next delta
    // is measured from there.
    if (object == tool->GetDiagram() && (flags & (HitLeft | HitTop)))
        tool->m_dragPosition.MovePosition(askedX - rest.first, askedY - rest.second);
}

unsigned int CManagerEditorToolArrow::OnKeyOperation(TenmKeyOperation operation, CKey const& key)
{
    if (operation != KeyReleased || !m_editor)
        return ToolResultContinue;
    // Arrow keys act on release, by 1 unit or by 10 with Control held. These steps go straight to
    // MoveSelection and are not snapped to the grid.
    double const step = IsControlPressed() ? 10.0 : 1.0;
    m_editor->NotifyToolArrowOperationBegin(OperationMove);
    if (key.GetKind() == CKey::KindSpecial)
        switch (key.GetSpecialKey())
        {
        case CKey::KeyLeft: MoveSelection(-step, 0); break;
        case CKey::KeyUp: MoveSelection(0, -step); break;
        case CKey::KeyRight: MoveSelection(step, 0); break;
        case CKey::KeyDown: MoveSelection(0, step); break;
        default: break;
        }
    m_editor->NotifyToolArrowOperationEnd(OperationMove);
    return ToolResultContinue;
}
} // namespace Diagram
