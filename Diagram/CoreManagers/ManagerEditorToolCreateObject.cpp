/*
 * Creates a new diagram object from a click or from a dragged rectangle. On the left button
 * release the object is made, offered to the objects under the mouse until one takes it as a
 * child, then placed in its parent's coordinates and confirmed by OnAfterCreateObject. An object
 * without a parent is discarded and the tool stays active; a confirmed or refused one finishes the
 * tool. The editor is told of the beginning, and then of either the end or the cancellation, so
 * the calls have to stay in this order.
 */
#include "Diagram/CoreManagers/ManagerEditorToolCreateObject.h"

#include "Diagram/Core/ObjectArea.h"
#include "Diagram/Core/ObjectPosition.h"
#include "Diagram/CoreManagers/ManagerEditorGrid.h"

namespace Diagram
{
void CManagerEditorToolCreateObject::IObjectHighlight::_InvokeDraw()
{
    if (IObjectDraw* draw = m_object ? m_object->GetAs<IObjectDraw>() : nullptr)
        draw->InvokeDraw(IObjectDraw::InvokeCurrent);
}

void CManagerEditorToolCreateObject::IObjectHighlight::SetHoverHightlighted(bool highlighted)
{
    // Redraws only on a real change, so repeated calls with the same state cost nothing.
    if (highlighted == m_hoverHighlighted)
        return;
    m_hoverHighlighted = highlighted;
    _InvokeDraw();
}

void CManagerEditorToolCreateObject::IObjectHighlight::SetSelectHightligted(bool highlighted)
{
    if (highlighted == m_selectHighlighted)
        return;
    m_selectHighlighted = highlighted;
    _InvokeDraw();
}

CManagerEditorToolCreateObject::CManagerEditorToolCreateObject()
{
    m_finishable = true;
}

// Adds the grid's change to each axis: if the grid answers -3 for x = 23, the result is x = 20.
// Without an editor or grid the position comes back unchanged.
CPosition CManagerEditorToolCreateObject::Snapped(CPosition const& position) const
{
    CManagerEditorGrid* grid = m_editor ? m_editor->GetGrid() : nullptr;
    if (!grid)
        return CPosition(position.x, position.y);
    return CPosition(position.x + grid->CalculateChangeX(position.x), position.y + grid->CalculateChangeY(position.y));
}

unsigned int CManagerEditorToolCreateObject::Created()
{
    m_editor->NotifyToolArrowOperationEnd(CManagerEditorToolArrow::OperationCreate);
    m_editor->HackNotification(HackNotificationAfter);
    return ToolResultFinished;
}

// The object already has a parent here, so it goes through Delete and not a plain delete. The
// cancelling notification comes first, while the object still exists.
unsigned int CManagerEditorToolCreateObject::Refused(CObject* object)
{
    m_editor->HackNotification(HackNotificationCancelled);
    object->Delete();
    m_editor->NotifyToolArrowOperationStorno(CManagerEditorToolArrow::OperationCreate);
    return ToolResultFinished;
}

unsigned int CManagerEditorToolCreateObject::HitTestAll(CPosition const& position, CHitTestInfo& info) const
{
    info.m_flags = CHitTestInfo::TestPoint | CHitTestInfo::CollectAll;
    info.m_rectangle = CRectangle(position);
    CDiagram* diagram = GetDiagram();
    return diagram ? IManagerEditorHitTest::HitTestHierarchy<IObjectHitTest>(diagram, &info, false) : 0;
}

// Returns at the first candidate that accepts, so the order of the hits decides the parent.
bool CManagerEditorToolCreateObject::OfferToHits(CObject* object, CHitTestInfo const& info)
{
    for (IObjectHitTest* hit : info.m_hits)
    {
        CObject* candidate = hit ? hit->GetOwner() : nullptr;
        IObjectChildrenBase* children = candidate ? candidate->GetAs<IObjectChildrenBase>() : nullptr;
        if (children && children->AcceptChild(object))
            return true;
    }
    return false;
}

namespace
{
// A new object that found no place is freed without running the delete steps of a placed one.
void Discard(CObject* object)
{
    delete object;
}
} // namespace

unsigned int CManagerEditorToolCreateObjectPosition::OnMouseOperation(TenmMouseOperation operation,
                                                                      CPosition const& raw)
{
    if (!m_editor)
        return ToolResultFinished;
    CPosition const position = Snapped(raw);
    // Everything but the release goes to the base class with the snapped position, so that is the
    // position the base class gets to see.
    if (operation != MouseLeftUp)
        return CManagerEditorToolCreateObject::OnMouseOperation(operation, position);
    CObject* object = OnCreateObject();
    if (!object)
        return ToolResultFinished;
    CHitTestInfo hit;
    HitTestAll(position, hit);
    OfferToHits(object, hit);
    // The parent decides whether the object was placed. Returning Continue lets the user try again
    // at another spot.
    if (!object->GetParent())
    {
        Discard(object);
        return ToolResultContinue;
    }
    m_editor->NotifyToolArrowOperationBegin(CManagerEditorToolArrow::OperationCreate);
    if (auto* positioned = dynamic_cast<CObjectPosition*>(object))
    {
        CPosition p(position.x, position.y);
        if (auto* parent = dynamic_cast<CObjectPosition*>(object->GetParent()))
        {
            CPosition const origin = parent->_GetPositionAbsolute();
            // Positions are relative to the parent: a click at (120, 80) in a parent at (100, 50)
            // gives (20, 30).
            p.SetPosition(p.x - origin.x, p.y - origin.y);
        }
        positioned->SetPosition(p);
    }
    object->Init();
    auto* area = dynamic_cast<CObjectArea*>(object);
    if (area)
        area->ParentBoundThisArea();
    m_editor->HackNotification(HackNotificationBefore);
    if (OnAfterCreateObject(object))
    {
        // Bounded a second time, since OnAfterCreateObject may have changed the object's size or
        // position.
        if (area)
            area->ParentBoundThisArea();
        return Created();
    }
    return Refused(object);
}

unsigned int CManagerEditorToolCreateObjectRectangle::OnMouseOperation(TenmMouseOperation operation,
                                                                       CPosition const& raw)
{
    if (!m_editor)
        return ToolResultFinished;
    CPosition const position = Snapped(raw);
    switch (operation)
    {
    case MouseMove:
        if (IsPressed(MouseLeftDown))
            m_editor->DrawFocusRectangle(CRectangle(m_startPosition, position, 0));
        return CManagerEditorToolCreateObject::OnMouseOperation(operation, position);
    case MouseLeftDown:
        EnableScrollViewport(true);
        // The start is stored already snapped, so both corners of the rectangle lie on the grid if
        // there is one.
        m_startPosition.SetPosition(position.x, position.y);
        return CManagerEditorToolCreateObject::OnMouseOperation(operation, position);
    case MouseLeftUp: break;
    default: return CManagerEditorToolCreateObject::OnMouseOperation(operation, position);
    }

    EnableScrollViewport(false);
    m_editor->DrawFocusRectangle(CRectangle::None);
    CRectangle rectangle(m_startPosition, position, 0);
    CObject* object = OnCreateObject();
    if (!object)
        return ToolResultFinished;
    CHitTestInfo atStart;
    HitTestAll(m_startPosition, atStart);
    // The parent is sought at the start corner, then at the end corner, and last the diagram
    // itself is asked.
    if (!OfferToHits(object, atStart))
    {
        CHitTestInfo atEnd;
        HitTestAll(position, atEnd);
        if (!OfferToHits(object, atEnd))
            if (CDiagram* diagram = GetDiagram())
                if (IObjectChildrenBase* children = diagram->GetAs<IObjectChildrenBase>())
                    children->AcceptChild(object);
    }
    if (!object->GetParent())
    {
        Discard(object);
        return ToolResultContinue;
    }
    m_editor->NotifyToolArrowOperationBegin(CManagerEditorToolArrow::OperationCreate);
    if (auto* box = dynamic_cast<CObjectRectangle*>(object))
    {
        if (auto* parent = dynamic_cast<CObjectArea*>(object->GetParent()))
        {
            CPosition const origin = parent->_GetPositionAbsolute();
            // Shifts the rectangle from diagram to parent coordinates: a left edge at 120 in a
            // parent at 100 becomes 20.
            rectangle.Move(-origin.x, -origin.y);
        }
        box->SetRectangle(rectangle);
    }
    m_editor->HackNotification(HackNotificationBefore);
    if (OnAfterCreateObject(object))
    {
        // Init runs only after the object is confirmed, unlike in the position tool, where it
        // comes before OnAfterCreateObject.
        object->Init();
        if (auto* area = dynamic_cast<CObjectArea*>(object))
        {
            area->ParentBoundThisArea();
            // Has to follow the bounding, so that the area takes over the parent's children with
            // its final rectangle.
            area->MoveHereBoundedParentChildren();
        }
        return Created();
    }
    return Refused(object);
}
} // namespace Diagram
