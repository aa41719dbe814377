#pragma once

#include "Diagram/Core/Geometry.h"
#include "Diagram/Core/Interface.h"
#include "Diagram/Core/Key.h"
#include "Diagram/Core/Manager.h"
#include "Diagram/Core/ManagerEditorDraw.h"
#include "Diagram/Core/ManagerEditorHitTest.h"
#include "Diagram/Core/ManagerEditorUpdate.h"
#include "Diagram/CoreManagers/ManagerEditorContextMenu.h"
#include "Diagram/CoreManagers/ManagerEditorSelection.h"
#include "Diagram/CoreManagers/ManagerEditorToolArrow.h"
#include "Diagram/CoreManagers/ManagerEditorTools.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>

namespace Function
{
class CAbstract;
}

namespace Diagram
{
class CObject;
class CDiagram;
class CManagerDraw;
class CManagerDrawRecorder;
class CManagerEditorTool;
class CManagerEditorGrid;
class IObjectSelect;
class IObjectHover;

// Cursor kinds handed to the window system.
enum TenmCursor : int32_t
{
    CursorArrow = 0,
    CursorSizeAll = 1,
    CursorSizeHorizontal = 2,
    CursorSizeVertical = 3,
    CursorSizeTopLeft = 4,
    CursorSizeTopRight = 5,
    CursorSizeBottomLeft = 6,
    CursorSizeBottomRight = 7,
    CursorHand = 8,
    CursorCustom = 9,
};

// Batches of changes told to a derived editor.
enum TenmHackNotificationType : int32_t
{
    HackNotificationBefore = 0,
    HackNotificationAfter = 1,
    HackNotificationCancelled = 2,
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
    virtual void OnNotifyActiveObjectChanged(std::set<CObject*> const& objects) {}
    virtual void OnNotifyActiveToolChanged(CManagerEditorTool* tool) {}
    virtual void OnNotifyDiagramModifiedChanged(bool modified) {}
    virtual void OnNotifyZoomChanged(double zoom) {}
    virtual void OnNotifyViewportMoved() {}
    virtual void OnNotifyModelRefresh() {}
};

// The hub binding one diagram to its on-screen renderer, its six parts, the grid, timers and
// the viewport. Window effects go through protected hooks that do nothing by default.
class CManagerEditor : public CManager,
                       public IManagerEditorNotify,
                       public Interface<CManagerEditor>::Declaration<IManagerEditorDraw*, void, void>,
                       public Interface<CManagerEditor>::Declaration<IManagerEditorHitTest*, void, void>,
                       public Interface<CManagerEditor>::Declaration<IManagerEditorSelection*, void, void>,
                       public Interface<CManagerEditor>::Declaration<IManagerEditorContextMenu*, void, void>,
                       public Interface<CManagerEditor>::Declaration<IManagerEditorTools*, void, void>,
                       public Interface<CManagerEditor>::Declaration<IManagerEditorUpdate*, void, void>,
                       public IManagerEditorDraw,
                       public IManagerEditorHitTest,
                       public IManagerEditorSelection,
                       public IManagerEditorContextMenu,
                       public IManagerEditorTools,
                       public IManagerEditorUpdate
{
public:
    explicit CManagerEditor(bool modelReadOnly = false);
    ~CManagerEditor() override;

    // Parts.
    void SetInterface(IManagerEditorDraw* part) { SetInterfaceImpl(part); }
    void SetInterface(IManagerEditorHitTest* part) { SetInterfaceImpl(part); }
    void SetInterface(IManagerEditorSelection* part) { SetInterfaceImpl(part); }
    void SetInterface(IManagerEditorContextMenu* part) { SetInterfaceImpl(part); }
    void SetInterface(IManagerEditorTools* part) { SetInterfaceImpl(part); }
    void SetInterface(IManagerEditorUpdate* part) { SetInterfaceImpl(part); }
    template <class I>
    I* GetAs() const
    {
        return static_cast<Interface<CManagerEditor>::Declaration<I*, void, void> const&>(*this).m_interface;
    }
    void RemoveInterface_IManagerEditorDraw() { RemoveInterfaceImpl<IManagerEditorDraw>(); }
    void RemoveInterface_IManagerEditorHitTest() { RemoveInterfaceImpl<IManagerEditorHitTest>(); }
    void RemoveInterface_IManagerEditorSelection() { RemoveInterfaceImpl<IManagerEditorSelection>(); }
    void RemoveInterface_IManagerEditorContextMenu() { RemoveInterfaceImpl<IManagerEditorContextMenu>(); }
    void RemoveInterface_IManagerEditorTools() { RemoveInterfaceImpl<IManagerEditorTools>(); }
    void RemoveInterface_IManagerEditorUpdate() { RemoveInterfaceImpl<IManagerEditorUpdate>(); }

    // Diagram, renderer, grid.
    CDiagram* GetDiagram() const { return m_diagram; }
    void SetDiagram(CDiagram* diagram);
    void SetManagerDraw(CManagerDraw* draw);
    CManagerDraw* GetManagerDraw() const { return m_managerDraw; }
    void SetGrid(CManagerEditorGrid* grid);
    CManagerEditorGrid* GetGrid() const { return m_grid; }

    // Window-system services.
    virtual bool IsKeyPressed(CKey const& key);
    virtual bool HackNotification(TenmHackNotificationType type) { return false; }
    void SetCursor(TenmCursor cursor, long id);
    TenmCursor GetCursor() const { return m_cursor; }
    void SetMouseCapture();
    void ReleaseMouseCapture();
    bool IsMouseCaptured() const { return m_mouseCaptured; }
    void CopyTextToClipboard(QString const& text) { OnCopyTextToClipboard(text); }
    unsigned int ShowMessage(QString const& caption, QString const& text, unsigned int flags)
    {
        return OnShowMessage(caption, text, flags);
    }

    // Viewport, in diagram units.
    void MoveViewport(CPosition const& delta) { OnMoveViewport(delta); }
    CRectangle GetViewportRectangle() { return OnGetViewportRectangle(); }
    CPosition GetViewportPosition();
    void MoveViewportToPosition(CPosition const& p);
    void MoveViewportForRectangle(CRectangle const& r);
    void MoveAndZoomViewportForRectangle(CRectangle const& r);
    static double GetZoomChangeForFitRectangle(CRectangle const& view, CRectangle const& target);

    // Locating and selecting.
    bool Locate(int64_t uid);
    void Locate(CObject* object);
    bool Locate(std::set<int64_t> const& uids);
    void Locate(std::set<CObject*> const& objects);
    void SetSelection(CObject* object, bool notify);
    void SetSelection(std::set<CObject*> const& objects, bool notify);

    // Notifications, forwarded to the receiver.
    IManagerEditorNotify* GetNotifyReceiver() const { return m_notify; }
    void NotifyObjectChangeParent(CObject* o)
    {
        if (m_notify)
            m_notify->OnNotifyObjectChangeParent(o);
    }
    void NotifyObjectChangePosition(CObject* o)
    {
        if (m_notify)
            m_notify->OnNotifyObjectChangePosition(o);
    }
    void NotifyObjectChangeSize(CObject* o)
    {
        if (m_notify)
            m_notify->OnNotifyObjectChangeSize(o);
    }
    void NotifyToolArrowOperationBegin(CManagerEditorToolArrow::TenmOperation op)
    {
        if (m_notify)
            m_notify->OnNotifyToolArrowOperationBegin(op);
    }
    void NotifyToolArrowOperationEnd(CManagerEditorToolArrow::TenmOperation op)
    {
        if (m_notify)
            m_notify->OnNotifyToolArrowOperationEnd(op);
    }
    void NotifyToolArrowOperationStorno(CManagerEditorToolArrow::TenmOperation op)
    {
        if (m_notify)
            m_notify->OnNotifyToolArrowOperationStorno(op);
    }
    void NotifyToolArrowOperationHack(CManagerEditorToolArrow::TenmOperation op)
    {
        if (m_notify)
            m_notify->OnNotifyToolArrowOperationHack(op);
    }
    void NotifyHoverObjectChanged(CObject* o)
    {
        if (m_notify)
            m_notify->OnNotifyHoverObjectChanged(o);
    }
    void NotifyActiveObjectChanged(std::set<CObject*> const& objects)
    {
        if (m_notify)
            m_notify->OnNotifyActiveObjectChanged(objects);
    }
    void NotifyActiveToolChanged(CManagerEditorTool* tool)
    {
        if (m_notify)
            m_notify->OnNotifyActiveToolChanged(tool);
    }
    void NotifyDiagramModifiedChanged(bool modified)
    {
        if (m_notify)
            m_notify->OnNotifyDiagramModifiedChanged(modified);
    }
    void NotifyZoomChanged(double zoom)
    {
        if (m_notify)
            m_notify->OnNotifyZoomChanged(zoom);
    }
    void NotifyViewportMoved()
    {
        if (m_notify)
            m_notify->OnNotifyViewportMoved();
    }
    void NotifyModelRefresh()
    {
        if (m_notify)
            m_notify->OnNotifyModelRefresh();
    }

    // Timers: editor timer n is back-end timer n + m_timerIdOffset. The callback is owned.
    void SetTimer(int id, int milliseconds, Function::CAbstract* callback);
    void KillTimer(int id);
    void InvokeTimer(long backEndId);
    bool HasTimer(int id) const { return m_timers.count(id) != 0; }

protected:
    virtual void OnSetCursor(TenmCursor cursor, int id) {}
    virtual void OnCopyTextToClipboard(QString text) {}
    virtual void OnSetMouseCapture() {}
    virtual void OnReleaseMouseCapture() {}
    virtual unsigned int OnShowMessage(QString caption, QString text, unsigned int flags) { return 0; }
    virtual void OnMoveViewport(CPosition const& delta) {}
    virtual CRectangle OnGetViewportRectangle() { return CRectangle::None; }
    virtual void OnDeleteManagerDraw(CManagerDraw* draw);
    virtual void OnSetTimer(int backEndId, int milliseconds) {}
    virtual void OnKillTimer(int backEndId) {}

private:
    struct stTimer
    {
        int64_t milliseconds;
        Function::CAbstract* callback;
    };

    template <class I>
    void SetInterfaceImpl(I* part)
    {
        I*& slot = static_cast<Interface<CManagerEditor>::Declaration<I*, void, void>&>(*this).m_interface;
        if (slot == part)
            return;
        if (slot)
            slot->EraseObject(this);
        slot = part;
        if (part)
        {
            if (!part->GetOwner())
                part->SetOwner(this);
            part->InsertObject(this);
        }
    }
    template <class I>
    void RemoveInterfaceImpl()
    {
        if (I* part = GetAs<I>())
            part->EraseObject(this);
    }

    CManagerDraw* m_managerDraw = nullptr;
    TenmCursor m_cursor = static_cast<TenmCursor>(-1);
    long m_cursorId = -1;
    bool m_cursorSet = false;
    bool m_mouseCaptured = false;
    CManagerEditorGrid* m_grid = nullptr;
    IManagerEditorNotify* m_notify = this;
    std::map<int64_t, stTimer> m_timers;
    int64_t m_timerIdOffset = 1;
};
} // namespace Diagram
