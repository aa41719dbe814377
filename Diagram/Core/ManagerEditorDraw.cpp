#include "Diagram/Core/ManagerEditor.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/Walk.h"
#include "Diagram/CoreManagers/ManagerEditorGrid.h"

#include <algorithm>

namespace Diagram
{
IManagerEditorDraw::IManagerEditorDraw(CManagerEditor* editor)
{
    if (editor)
        editor->SetInterface(this);
}

IManagerEditorDraw::~IManagerEditorDraw()
{
    m_recorder.Clear();
}

bool IManagerEditorDraw::HasDiagram() const
{
    return m_owner && m_owner->GetDiagram();
}

void IManagerEditorDraw::RequestFullRedraw()
{
    if (!HasDiagram())
        return;
    if (m_invokeDrawEnabled)
    {
        m_recorderValid = false;
        OnInvokeDraw(InvokeFlagOrderChanged, CRectangle::All);
        return;
    }
    m_pendingFlags |= InvokeFlagOrderChanged;
    m_pendingRectangle.BoundRectangle(CRectangle::All);
}

void IManagerEditorDraw::SetZoom(double zoom)
{
    double const clamped = std::max(m_zoomMin, std::min(m_zoomMax, zoom));
    if (clamped == m_zoom)
        return;
    m_zoom = clamped;
    RequestFullRedraw();
    if (m_owner)
        m_owner->NotifyZoomChanged(m_zoom);
}

double IManagerEditorDraw::ZoomChange(double factor)
{
    double const old = m_zoom;
    SetZoom(factor * m_zoom);
    return m_zoom / old;
}

double IManagerEditorDraw::ZoomIn()
{
    double const old = m_zoom;
    SetZoom(m_zoom + m_zoomStep);
    return m_zoom / old;
}

double IManagerEditorDraw::ZoomOut()
{
    double const old = m_zoom;
    SetZoom(m_zoom - m_zoomStep);
    return m_zoom / old;
}

void IManagerEditorDraw::SetBaseRatio(double ratio)
{
    m_baseRatio = ratio;
    RequestFullRedraw();
}

void IManagerEditorDraw::InvokeDraw(unsigned int flags, CRectangle area)
{
    if (!HasDiagram())
        return;
    if (m_invokeDrawEnabled)
    {
        if (flags & InvokeFlagOrderChanged)
            m_recorderValid = false;
        OnInvokeDraw(flags, area);
        return;
    }
    m_pendingFlags |= flags;
    m_pendingRectangle.BoundRectangle(area);
}

void IManagerEditorDraw::EnableInvokeDraw(bool enable)
{
    if (enable == m_invokeDrawEnabled)
        return;
    m_invokeDrawEnabled = enable;
    if (enable)
    {
        if (m_pendingRectangle != CRectangle::None)
            InvokeDraw(m_pendingFlags, m_pendingRectangle);
        return;
    }
    m_pendingFlags = 0;
    m_pendingRectangle = CRectangle::None;
}

namespace
{
void RecordObject(CObject* object, CManagerDrawRecorder* recorder)
{
    if (IObjectDraw* draw = object->GetAs<IObjectDraw>())
        draw->DrawToRecorder(recorder);
}
} // namespace

void IManagerEditorDraw::UpdateDrawRecorder()
{
    m_recorder.Clear();
    CDiagram* diagram = m_owner ? m_owner->GetDiagram() : nullptr;
    if (!diagram)
        return;
    ObjectFunction::CStatic<CObject, void, CManagerDrawRecorder*> record(&RecordObject, &m_recorder);
    WalkBase::CFunctionHolder holder = MakeHolder(record);
    WalkBase::stWalkThroughInfo info;
    info.test = &holder;
    WalkBase::WalkThroughHierarchy(static_cast<CObject*>(diagram), &info, WalkBase::FlagAll);
    if (CManagerEditorGrid* grid = m_owner->GetGrid())
        grid->IObjectDraw::DrawToRecorder(&m_recorder);
    m_recorderValid = true;
}

CManagerDrawRecorder* IManagerEditorDraw::GetDrawRecorder()
{
    if (!m_recorderValid)
        UpdateDrawRecorder();
    return &m_recorder;
}

void IManagerEditorDraw::DrawFocusRectangle(CRectangle const& rectangle)
{
    if (OnDrawFocusRectangle(rectangle))
        m_oldFocusRectangle = rectangle;
}
} // namespace Diagram
