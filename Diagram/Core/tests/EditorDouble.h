#pragma once

// A small editor and renderer that record what the diagram objects ask of them.

#include "Diagram/Core/Children.h"
#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/Walk.h"

#include <algorithm>
#include <ostream>
#include <list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Diagram
{
inline void PrintTo(CRectangle const& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(CPosition const& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
} // namespace Diagram

namespace DiagramTest
{
using namespace Diagram;

class RecordingEditor : public CManagerEditor,
                        public IManagerEditorDraw,
                        public IManagerEditorUpdate,
                        public IManagerEditorSelection
{
public:
    RecordingEditor()
    {
        SetInterface(static_cast<IManagerEditorDraw*>(this));
        SetInterface(static_cast<IManagerEditorUpdate*>(this));
        SetInterface(static_cast<IManagerEditorSelection*>(this));
    }

    // Drawing part.
    void InvokeDraw(unsigned int flags, CRectangle area) override
    {
        if (!m_diagram)
            return;
        if (m_invokeEnabled)
        {
            if (flags & 0x04)
                m_recorderValid = false;
            invokes.emplace_back(flags, area);
            return;
        }
        pendingFlags |= flags;
        pendingArea.BoundRectangle(area);
    }
    void EnableInvokeDraw(bool enable) override
    {
        if (enable == m_invokeEnabled)
            return;
        m_invokeEnabled = enable;
        if (enable && (pendingFlags != 0 || pendingArea != CRectangle::None))
        {
            unsigned int const flags = pendingFlags;
            CRectangle const area = pendingArea;
            pendingFlags = 0;
            pendingArea = CRectangle::None;
            InvokeDraw(flags, area);
        }
    }
    void InvalidateDrawRecorder() override
    {
        m_recorderValid = false;
        ++invalidations;
    }
    CManagerDrawRecorder* GetDrawRecorder() override
    {
        if (!m_recorderValid)
            UpdateDrawRecorder();
        return &m_recorder;
    }
    double GetZoom() const override { return zoom; }
    double GetBaseRatio() const override { return baseRatio; }

    void UpdateDrawRecorder()
    {
        m_recorder.Clear();
        if (m_diagram)
        {
            ObjectFunction::CStatic<CObject, void, CManagerDrawRecorder*> record(&Record, &m_recorder);
            WalkBase::CFunctionHolder holder = MakeHolder(record);
            WalkBase::stWalkThroughInfo info;
            info.test = &holder;
            WalkBase::WalkThroughHierarchy(static_cast<CObject*>(m_diagram), &info, WalkBase::FlagAll);
        }
        m_recorderValid = true;
    }

    // Update part.
    int32_t GetDisableCount() const override { return m_disableCount; }
    void EnableUpdate(bool enable) override
    {
        if (m_running)
            return;
        if (!enable)
        {
            ++m_disableCount;
            return;
        }
        if (m_disableCount >= 2)
        {
            --m_disableCount;
            return;
        }
        m_disableCount = 0;
        m_running = true;
        std::list<CObject*> queue;
        queue.swap(m_queue);
        m_queued.clear();
        for (CObject* object : queue)
            object->Update();
        m_running = false;
    }
    void AddObjectForUpdate(CObject* object) override
    {
        if (!object->IsInitialized() || m_queued.count(object))
            return;
        m_queued.insert(object);
        m_queue.push_back(object);
    }
    void RemoveObjectForUdpate(CObject* object) override
    {
        if (m_queued.erase(object))
            m_queue.remove(object);
    }

    // Selection part.
    bool Selection_AddObject(IObjectSelect* select) override
    {
        if (!select)
            return false;
        select->SetSelected(true);
        selected.insert(select);
        return true;
    }
    bool Selection_RemoveObject(IObjectSelect* select) override
    {
        if (!select || !selected.erase(select))
            return false;
        select->SetSelected(false);
        return true;
    }
    void Selection_HoverObject(IObjectHover* hover) override { hovered = hover; }
    void Selection_UpdateObject(CObject* object) override { selectionUpdates.push_back(object); }

    // Notifications.
    void OnNotifyObjectChangeParent(CObject* object) override { parentChanges.push_back(object); }
    void OnNotifyObjectChangePosition(CObject* object) override { positionChanges.push_back(object); }
    void OnNotifyObjectChangeSize(CObject* object) override { sizeChanges.push_back(object); }
    void OnNotifyToolArrowOperationBegin(CManagerEditorToolArrow::TenmOperation op) override { operations.push_back(op); }
    void OnNotifyToolArrowOperationEnd(CManagerEditorToolArrow::TenmOperation op) override { operations.push_back(-op); }
    void OnNotifyDiagramModifiedChanged(bool modified) override { modifiedChanges.push_back(modified); }

    CDiagram* LinkedDiagram() const { return m_diagram; }

    void ClearRecords()
    {
        invokes.clear();
        parentChanges.clear();
        positionChanges.clear();
        sizeChanges.clear();
        operations.clear();
        modifiedChanges.clear();
        selectionUpdates.clear();
    }

    double zoom = 1.0;
    double baseRatio = 1.0;
    std::vector<std::pair<unsigned int, CRectangle>> invokes;
    unsigned int pendingFlags = 0;
    CRectangle pendingArea = CRectangle::None;
    int invalidations = 0;
    std::set<IObjectSelect*> selected;
    IObjectHover* hovered = nullptr;
    std::vector<CObject*> selectionUpdates;
    std::vector<CObject*> parentChanges;
    std::vector<CObject*> positionChanges;
    std::vector<CObject*> sizeChanges;
    std::vector<int> operations;
    std::vector<bool> modifiedChanges;

private:
    static void Record(CObject* object, CManagerDrawRecorder* recorder)
    {
        if (IObjectDraw* draw = object->GetAs<IObjectDraw>())
            draw->DrawToRecorder(recorder);
    }

    CManagerDrawRecorder m_recorder;
    bool m_recorderValid = false;
    bool m_invokeEnabled = true;
    int32_t m_disableCount = 0;
    bool m_running = false;
    std::list<CObject*> m_queue;
    std::set<CObject*> m_queued;
};

// A renderer that records the lines, paths and rectangles it is given (origin included).
class RecordingRenderer : public CManagerDraw
{
public:
    struct Line
    {
        CPosition a;
        CPosition b;
        long style;
    };

    std::vector<Line> lines;
    std::vector<std::vector<CPosition>> paths;
    std::vector<long> pathStyles;
    std::vector<CRectangle> rectangles;
    std::vector<std::pair<long, double>> styles;
    int begins = 0;
    int finishes = 0;

protected:
    bool OnBeginDraw() override { ++begins; return true; }
    bool OnFinishDraw() override { ++finishes; return true; }
    void OnSetLineStyle(long style, double width) override { styles.emplace_back(style, width); }
    CRectangle OnDrawRectangle(CRectangle const& r) override
    {
        rectangles.push_back(r);
        return r;
    }
    void OnDrawLine(CPosition const& a, CPosition const& b) override { lines.push_back({a, b, GetLineStyle()}); }
    void OnDrawPath(std::list<CPosition> const& points) override
    {
        paths.emplace_back(points.begin(), points.end());
        pathStyles.push_back(GetLineStyle());
    }
};
} // namespace DiagramTest
