/*
 * Holds the state and the overridable hooks that editor tools share. Input arrives through
 * MouseOperation and KeyOperation, and derived tools react in OnMouseOperation and OnKeyOperation,
 * reading the pressed buttons and last positions kept here. The returned result code tells the
 * caller whether the tool goes on, has finished or has used up the event. The editor pointer
 * starts out null, so it has to be set before a tool can reach the grid, the selection or drawing.
 */
#pragma once

#include "Diagram/Core/Geometry.h"
#include "Diagram/Core/Key.h"

#include <cstdint>
#include <map>
#include <set>

namespace Diagram
{
class CManagerEditor;
class CDiagram;

enum TenmMouseOperation : int32_t
{
    MouseLeftDown = 0,
    MouseLeftUp = 1,
    MouseLeftDoubleClick = 2,
    MouseRightDown = 3,
    MouseRightUp = 4,
    MouseRightDoubleClick = 5,
    MouseMiddleDown = 6,
    MouseMiddleUp = 7,
    MouseMiddleDoubleClick = 8,
    MouseMove = 9,
    MouseWheel = 10,
    MousePinchZoom = 11,
};

enum TenmKeyOperation : int32_t
{
    KeyPressed = 0,
    KeyReleased = 1,
};

// Results of a tool's mouse operation (bit 2: the press was consumed and is not tracked) and
// of its key operation (3 handled, 1 handled and finished).
enum : unsigned int
{
    ToolResultContinue = 0,
    ToolResultFinished = 1,
    ToolResultConsumed = 2,
    // The value 3 contains the bits of Finished and Consumed, so a test of the Finished bit alone
    // also matches a handled key.
    ToolResultHandled = 3,
};

// The editor's auto-scroll timer.
constexpr int kAutoScrollTimerId = 112;
constexpr int kAutoScrollTimerPeriod = 100;

// Base of every editor tool: pressed buttons and positions, mouse capture, automatic scrolling
// near the viewport edge, and the ending of temporary (finishable) tools.
class CManagerEditorTool
{
public:
    CManagerEditorTool();
    CManagerEditorTool(CManagerEditorTool const&) = delete;
    CManagerEditorTool& operator=(CManagerEditorTool const&) = delete;
    virtual ~CManagerEditorTool();

    CManagerEditor* GetEditor() const { return m_editor; }
    void SetEditor(CManagerEditor* editor) { m_editor = editor; }
    CDiagram* GetDiagram() const;

    void Init(long parameter) { OnInit(parameter); }
    void DeInit() { OnDeInit(); }
    unsigned int MouseOperation(TenmMouseOperation operation, CPosition const& position);
    unsigned int KeyOperation(TenmKeyOperation operation, CKey const& key) { return OnKeyOperation(operation, key); }
    void ReleaseActiveOperation(TenmMouseOperation pressed);
    void EnableScrollViewport(bool enable);
    bool IsScrollViewportEnabled() const { return m_scrollViewport; }
    void ScrollViewport(bool left, bool up, bool right, bool down);
    // Does nothing by default; a tool that has to follow a scroll overrides it.
    virtual void ScrollBy(CSize const& delta) {}

    bool IsFinishable() const { return m_finishable; }
    bool IsReplacingFinishable() const { return m_replaceFinishable; }
    int32_t GetCursorKind() const { return m_cursorKind; }
    int64_t GetCursorId() const { return m_cursorId; }
    // A held button is looked up by its Down value: the arrow tool asks for MouseLeftDown while it
    // handles a move or a release.
    bool IsPressed(TenmMouseOperation pressed) const { return m_pressed.count(pressed) != 0; }
    bool HasPressed() const { return !m_pressed.empty(); }
    CPosition GetLastPosition(TenmMouseOperation operation) const;
    CPosition const& GetLastPosition() const { return m_lastPosition; }

    virtual void OnInit(long parameter);
    virtual void OnDeInit();
    virtual unsigned int OnMouseOperation(TenmMouseOperation operation, CPosition const& position);
    virtual unsigned int OnKeyOperation(TenmKeyOperation operation, CKey const& key);

protected:
    double GetScale() const;

    CManagerEditor* m_editor = nullptr;
    std::map<TenmMouseOperation, CPosition> m_lastPositions;
    CPosition m_lastPosition = CPosition::None;
    std::set<TenmMouseOperation> m_pressed;
    // Set by the derived tool; the object creation tools turn it on in their constructor.
    bool m_finishable = false;
    bool m_replaceFinishable = true;
    int32_t m_cursorKind = 0;
    int64_t m_cursorId = 0;
    bool m_scrollViewport = false;
};
} // namespace Diagram
