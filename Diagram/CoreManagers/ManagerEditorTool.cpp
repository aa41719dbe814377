/*
 * Gives editor tools their common handling of mouse, capture and auto-scroll. MouseOperation is
 * the entry point: it passes the event to the virtual OnMouseOperation, stores the position and
 * then updates the set of pressed buttons and the capture according to the result. The default
 * handler ends a finishable tool and starts or stops the scroll timer, whose callback comes back
 * through ScrollViewport. OnDeInit undoes capture and timer when the tool is put away.
 */
#include "Diagram/CoreManagers/ManagerEditorTool.h"

#include "Diagram/Core/ManagerEditor.h"

namespace Diagram
{
namespace
{
bool IsRelease(TenmMouseOperation operation)
{
    return operation == MouseLeftUp || operation == MouseRightUp || operation == MouseMiddleUp;
}
bool IsPress(TenmMouseOperation operation)
{
    return operation == MouseLeftDown || operation == MouseRightDown || operation == MouseMiddleDown;
}
TenmMouseOperation PressOf(TenmMouseOperation release)
{
    // Relies on each release value directly following its press value in the enum; a different
    // order there would break the bookkeeping in m_pressed.
    return static_cast<TenmMouseOperation>(release - 1);
}

// The auto-scroll callback: one step in the directions found at the last move.
class CScrollCallback : public Function::CAbstract
{
public:
    CScrollCallback(CManagerEditorTool* tool, bool left, bool up, bool right, bool down)
        : m_tool(tool), m_left(left), m_up(up), m_right(right), m_down(down)
    {
    }
    void operator()() override { m_tool->ScrollViewport(m_left, m_up, m_right, m_down); }

private:
    // Not owned, so the timer must be killed before the tool goes away, as OnDeInit does.
    CManagerEditorTool* m_tool;
    bool m_left, m_up, m_right, m_down;
};
} // namespace

CManagerEditorTool::CManagerEditorTool()
{
    EnableScrollViewport(true);
}

CManagerEditorTool::~CManagerEditorTool() = default;

CDiagram* CManagerEditorTool::GetDiagram() const
{
    return m_editor ? m_editor->GetDiagram() : nullptr;
}

double CManagerEditorTool::GetScale() const
{
    IManagerEditorDraw* draw = m_editor ? m_editor->GetAs<IManagerEditorDraw>() : nullptr;
    return draw ? draw->GetZoom() * draw->GetBaseRatio() : 1.0;
}

CPosition CManagerEditorTool::GetLastPosition(TenmMouseOperation operation) const
{
    auto found = m_lastPositions.find(operation);
    // None means that this operation hasn't occurred yet.
    return found == m_lastPositions.end() ? CPosition::None : CPosition(found->second.x, found->second.y);
}

unsigned int CManagerEditorTool::MouseOperation(TenmMouseOperation operation, CPosition const& position)
{
    // The handler of a release runs with the capture already given up.
    if (IsRelease(operation) && m_editor)
        m_editor->ReleaseMouseCapture();
    unsigned int const result = OnMouseOperation(operation, position);
    // Stored after the handler, so inside OnMouseOperation GetLastPosition still returns the
    // previous position, from which a move can work out its distance.
    m_lastPositions[operation].SetPosition(position.x, position.y);
    m_lastPosition.SetPosition(position.x, position.y);
    // A consumed press is neither recorded nor captured, but a consumed release must still clear
    // the press noted earlier.
    if (result & ToolResultConsumed)
    {
        if (IsRelease(operation))
            ReleaseActiveOperation(PressOf(operation));
        return result;
    }
    if (IsPress(operation))
    {
        m_pressed.insert(operation);
        if (m_editor && !m_editor->IsMouseCaptured())
            m_editor->SetMouseCapture();
    }
    else if (IsRelease(operation))
        ReleaseActiveOperation(PressOf(operation));
    return result;
}

void CManagerEditorTool::ReleaseActiveOperation(TenmMouseOperation pressed)
{
    // Erasing a press that was never recorded does nothing.
    m_pressed.erase(pressed);
    if (m_pressed.empty() && m_editor)
        m_editor->ReleaseMouseCapture();
}

void CManagerEditorTool::EnableScrollViewport(bool enable)
{
    m_scrollViewport = enable;
    // Also stops a scroll already in progress, which would otherwise go on without mouse moves.
    if (!enable && m_editor)
        m_editor->KillTimer(kAutoScrollTimerId);
}

void CManagerEditorTool::ScrollViewport(bool left, bool up, bool right, bool down)
{
    if (!m_editor)
        return;
    IManagerEditorTools* tools = m_editor->GetAs<IManagerEditorTools>();
    // At scale 2 with a step of 20 the viewport moves by 40. Opposite directions cancel out.
    double const step = GetScale() * (tools ? tools->GetAutoScrollStep() : 20.0);
    double dx = 0, dy = 0;
    if (left)
        dx -= step;
    if (up)
        dy -= step;
    if (right)
        dx += step;
    if (down)
        dy += step;
    m_editor->MoveViewport(CPosition(dx, dy));
}

void CManagerEditorTool::OnInit(long parameter)
{
    // Undoes the constructor's setting, so a tool that wants auto-scroll has to enable it after
    // this call.
    EnableScrollViewport(false);
}

void CManagerEditorTool::OnDeInit()
{
    m_pressed.clear();
    if (!m_editor)
        return;
    m_editor->ReleaseMouseCapture();
    m_editor->DrawFocusRectangle(CRectangle::None);
    m_editor->KillTimer(kAutoScrollTimerId);
}

unsigned int CManagerEditorTool::OnMouseOperation(TenmMouseOperation operation, CPosition const& position)
{
    if (operation == MouseRightUp && m_finishable)
        return ToolResultFinished;
    if (operation == MouseMove && m_scrollViewport && m_editor)
    {
        IManagerEditorTools* tools = m_editor->GetAs<IManagerEditorTools>();
        double const margin = GetScale() * (tools ? tools->GetAutoScrollMargin() : 20.0);
        CRectangle inner = m_editor->GetViewportRectangle();
        if (inner == CRectangle::None)
            return ToolResultContinue;
        // Scrolling starts inside the margin, before the mouse leaves the viewport. For a viewport
        // from 0 to 800 and a margin of 20, the inner area spans 20 to 780, so x = 790 scrolls
        // right. Near a corner two directions are set at once.
        inner.Deflate(margin, margin);
        if (inner.IsPositionIn(position))
            m_editor->KillTimer(kAutoScrollTimerId);
        else
            m_editor->SetTimer(kAutoScrollTimerId, kAutoScrollTimerPeriod,
                               new CScrollCallback(this, inner.left >= position.x, inner.top >= position.y,
                                                   position.x >= inner.right, position.y >= inner.bottom));
    }
    return ToolResultContinue;
}

unsigned int CManagerEditorTool::OnKeyOperation(TenmKeyOperation operation, CKey const& key)
{
    // Escape acts on release, not on press.
    if (key.GetKind() == CKey::KindSpecial && key.GetSpecialKey() == CKey::KeyEscape && operation == KeyReleased &&
        m_finishable)
        return ToolResultFinished;
    return ToolResultContinue;
}
} // namespace Diagram
