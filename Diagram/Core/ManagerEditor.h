#pragma once

#include "Diagram/Core/Geometry.h"
#include "Diagram/Core/Manager.h"

#include <cstdint>

namespace Diagram
{
class CObject;
class CDiagram;
class CManagerDraw;
class CManagerDrawRecorder;
class CManagerEditorTool;
class IObjectSelect;
class IObjectHover;

// The editor side the diagram objects call. The editor implements these parts; the
// objects only use what is declared here.

class CManagerEditorToolArrow
{
public:
    enum TenmOperation : int32_t
    {
        OperationNone = 0,
        OperationMove = 1,
    };
};

// The editor's notification receiver; every notification defaults to nothing.
class IManagerEditorNotify
{
public:
    virtual ~IManagerEditorNotify() = default;
    virtual void OnNotifyObjectChangeParent(CObject* object) {}
    virtual void OnNotifyObjectChangePosition(CObject* object) {}
    virtual void OnNotifyObjectChangeSize(CObject* object) {}
    virtual void OnNotifyToolArrowOperationBegin(CManagerEditorToolArrow::TenmOperation operation) {}
    virtual void OnNotifyToolArrowOperationEnd(CManagerEditorToolArrow::TenmOperation operation) {}
    virtual void OnNotifyToolArrowOperationStorno(CManagerEditorToolArrow::TenmOperation operation) {}
    virtual void OnNotifyToolArrowOperationHack(CManagerEditorToolArrow::TenmOperation operation) {}
    virtual void OnNotifyHoverObjectChanged(CObject* object) {}
    virtual void OnNotifyActiveObjectChanged() {}
    virtual void OnNotifyActiveToolChanged(CManagerEditorTool* tool) {}
    virtual void OnNotifyDiagramModifiedChanged(bool modified) {}
    virtual void OnNotifyZoomChanged(double zoom) {}
    virtual void OnNotifyViewportMoved() {}
    virtual void OnNotifyModelRefresh() {}
};

// Drawing part: redraw requests, the draw recorder, zoom.
class IManagerEditorDraw
{
public:
    virtual ~IManagerEditorDraw() = default;
    virtual void InvokeDraw(unsigned int flags, CRectangle area) = 0;
    virtual void EnableInvokeDraw(bool enable) = 0;
    virtual void InvalidateDrawRecorder() = 0;
    virtual CManagerDrawRecorder* GetDrawRecorder() = 0;
    virtual double GetZoom() const = 0;
    virtual double GetBaseRatio() const = 0;
};

// Update part: deferred object updates.
class IManagerEditorUpdate
{
public:
    virtual ~IManagerEditorUpdate() = default;
    virtual int32_t GetDisableCount() const = 0;
    virtual void EnableUpdate(bool enable) = 0;
    virtual void AddObjectForUpdate(CObject* object) = 0;
    virtual void RemoveObjectForUdpate(CObject* object) = 0;
};

// Selection part.
class IManagerEditorSelection
{
public:
    virtual ~IManagerEditorSelection() = default;
    virtual bool Selection_AddObject(IObjectSelect* select) = 0;
    virtual bool Selection_RemoveObject(IObjectSelect* select) = 0;
    virtual void Selection_HoverObject(IObjectHover* hover) = 0;
    virtual void Selection_UpdateObject(CObject* object) = 0;
};

// The editor of a diagram: holds its parts (not owned here) and forwards notifications to
// its registered receiver.
class CManagerEditor : public CManager, public IManagerEditorNotify
{
public:
    CManagerEditor() = default;
    ~CManagerEditor() override = default;

    void SetInterface(IManagerEditorDraw* part) { m_draw = part; }
    void SetInterface(IManagerEditorUpdate* part) { m_update = part; }
    void SetInterface(IManagerEditorSelection* part) { m_selection = part; }
    template <class I>
    I* GetAs() const;

    void SetManagerDraw(CManagerDraw* renderer) { m_renderer = renderer; }
    CManagerDraw* GetManagerDraw() const { return m_renderer; }

    virtual void SetDiagram(CDiagram* diagram);

    void SetNotifyReceiver(IManagerEditorNotify* receiver) { m_notify = receiver; }
    IManagerEditorNotify* GetNotifyReceiver() const { return m_notify; }
    void NotifyObjectChangeParent(CObject* object) { if (m_notify) m_notify->OnNotifyObjectChangeParent(object); }
    void NotifyObjectChangePosition(CObject* object) { if (m_notify) m_notify->OnNotifyObjectChangePosition(object); }
    void NotifyObjectChangeSize(CObject* object) { if (m_notify) m_notify->OnNotifyObjectChangeSize(object); }
    void NotifyDiagramModifiedChanged(bool modified) { if (m_notify) m_notify->OnNotifyDiagramModifiedChanged(modified); }

private:
    IManagerEditorDraw* m_draw = nullptr;
    IManagerEditorUpdate* m_update = nullptr;
    IManagerEditorSelection* m_selection = nullptr;
    CManagerDraw* m_renderer = nullptr;
    IManagerEditorNotify* m_notify = this;
};

template <>
inline IManagerEditorDraw* CManagerEditor::GetAs<IManagerEditorDraw>() const { return m_draw; }
template <>
inline IManagerEditorUpdate* CManagerEditor::GetAs<IManagerEditorUpdate>() const { return m_update; }
template <>
inline IManagerEditorSelection* CManagerEditor::GetAs<IManagerEditorSelection>() const { return m_selection; }
} // namespace Diagram
