#pragma once

// Included through ManagerEditor.h, which completes the editor the part belongs to.

#include "Diagram/Core/Geometry.h"
#include "Diagram/Core/Interface.h"
#include "Diagram/Core/ManagerDraw.h"

#include <QString>

#include <cstdint>

namespace Diagram
{
class CManagerEditor;

// The editor's drawing part: the draw recorder, the zoom, merged redraw requests, the focus
// rectangle and text measuring. The concrete editor supplies the device through the On-hooks.
class IManagerEditorDraw : public InterfaceConcrete<IManagerEditorDraw, CManagerEditor>
{
public:
    enum : unsigned int
    {
        InvokeFlagOrderChanged = 0x04
    };

    explicit IManagerEditorDraw(CManagerEditor* editor);
    ~IManagerEditorDraw() override;

    void SetZoom(double zoom);
    double ZoomChange(double factor);
    double ZoomIn();
    double ZoomOut();
    double GetZoom() const { return m_zoom; }
    void SetZoomStep(double step) { m_zoomStep = step; }
    double GetZoomStep() const { return m_zoomStep; }
    void SetZoomMinMax(double minimum, double maximum)
    {
        m_zoomMin = minimum;
        m_zoomMax = maximum;
    }
    double GetZoomMin() const { return m_zoomMin; }
    double GetZoomMax() const { return m_zoomMax; }
    void SetBaseRatio(double ratio);
    double GetBaseRatio() const { return m_baseRatio; }

    // A redraw request; flag 4 marks the recorder out of date.
    void InvokeDraw(unsigned int flags, CRectangle area);
    void EnableInvokeDraw(bool enable);
    bool IsInvokeDrawEnabled() const { return m_invokeDrawEnabled; }

    void InvalidateDrawRecorder() { m_recorderValid = false; }
    bool IsDrawRecorderValid() const { return m_recorderValid; }
    void UpdateDrawRecorder();
    CManagerDrawRecorder* GetDrawRecorder();
    void EnableDrawRecorderLevel(int64_t level, bool enable) { m_recorder.EnableLevel(level, enable); }

    void DrawFocusRectangle(CRectangle const& rectangle);
    void ResetOldFocusRectangle() { m_oldFocusRectangle = CRectangle::None; }
    CRectangle const& GetOldFocusRectangle() const { return m_oldFocusRectangle; }

    CSize GetTextSize(QString const& text, QString const& fontFamily, double fontSize, unsigned int fontStyle)
    {
        return OnGetTextSize(text, fontFamily, fontSize, fontStyle);
    }

    virtual void OnInvokeDraw(unsigned int flags, CRectangle rectangle) {}
    virtual bool OnDrawFocusRectangle(CRectangle rectangle) { return false; }
    virtual CSize OnGetTextSize(QString text, QString fontFamily, double fontSize, unsigned int fontStyle)
    {
        return CSize(0, 0);
    }

private:
    bool HasDiagram() const;
    void RequestFullRedraw();

    CManagerDrawRecorder m_recorder;
    bool m_recorderValid = false;
    double m_zoom = 1.0;
    double m_baseRatio = 1.0;
    double m_zoomStep = 0.1;
    double m_zoomMin = 0.1;
    double m_zoomMax = 2.0;
    CRectangle m_oldFocusRectangle = CRectangle::None;
    bool m_invokeDrawEnabled = true;
    CRectangle m_pendingRectangle = CRectangle::None;
    unsigned int m_pendingFlags = 0;
};
} // namespace Diagram
