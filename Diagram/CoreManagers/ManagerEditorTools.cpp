/*
 * Registers the editor's tools, keeps the stack of active ones and sends mouse and key events to
 * its top. Activation runs in three steps: Prepare initialises the tool, Set removes the tools it
 * replaces and inserts it, Finish announces it. A finishable tool leaves when an operation returns
 * ToolResultFinished or through FinishTool. Space and the middle button bring in a temporary move
 * tool, and zooming by wheel or pinch is done here, not in a tool.
 */
#include "Diagram/Core/ManagerEditor.h"

#include "Diagram/CoreManagers/ManagerEditorToolArrow.h"
#include "Diagram/CoreManagers/ManagerEditorToolViewport.h"

#include <algorithm>

namespace Diagram
{
IManagerEditorTools::IManagerEditorTools(CManagerEditor* editor, bool modelReadOnly)
{
    if (editor)
        editor->SetInterface(this);
    AddTool(new CManagerEditorToolArrow(modelReadOnly));
    AddTool(new CManagerEditorToolMoveViewport());
    AddTool(new CManagerEditorToolZoomViewport());
}

IManagerEditorTools::~IManagerEditorTools()
{
    ClearTools();
}

void IManagerEditorTools::AddTool(CManagerEditorTool* tool)
{
    if (!tool)
        return;
    tool->SetEditor(m_owner);
    m_tools.push_back(tool);
}

void IManagerEditorTools::ClearTools()
{
    // Both lists are empty before the first delete, so a tool destructor that reaches back here
    // finds no pointer to a dead tool.
    m_active.clear();
    Tools tools;
    tools.swap(m_tools);
    for (CManagerEditorTool* tool : tools)
        delete tool;
}

CManagerEditorToolArrow* IManagerEditorTools::GetToolArrow() const
{
    for (CManagerEditorTool* tool : m_tools)
        if (auto* arrow = dynamic_cast<CManagerEditorToolArrow*>(tool))
            return arrow;
    return nullptr;
}

void IManagerEditorTools::SetModelReadOnly(bool readOnly)
{
    if (CManagerEditorToolArrow* arrow = GetToolArrow())
        arrow->SetModelReadOnly(readOnly);
}

void IManagerEditorTools::ToolChanged(CManagerEditorTool* tool)
{
    if (!m_owner || !tool)
        return;
    m_owner->NotifyActiveToolChanged(tool);
    m_owner->SetCursor(static_cast<TenmCursor>(tool->GetCursorKind()), static_cast<long>(tool->GetCursorId()));
}

// Returns false, with the stack untouched, for null and for the tool already on top. A tool lower
// down is taken out first so that it isn't listed twice.
bool IManagerEditorTools::SetActiveTool_Prepare(CManagerEditorTool* tool, long parameter)
{
    if (tool == GetActiveTool())
        return false;
    if (!tool)
        return false;
    auto found = std::find(m_active.begin(), m_active.end(), tool);
    if (found != m_active.end())
        m_active.erase(found);
    // Init comes before SetActiveTool_Set because the parameter can decide whether a tool is
    // finishable, as it does for the move tool, and Set acts on that.
    tool->Init(parameter);
    return true;
}

// Inserts the tool before place and removes only tools below place. A tool that can't finish
// clears all of those: with the stack A, B and place at B, the result is tool, B. One that
// replaces finishable tools drops just the finishable ones. Erasing from a std::list leaves
// iterators to other elements valid, so place can still be used for the insert.
void IManagerEditorTools::SetActiveTool_Set(CManagerEditorTool* tool, Tools::iterator place)
{
    if (!tool->IsFinishable())
    {
        while (place != m_active.begin())
        {
            auto below = std::prev(place);
            CManagerEditorTool* removed = *below;
            // Taken off the stack before DeInit, so code run by DeInit no longer finds the tool
            // among the active ones.
            m_active.erase(below);
            removed->DeInit();
        }
    }
    else if (tool->IsReplacingFinishable())
    {
        for (auto it = m_active.begin(); it != place;)
        {
            if ((*it)->IsFinishable())
            {
                CManagerEditorTool* removed = *it;
                it = m_active.erase(it);
                removed->DeInit();
            }
            else
                ++it;
        }
    }
    m_active.insert(place, tool);
}

void IManagerEditorTools::SetActiveTool_Finish(CManagerEditorTool* tool)
{
    ToolChanged(tool);
}

void IManagerEditorTools::SetActiveTool(CManagerEditorTool* tool, long parameter)
{
    if (!SetActiveTool_Prepare(tool, parameter))
        return;
    SetActiveTool_Set(tool, m_active.end());
    SetActiveTool_Finish(tool);
}

// Slips the tool in just under the top, so the current tool keeps the input and the new one takes
// over when it finishes.
void IManagerEditorTools::SetNextActiveTool(CManagerEditorTool* tool, long parameter)
{
    if (!SetActiveTool_Prepare(tool, parameter))
        return;
    SetActiveTool_Set(tool, m_active.empty() ? m_active.end() : std::prev(m_active.end()));
}

void IManagerEditorTools::FinishTool(CManagerEditorTool* tool)
{
    if (!tool)
        tool = GetActiveTool();
    if (!tool || !tool->IsFinishable())
        return;
    auto found = std::find(m_active.begin(), m_active.end(), tool);
    if (found == m_active.end())
        return;
    // Worked out before the erase, which invalidates found. The tool underneath is announced only
    // if the top one was removed.
    bool const wasTop = std::next(found) == m_active.end();
    m_active.erase(found);
    tool->DeInit();
    if (wasTop && !m_active.empty())
        ToolChanged(m_active.back());
}

bool IManagerEditorTools::DoMouseOperation(TenmMouseOperation operation, CPosition const& position, double value)
{
    // An event that arrives while another is being handled is dropped and answered with true.
    if (m_active.empty() || m_inMouseOperation)
        return true;
    m_inMouseOperation = true;
    // Clears the flag on every way out, exceptions included; if it stayed set, all later mouse
    // input would be dropped.
    struct Guard
    {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{m_inMouseOperation};
    return OnMouseOperation(operation, CPosition(position.x, position.y), value);
}

CManagerEditorToolMoveViewport* IManagerEditorTools::FindMoveViewportTool(Tools const& tools) const
{
    for (CManagerEditorTool* tool : tools)
        if (auto* moving = dynamic_cast<CManagerEditorToolMoveViewport*>(tool))
            return moving;
    return nullptr;
}

// Ends the move tool only in its temporary mode, so one activated with another parameter stays.
// While a button is held the end is put off, and the tool finishes itself on a left or middle
// release.
void IManagerEditorTools::EndTemporaryMoveViewportTool()
{
    CManagerEditorToolMoveViewport* moving = FindMoveViewportTool(m_active);
    if (!moving || moving->GetActivationMode() != 1)
        return;
    if (moving->HasPressed())
        moving->SetFinishPending(true);
    else
        FinishTool(moving);
}

bool IManagerEditorTools::OnMouseOperation(TenmMouseOperation operation, CPosition position, double value)
{
    if (!m_owner)
        return false;
    // Both calls come before the event is routed below, so a move tool put on top by a middle
    // press gets that same press and starts its drag.
    if (operation == MouseMiddleUp)
        EndTemporaryMoveViewportTool();
    else if (operation == MouseMiddleDown)
        ActivateDeactivateMoveViewportTool(true);
    else
    {
        bool const control = m_owner->IsKeyPressed(CKey(CKey::KeyControl));
        if (operation == MouseWheel && value != 0 && control)
        {
            BeginZoomCenter(position);
            if (value > 0)
                m_owner->ZoomIn();
            else
                m_owner->ZoomOut();
            EndZoomCenter();
            // Wheel zoom stops here, whereas a pinch still goes on to the active tool.
            return false;
        }
        if (operation == MousePinchZoom && value != 0)
        {
            BeginZoomCenter(position);
            m_owner->ZoomChange(value);
            EndZoomCenter();
        }
    }
    CManagerEditorTool* active = GetActiveTool();
    if (active && active->MouseOperation(operation, position) == ToolResultFinished)
        FinishTool(nullptr);
    return true;
}

bool IManagerEditorTools::DoKeyOperation(TenmKeyOperation operation, CKey key)
{
    if (operation == KeyPressed)
    {
        // The insert fails for a key that is already down, so repeated presses of a held key go no
        // further.
        if (!m_pressedKeys.insert(key).second)
            return true;
    }
    else if (operation == KeyReleased)
        m_pressedKeys.erase(key);
    return OnKeyOperation(operation, key);
}

bool IManagerEditorTools::OnKeyOperation(TenmKeyOperation operation, CKey key)
{
    if (key.GetKind() == CKey::KindSpecial && key.GetSpecialKey() == CKey::KeySpace)
    {
        if (operation == KeyPressed)
            ActivateDeactivateMoveViewportTool(true);
        else
            EndTemporaryMoveViewportTool();
        return false;
    }
    CManagerEditorTool* active = GetActiveTool();
    if (!active)
        return false;
    unsigned int const result = active->KeyOperation(operation, key);
    if (result == ToolResultHandled)
        return true;
    if (result == ToolResultFinished)
    {
        FinishTool(nullptr);
        return true;
    }
    return false;
}

bool IManagerEditorTools::ActivateDeactivateMoveViewportTool(bool activate)
{
    if (!activate)
    {
        EndTemporaryMoveViewportTool();
        return true;
    }
    CManagerEditorToolMoveViewport* moving = FindMoveViewportTool(m_tools);
    if (!moving)
        return false;
    CManagerEditorTool* active = GetActiveTool();
    // With no button held the move tool goes on top at once; during a drag it is placed under the
    // active tool, so the drag isn't cut off.
    if (active && !active->HasPressed())
    {
        SetActiveTool(moving, 1);
        return true;
    }
    if (active == moving)
        return true;
    auto found = std::find(m_active.begin(), m_active.end(), static_cast<CManagerEditorTool*>(moving));
    if (found != m_active.end())
        m_active.erase(found);
    moving->Init(1);
    SetActiveTool_Set(moving, m_active.empty() ? m_active.end() : std::prev(m_active.end()));
    return true;
}

void IManagerEditorTools::BeginZoomCenter(CPosition const& position)
{
    if (!m_owner)
        return;
    double const scale = m_owner->IManagerEditorDraw::GetZoom() * m_owner->GetBaseRatio();
    CPosition const viewport = m_owner->GetViewportPosition();
    m_zoomCenter.SetPosition(position.x, position.y);
    m_zoomCenterScreen.SetPosition((position.x - viewport.x) * scale, (position.y - viewport.y) * scale);
}

// Shifts the viewport so that the noted point returns to its old screen place. Point 300 with the
// viewport at 100 and scale 1 lies at 200; at scale 2 it lies at 400, so the viewport moves by
// (400 - 200) / 2 = 100, and (300 - 200) * 2 gives 200 again.
void IManagerEditorTools::EndZoomCenter()
{
    if (!m_owner)
        return;
    double const scale = m_owner->IManagerEditorDraw::GetZoom() * m_owner->GetBaseRatio();
    CPosition const viewport = m_owner->GetViewportPosition();
    double const nowX = (m_zoomCenter.x - viewport.x) * scale;
    double const nowY = (m_zoomCenter.y - viewport.y) * scale;
    m_owner->MoveViewport(CPosition((nowX - m_zoomCenterScreen.x) / scale, (nowY - m_zoomCenterScreen.y) / scale));
}

void IManagerEditorTools::DoBeforeScrollBy(CSize const& delta)
{
    if (m_owner)
        m_owner->DrawFocusRectangle(CRectangle::None);
}

void IManagerEditorTools::DoAfterScrollBy(CSize const& delta)
{
    if (CManagerEditorTool* active = GetActiveTool())
        active->ScrollBy(delta);
}
} // namespace Diagram
