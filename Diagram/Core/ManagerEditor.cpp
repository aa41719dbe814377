/*
 * Joins the editor's parts with one diagram, one renderer and one grid, and drives cursor, mouse
 * capture, viewport, selection and timers through On-hooks. Remembered state filters those hooks:
 * an unchanged cursor, a repeated capture or a timer set again with the same interval goes no
 * further. Viewport moves are passed on as offsets from the present viewport rectangle. Selection
 * changes run with notification switched off and end with a redraw. A renderer or grid may be set
 * before or after the diagram, since each setter hands on what is already there.
 */
#include "Diagram/Core/ManagerEditor.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ObjectSimple.h"
#include "Diagram/CoreManagers/ManagerEditorGrid.h"

#include <algorithm>

namespace Diagram
{
CManagerEditor::CManagerEditor(bool modelReadOnly)
    : IManagerEditorDraw(nullptr), IManagerEditorHitTest(nullptr), IManagerEditorSelection(nullptr),
      IManagerEditorContextMenu(nullptr), IManagerEditorTools(nullptr, modelReadOnly), IManagerEditorUpdate(nullptr)
{
    // The parts are base classes, built before the editor: registered here, once it is built.
    SetInterface(static_cast<IManagerEditorDraw*>(this));
    SetInterface(static_cast<IManagerEditorHitTest*>(this));
    SetInterface(static_cast<IManagerEditorSelection*>(this));
    SetInterface(static_cast<IManagerEditorContextMenu*>(this));
    SetInterface(static_cast<IManagerEditorTools*>(this));
    SetInterface(static_cast<IManagerEditorUpdate*>(this));
    // The tools listed by the tools part at this point learn their editor here, as the base was
    // built with a null one.
    for (CManagerEditorTool* tool : GetTools())
        tool->SetEditor(this);
}

CManagerEditor::~CManagerEditor()
{
    // The editor owns its renderer, and likewise the callbacks handed to SetTimer.
    delete m_managerDraw;
    m_managerDraw = nullptr;
    for (auto& timer : m_timers)
        delete timer.second.callback;
    m_timers.clear();
    // The grid is not owned; it must not keep pointing here.
    if (m_grid)
        m_grid->SetGridEditor(nullptr);
    // The parts are base classes and are destroyed only after this body. These calls mirror the
    // constructor's SetInterface calls while the editor is still whole.
    RemoveInterface_IManagerEditorDraw();
    RemoveInterface_IManagerEditorHitTest();
    RemoveInterface_IManagerEditorSelection();
    RemoveInterface_IManagerEditorContextMenu();
    RemoveInterface_IManagerEditorTools();
    RemoveInterface_IManagerEditorUpdate();
}

void CManagerEditor::SetDiagram(CDiagram* diagram)
{
    if (diagram == m_diagram)
        return;
    // Stored before SetManagerEditor is called, so that a SetDiagram call coming back from there
    // would meet the equality test and return.
    m_diagram = diagram;
    if (!diagram)
        return;
    if (m_managerDraw)
        m_managerDraw->SetManagerDiagram(diagram);
    if (m_grid)
        m_grid->SetGridDiagram(diagram);
    diagram->SetManagerEditor(this);
}

// Takes ownership of draw and disposes of the renderer it replaces. Passing the present renderer
// again deletes nothing and just hands it the diagram; passing null leaves the editor without one.
void CManagerEditor::SetManagerDraw(CManagerDraw* draw)
{
    if (m_managerDraw && m_managerDraw != draw)
        OnDeleteManagerDraw(m_managerDraw);
    m_managerDraw = draw;
    if (draw)
        draw->SetManagerDiagram(m_diagram);
}

void CManagerEditor::OnDeleteManagerDraw(CManagerDraw* draw)
{
    delete draw;
}

void CManagerEditor::SetGrid(CManagerEditorGrid* grid)
{
    if (grid == m_grid)
        return;
    // The old grid is only detached, as it belongs to someone else.
    if (m_grid)
        m_grid->SetGridEditor(nullptr);
    m_grid = grid;
    if (!grid)
        return;
    grid->SetGridEditor(this);
    grid->SetGridDiagram(m_diagram);
    // Comes last so that Init finds the editor and the diagram in place; a grid that was
    // initialised before is not set up again.
    if (!grid->IsInitialized())
        grid->Init();
}

bool CManagerEditor::IsKeyPressed(CKey const& key)
{
    // The qualified name is needed: a plain IsKeyPressed(key) would call this method again without
    // end.
    return IManagerEditorTools::IsKeyPressed(key);
}

void CManagerEditor::SetCursor(TenmCursor cursor, long id)
{
    // m_cursorSet lets the first call through even if it asks for the very values the fields start
    // with.
    if (m_cursorSet && cursor == m_cursor && id == m_cursorId)
        return;
    OnSetCursor(cursor, static_cast<int>(id));
    m_cursor = cursor;
    m_cursorId = id;
    m_cursorSet = true;
}

void CManagerEditor::SetMouseCapture()
{
    // Captures do not nest: after two calls of SetMouseCapture, one release ends the capture.
    if (m_mouseCaptured)
        return;
    OnSetMouseCapture();
    m_mouseCaptured = true;
}

void CManagerEditor::ReleaseMouseCapture()
{
    if (!m_mouseCaptured)
        return;
    OnReleaseMouseCapture();
    m_mouseCaptured = false;
}

// ---- viewport

namespace
{
CPosition Center(CRectangle const& r)
{
    return CPosition((r.left + r.right) * 0.5, (r.top + r.bottom) * 0.5);
}
} // namespace

CPosition CManagerEditor::GetViewportPosition()
{
    CRectangle const r = GetViewportRectangle();
    return CPosition(r.left, r.top);
}

// p becomes the viewport's left top corner. With the corner at (100, 50) and p at (130, 50), the
// hook gets (30, 0).
void CManagerEditor::MoveViewportToPosition(CPosition const& p)
{
    CRectangle const vr = GetViewportRectangle();
    OnMoveViewport(CPosition(p.x - vr.left, p.y - vr.top));
}

void CManagerEditor::MoveViewportForRectangle(CRectangle const& r)
{
    CRectangle const vr = GetViewportRectangle();
    CPosition target = Center(r);
    // A rectangle that fits is centred: 300 to 340 in a view of 0 to 100 moves by 320 - 50 = 270.
    // One that is too wide or too high has its left top corner brought to the view's middle: 300
    // to 500 moves by 300 - 50 = 250.
    if (r.GetWidth() > vr.GetWidth() || r.GetHeight() > vr.GetHeight())
        target = CPosition(r.left, r.top);
    CPosition const c = Center(vr);
    OnMoveViewport(CPosition(target.x - c.x, target.y - c.y));
}

// Returns a factor for the present zoom, taken from the side that fills up first. For a view of
// 800 by 600 and a target of 400 by 100, the aspect 4 exceeds 1.33, so the width decides: 800 /
// 400 = 2. The lower limit of 1 on the heights keeps the aspects of flat rectangles finite.
double CManagerEditor::GetZoomChangeForFitRectangle(CRectangle const& view, CRectangle const& target)
{
    double const targetAspect = target.GetWidth() / std::max(target.GetHeight(), 1.0);
    double const viewAspect = view.GetWidth() / std::max(view.GetHeight(), 1.0);
    if (targetAspect > viewAspect)
        return view.GetWidth() / target.GetWidth();
    return view.GetHeight() / target.GetHeight();
}

void CManagerEditor::MoveAndZoomViewportForRectangle(CRectangle const& r)
{
    double const f = GetZoomChangeForFitRectangle(GetViewportRectangle(), r);
    SetZoom(f * IManagerEditorDraw::GetZoom());
    // Read again because the zoom has just changed; an offset from the earlier rectangle could
    // miss the corner.
    CRectangle const vr = GetViewportRectangle();
    OnMoveViewport(CPosition(r.left - vr.left, r.top - vr.top));
}

// ---- locating and selecting

bool CManagerEditor::Locate(int64_t uid)
{
    if (!m_diagram)
        return false;
    CObject* object = m_diagram->GetObjectByUID(uid);
    if (!object)
        return false;
    Locate(object);
    return true;
}

void CManagerEditor::Locate(CObject* object)
{
    Locate(std::set<CObject*>{object});
}

bool CManagerEditor::Locate(std::set<int64_t> const& uids)
{
    if (!m_diagram)
        return false;
    std::set<CObject*> objects;
    // Unknown uids are skipped, and the result is true even if none was found, unlike the version
    // for a single uid.
    for (int64_t uid : uids)
        if (CObject* object = m_diagram->GetObjectByUID(uid))
            objects.insert(object);
    Locate(objects);
    return true;
}

void CManagerEditor::Locate(std::set<CObject*> const& objects)
{
    // Notification stays off while objects are added one by one and comes back after the loop. The
    // existing selection is not cleared here, in contrast to SetSelection.
    Selection_EnableNotify(false, true);
    CRectangle bounds = CRectangle::None;
    for (CObject* object : objects)
    {
        if (!object)
            continue;
        if (IObjectSelect* select = object->GetAs<IObjectSelect>())
            Selection_AddObject(select);
        if (IObjectDraw* draw = object->GetAs<IObjectDraw>())
            bounds.BoundRectangle(draw->OnGetDrawRectangle());
        // Not an alternative to the test above: an object that is both drawable and simple adds
        // both rectangles to the bounds.
        if (auto* simple = dynamic_cast<CObjectSimple*>(object))
            bounds.BoundRectangle(simple->GetRectangleAbsolute());
    }
    Selection_EnableNotify(true, true);
    // Nothing to show: the viewport stays.
    if (bounds != CRectangle::None)
        MoveViewportForRectangle(bounds);
    InvokeDraw(0, CRectangle::All);
}

void CManagerEditor::SetSelection(CObject* object, bool notify)
{
    SetSelection(std::set<CObject*>{object}, notify);
}

void CManagerEditor::SetSelection(std::set<CObject*> const& objects, bool notify)
{
    Selection_EnableNotify(false, true);
    Selection_Clear();
    for (CObject* object : objects)
        if (object)
            if (IObjectSelect* select = object->GetAs<IObjectSelect>())
                Selection_AddObject(select);
    // The caller's notify takes effect here, once the new selection is complete.
    Selection_EnableNotify(true, notify);
    InvokeDraw(0, CRectangle::All);
}

// ---- timers

void CManagerEditor::SetTimer(int id, int milliseconds, Function::CAbstract* callback)
{
    auto found = m_timers.find(id);
    // With the same interval only the callback is exchanged; the back end's timer runs on without
    // a restart.
    if (found != m_timers.end() && found->second.milliseconds == milliseconds)
    {
        // The same callback passed again must survive, since it stays in the entry.
        if (found->second.callback != callback)
            delete found->second.callback;
        found->second.callback = callback;
        return;
    }
    KillTimer(id);
    // The back end sees shifted ids, and InvokeTimer takes the shift off again: with an offset of
    // 1000, timer 3 runs as 1003.
    OnSetTimer(static_cast<int>(id + m_timerIdOffset), milliseconds);
    m_timers[id] = stTimer{milliseconds, callback};
}

void CManagerEditor::KillTimer(int id)
{
    auto found = m_timers.find(id);
    if (found == m_timers.end())
        return;
    OnKillTimer(static_cast<int>(id + m_timerIdOffset));
    Function::CAbstract* callback = found->second.callback;
    // The entry goes before the callback is deleted, so the map does not hold a dead pointer even
    // while the callback's destructor runs.
    m_timers.erase(found);
    delete callback;
}

void CManagerEditor::InvokeTimer(long backEndId)
{
    auto found = m_timers.find(backEndId - m_timerIdOffset);
    // An id that is no longer in the map, such as a late event after KillTimer, is ignored, as is
    // a null callback.
    if (found != m_timers.end() && found->second.callback)
        (*found->second.callback)();
}
} // namespace Diagram
