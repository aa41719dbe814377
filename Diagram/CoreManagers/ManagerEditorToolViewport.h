#pragma once

#include "Diagram/CoreManagers/ManagerEditorTool.h"

#include <cstdint>

namespace Diagram
{
// Pans the viewport by dragging: the grabbed diagram point follows the mouse. Activated with
// parameter 1 it is a temporary tool that ends when Space or the middle button is released.
class CManagerEditorToolMoveViewport : public CManagerEditorTool
{
public:
    enum : int64_t
    {
        CursorIdle = 1411,
        CursorDragging = 1412
    };

    CManagerEditorToolMoveViewport();

    void OnInit(long parameter) override;
    unsigned int OnMouseOperation(TenmMouseOperation operation, CPosition const& position) override;

    int32_t GetActivationMode() const { return m_activationMode; }
    bool IsFinishPending() const { return m_finishPending; }
    void SetFinishPending(bool pending) { m_finishPending = pending; }

private:
    void ShowCursor(int64_t id);

    CPosition m_anchor = CPosition::None;
    int32_t m_activationMode = 0;
    bool m_finishPending = false;
};

// Zooms: a left click zooms in around the click, a right click out, and a dragged rectangle
// zooms so that it fills the viewport.
class CManagerEditorToolZoomViewport : public CManagerEditorTool
{
public:
    enum : int64_t
    {
        CursorZoom = 1450
    };

    CManagerEditorToolZoomViewport();

    unsigned int OnMouseOperation(TenmMouseOperation operation, CPosition const& position) override;

private:
    bool m_rectangleShown = false;
};
} // namespace Diagram
