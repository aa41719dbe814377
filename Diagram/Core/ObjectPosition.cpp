/*
 * Keeps an object's absolute position equal to its relative position plus the absolute position of
 * its nearest positioned ancestor. It observes three points: the position source, the offset
 * source and the ancestor's absolute position, so a change in one object runs down the tree
 * through notifications. Observation starts in OnAfterInit and ends in OnDestroy, or in the
 * destructor if that never ran. A change to the object's own place also asks for a redraw and may
 * be reported to the editor.
 */
#include "Diagram/Core/ObjectPosition.h"

#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/Core/ObjectCast.h"
#include "Diagram/Core/ObjectInterfaces.h"

namespace Diagram
{
CObjectPosition::CObjectPosition() = default;

CObjectPosition::~CObjectPosition()
{
    // Objects destroyed without their lifecycle still leave the points they observe.
    if (IsInitialized() && !m_detached)
    {
        m_retrievePosition->RemoveNotifyTarget(&m_positionCallback);
        m_retrieveOffset->RemoveNotifyTarget(&m_offsetCallback);
        if (m_origin)
            m_origin->RemoveNotifyTarget(&m_originCallback);
    }
}

CPosition CObjectPosition::GetPositionRelative() const
{
    return CPosition(m_retrievePosition->x + m_retrieveOffset->x, m_retrievePosition->y + m_retrieveOffset->y);
}

// Starts at the parent, so the object never finds itself, and passes over ancestors without a
// position.
CObjectPosition* CObjectPosition::GetPositionedAncestor() const
{
    for (CObject* ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent())
        if (auto* positioned = ObjectCast<CObjectPosition>(ancestor))
            return positioned;
    return nullptr;
}

// Moves the callback along with the pointer, but only between initialization and detachment;
// before that OnAfterInit adds it. The absolute position is not recomputed here, so the caller has
// to do that.
void CObjectPosition::ReplaceSource(CPosition*& source, CPosition* p, Function::CAbstract* callback)
{
    bool const observing = IsInitialized() && !m_detached;
    if (source && observing)
        source->RemoveNotifyTarget(callback);
    source = p;
    if (source && observing)
        source->AddNotifyTarget(callback);
}

void CObjectPosition::SetPtrRetrievePosition(CPosition* p)
{
    ReplaceSource(m_retrievePosition, p ? p : &m_position, &m_positionCallback);
}

void CObjectPosition::SetPtrRetrievePositionOffset(CPosition* p)
{
    ReplaceSource(m_retrieveOffset, p ? p : &m_positionOffset, &m_offsetCallback);
}

void CObjectPosition::SetPtrPositionAbsoluteOrigin(CPosition* p)
{
    ReplaceSource(m_origin, p, &m_originCallback);
}

void CObjectPosition::UpdateCurrentPositionAbsolute()
{
    // Summed in a local so the observed member receives one finished value. Relative (5, 5) with
    // origin (100, 50) gives (105, 55).
    CPosition a = GetPositionRelative();
    if (m_origin)
        a = a + *m_origin;
    m_positionAbsolute = a;
}

// Computes the value on demand if it is still None. It adds up relative positions along the
// ancestors and so does not need their absolute positions to be ready.
CPosition& CObjectPosition::_GetPositionAbsolute()
{
    if (!m_positionAbsolute.IsNone())
        return m_positionAbsolute;
    m_positionAbsolute = CPosition(0, 0);
    for (CObjectPosition* ancestor = GetPositionedAncestor(); ancestor; ancestor = ancestor->GetPositionedAncestor())
        m_positionAbsolute += ancestor->GetPositionRelative();
    m_positionAbsolute += GetPositionRelative();
    return m_positionAbsolute;
}

void CObjectPosition::UpdatePositonAbsoluteOrigin()
{
    CObjectPosition* ancestor = GetPositionedAncestor();
    SetPtrPositionAbsoluteOrigin(ancestor ? &ancestor->m_positionAbsolute : nullptr);
    UpdateCurrentPositionAbsolute();
}

// The origin is taken from the tree, which replaces one set before initialization.
void CObjectPosition::OnAfterInit()
{
    CObjectPosition* ancestor = GetPositionedAncestor();
    m_origin = ancestor ? &ancestor->m_positionAbsolute : nullptr;
    if (m_origin)
        m_origin->AddNotifyTarget(&m_originCallback);
    UpdateCurrentPositionAbsolute();
    m_retrievePosition->AddNotifyTarget(&m_positionCallback);
    m_retrieveOffset->AddNotifyTarget(&m_offsetCallback);
}

void CObjectPosition::OnBeforeDelete()
{
    CObject::OnBeforeDelete();
    // A root deleted whole takes every object that observes its absolute position with it (every
    // positioned descendant without a positioned ancestor between): the targets go at once, and
    // each one's own removal finds an empty set instead of moving the rest of a long list.
    if (!GetParent())
        m_positionAbsolute.ClearNotifyTargets();
}

void CObjectPosition::OnDestroy()
{
    m_retrievePosition->RemoveNotifyTarget(&m_positionCallback);
    m_retrieveOffset->RemoveNotifyTarget(&m_offsetCallback);
    if (m_origin)
        m_origin->RemoveNotifyTarget(&m_originCallback);
    m_origin = nullptr;
    // From here ReplaceSource only swaps pointers, and the destructor does not remove the
    // callbacks again.
    m_detached = true;
    CObject::OnDestroy();
}

void CObjectPosition::OnChangePosition()
{
    UpdateCurrentPositionAbsolute();
    // The absolute position is already new while the drawn rectangle is still old, so the two
    // flags repaint both places.
    if (IObjectDraw* draw = GetAs<IObjectDraw>())
        draw->InvokeDraw(IObjectDraw::InvokeCurrent | IObjectDraw::InvokeLastDrawn);
}

// Only the report to the editor depends on the flag; the redraw has been requested by then.
void CObjectPosition::ReportChange(bool flag)
{
    if (!ShouldNotifyEditor() || !flag)
        return;
    if (CManagerEditor* editor = GetManagerEditor())
        editor->NotifyObjectChangePosition(GetNotifyObject());
}

void CObjectPosition::OnNotifyChangePosition()
{
    OnChangePosition();
    ReportChange(m_reportPosition);
}

void CObjectPosition::OnNotifyChangePositionOffset()
{
    OnChangePosition();
    ReportChange(m_reportOffset);
}

// The place in the parent's frame is unchanged, so there is neither a redraw request nor a report.
void CObjectPosition::OnNotifyChangePositionAbsoluteOrigin()
{
    UpdateCurrentPositionAbsolute();
}

// Keeps the object in the same absolute place under its new parent. Moving from an ancestor at x
// 100 to one at x 30 adds 70, so a relative 10 becomes 80 and the absolute x stays 110.
void CObjectPosition::OnAfterMoveToParent(CObject* oldParent, CObject* newParent)
{
    if (!oldParent || !newParent)
        return;
    // Unlike GetPositionedAncestor, this begins with the given object, since the parent itself may
    // be the positioned one.
    auto nearest = [](CObject* object) -> CObjectPosition* {
        for (; object; object = object->GetParent())
            if (auto* positioned = ObjectCast<CObjectPosition>(object))
                return positioned;
        return nullptr;
    };
    CObjectPosition* a = nearest(oldParent);
    if (!a)
        return;
    CObjectPosition* b = nearest(newParent);
    if (!b)
        return;
    CPosition const d = a->_GetPositionAbsolute() - b->_GetPositionAbsolute();
    *m_alterPosition += d;
    // Relinks after the shift; this also recomputes the absolute position from the new origin.
    UpdatePositonAbsoluteOrigin();
}
} // namespace Diagram
