/*
 * Pans and zooms the viewport in answer to the mouse. Panning notes the diagram point under the
 * cursor at button down and shifts the viewport on each move until that point is under the cursor
 * again. Zooming decides at button release between a click and a dragged rectangle, and for clicks
 * BeginZoomCenter and EndZoomCenter keep the clicked point in place on screen.
 */
#include "Diagram/CoreManagers/ManagerEditorToolViewport.h"

#include "Diagram/Core/ManagerEditor.h"

namespace Diagram
{
CManagerEditorToolMoveViewport::CManagerEditorToolMoveViewport()
{
    m_cursorKind = CursorCustom;
    m_cursorId = CursorIdle;
}

void CManagerEditorToolMoveViewport::OnInit(long parameter)
{
    // Parameter 1 makes a tool that can finish and doesn't replace other finishable tools; another
    // value makes one that stays.
    m_finishPending = false;
    m_finishable = parameter == 1;
    m_replaceFinishable = parameter != 1;
    m_activationMode = parameter == 1 ? 1 : 0;
    CManagerEditorTool::OnInit(parameter);
}

void CManagerEditorToolMoveViewport::ShowCursor(int64_t id)
{
    if (m_editor)
        m_editor->SetCursor(CursorCustom, static_cast<long>(id));
}

unsigned int CManagerEditorToolMoveViewport::OnMouseOperation(TenmMouseOperation operation, CPosition const& position)
{
    switch (operation)
    {
    case MouseLeftDown:
    case MouseMiddleDown:
        m_anchor.SetPosition(position.x, position.y);
        ShowCursor(CursorDragging);
        break;
    case MouseLeftUp:
    case MouseMiddleUp:
        // The pending flag is set when the tool should end in mid-drag, so the pan goes on until
        // the button is up.
        if (m_finishable && m_finishPending)
            return ToolResultFinished;
        ShowCursor(CursorIdle);
        break;
    case MouseMove:
        if ((IsPressed(MouseLeftDown) || IsPressed(MouseMiddleDown)) && m_editor)
        {
            // With the anchor at 100 and the mouse at 90, d is 10; after the shift the mouse is
            // over 90 + 10 = 100, the anchor again.
            CPosition const d(m_anchor.x - position.x, m_anchor.y - position.y);
            m_editor->MoveViewport(d);
            m_anchor.SetPosition(position.x + d.x, position.y + d.y);
        }
        break;
    default: break;
    }
    return ToolResultContinue;
}

CManagerEditorToolZoomViewport::CManagerEditorToolZoomViewport()
{
    m_cursorKind = CursorCustom;
    m_cursorId = CursorZoom;
}

unsigned int CManagerEditorToolZoomViewport::OnMouseOperation(TenmMouseOperation operation, CPosition const& position)
{
    if (!m_editor)
        return ToolResultContinue;
    m_editor->BeginZoomCenter(position);
    switch (operation)
    {
    case MouseMove:
        if (IsPressed(MouseLeftDown))
        {
            m_rectangleShown = true;
            m_editor->DrawFocusRectangle(CRectangle(GetLastPosition(MouseLeftDown), position, 0));
        }
        break;
    case MouseRightUp:
        m_editor->ZoomOut();
        m_editor->EndZoomCenter();
        break;
    case MouseLeftUp:
        if (m_rectangleShown)
        {
            m_rectangleShown = false;
            CRectangle const r(GetLastPosition(MouseLeftDown), position, 0);
            m_editor->DrawFocusRectangle(CRectangle::None);
            double const scale = m_editor->IManagerEditorDraw::GetZoom() * m_editor->GetBaseRatio();
            // Dividing by the scale ties the limit to the screen: at scale 2 both sides must
            // exceed 10 diagram units. A drag of 30 by 5 then counts as a click and zooms in.
            double const limit = 20.0 / scale;
            if (r.GetWidth() > limit && r.GetHeight() > limit)
            {
                m_editor->MoveAndZoomViewportForRectangle(r);
                // The rectangle already fixes the new viewport, so EndZoomCenter must not shift it
                // afterwards.
                break;
            }
        }
        m_editor->ZoomIn();
        m_editor->EndZoomCenter();
        break;
    default: break;
    }
    return ToolResultContinue;
}
} // namespace Diagram
