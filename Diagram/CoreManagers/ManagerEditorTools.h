/*
 * Holds the state shared by tool handling, key tracking and zooming. Input enters through
 * DoMouseOperation and DoKeyOperation, which filter out nested events and repeated key presses
 * before they call the virtual On methods, so a subclass can change the reaction and keep the
 * filtering. The zoom helpers work as a pair around a change of zoom.
 */
#pragma once

// Included through ManagerEditor.h, which completes the editor the part belongs to.

#include "Diagram/Core/Geometry.h"
#include "Diagram/Core/Interface.h"
#include "Diagram/Core/Key.h"
#include "Diagram/CoreManagers/ManagerEditorTool.h"

#include <list>
#include <set>

namespace Diagram
{
class CManagerEditor;
class CManagerEditorToolArrow;
class CManagerEditorToolMoveViewport;

// The editor's tools part: owns the registered tools, keeps the stack of active tools (the last
// is active), routes mouse and key input to the active tool and keeps the pressed keys.
class IManagerEditorTools : public InterfaceConcrete<IManagerEditorTools, CManagerEditor>
{
public:
    using Tools = std::list<CManagerEditorTool*>;

    IManagerEditorTools(CManagerEditor* editor, bool modelReadOnly);
    ~IManagerEditorTools() override;

    // Takes ownership of the tool; null is ignored.
    void AddTool(CManagerEditorTool* tool);
    void ClearTools();
    Tools const& GetTools() const { return m_tools; }
    Tools const& GetActiveTools() const { return m_active; }
    CManagerEditorTool* GetActiveTool() const { return m_active.empty() ? nullptr : m_active.back(); }

    void SetActiveTool(CManagerEditorTool* tool, long parameter);
    void SetNextActiveTool(CManagerEditorTool* tool, long parameter);
    // Null stands for the active tool. A tool that isn't finishable or isn't in the stack is left
    // alone.
    void FinishTool(CManagerEditorTool* tool);
    bool SetActiveTool_Prepare(CManagerEditorTool* tool, long parameter);
    void SetActiveTool_Set(CManagerEditorTool* tool, Tools::iterator place);
    void SetActiveTool_Finish(CManagerEditorTool* tool);

    bool DoMouseOperation(TenmMouseOperation operation, CPosition const& position, double value);
    virtual bool DoKeyOperation(TenmKeyOperation operation, CKey key);
    bool IsKeyPressed(CKey const& key) const { return m_pressedKeys.count(key) != 0; }

    // With false it ends the temporary tool and returns true; with true it returns false only when
    // no move tool is registered.
    bool ActivateDeactivateMoveViewportTool(bool activate);
    void BeginZoomCenter(CPosition const& position);
    void EndZoomCenter();
    void SetModelReadOnly(bool readOnly);
    void DoBeforeScrollBy(CSize const& delta);
    void DoAfterScrollBy(CSize const& delta);

    void SetAutoScroll(double margin, double step)
    {
        m_autoScrollMargin = margin;
        m_autoScrollStep = step;
    }
    double GetAutoScrollMargin() const { return m_autoScrollMargin; }
    double GetAutoScrollStep() const { return m_autoScrollStep; }
    CManagerEditorToolArrow* GetToolArrow() const;

protected:
    virtual bool OnKeyOperation(TenmKeyOperation operation, CKey key);
    virtual bool OnMouseOperation(TenmMouseOperation operation, CPosition position, double value);

private:
    CManagerEditorToolMoveViewport* FindMoveViewportTool(Tools const& tools) const;
    void EndTemporaryMoveViewportTool();
    void ToolChanged(CManagerEditorTool* tool);

    Tools m_tools;
    // Not owned: ClearTools empties this list and deletes through m_tools.
    Tools m_active;
    // Brought up to date before OnKeyOperation runs, so a tool that asks IsKeyPressed sees the new
    // state.
    std::set<CKey> m_pressedKeys;
    bool m_inMouseOperation = false;
    double m_autoScrollMargin = 20.0;
    double m_autoScrollStep = 20.0;
    // The diagram point and its screen place, noted by BeginZoomCenter. EndZoomCenter relies on
    // both, so Begin has to run before the zoom changes.
    CPosition m_zoomCenter = CPosition::None;
    CPosition m_zoomCenterScreen = CPosition::None;
};
} // namespace Diagram
