#pragma once

#include "Diagram/Core/Geometry.h"
#include "Diagram/Core/Manager.h"

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <utility>

namespace Diagram
{
class IObjectDraw;
class CManagerDrawRecorder;

// Line style bits: the first set bit in the order 1, 2, 4, 8 decides.
enum TenmLineStyle : long
{
    LineStyleNone = 1,
    LineStyleSolid = 2,
    LineStyleDashed = 4,
    LineStyleDotted = 8,
};

enum TenmDrawType : int32_t
{
    DrawTypeScreen = 0,
    DrawTypeImage = 1,
    DrawTypeOverview = 2,
};

// Objects recorded by level, levels ascending, entries in insertion order.
template <class T, class V>
class CObjectRecorder
{
public:
    struct stEntry
    {
        T* object;
        V value;
    };
    using Levels = std::map<int64_t, std::list<stEntry>>;

    virtual ~CObjectRecorder() = default;
    // The value kept with a new entry; false when there is none.
    virtual bool GetCurrentValue(V& value) { return false; }

    void AddObject(int64_t level, T* object)
    {
        stEntry entry{object, V()};
        V value;
        if (GetCurrentValue(value))
            entry.value = value;
        m_levels[level].push_back(entry);
    }
    void Clear() { m_levels.clear(); }
    Levels const& GetLevels() const { return m_levels; }

protected:
    Levels m_levels;
};

class CManagerDraw;

// The drawable objects of a diagram, replayed into a renderer level by level.
class CManagerDrawRecorder : public CObjectRecorder<IObjectDraw, void*>
{
public:
    void Draw(CManagerDraw* renderer);
    void EnableLevel(int64_t level, bool enable)
    {
        if (enable)
            m_disabledLevels.erase(level);
        else
            m_disabledLevels.insert(level);
    }

private:
    std::set<int64_t> m_disabledLevels;
};

// The abstract renderer: public operations add the drawing origin and forward to On-hooks,
// which back ends override.
class CManagerDraw : public CManager
{
public:
    ~CManagerDraw() override = default;

    virtual void Draw(CManagerDrawRecorder* recorder) { OnDraw(recorder); }

    // Computes the visible rectangle in diagram coordinates from a device viewport.
    void SetupDraw(CRectangle const& viewport, CPosition const& scroll, double zoom, TenmDrawType type);
    CPosition const& GetOrigin() const { return m_origin; }
    CRectangle const& GetVisibleRectangle() const { return m_visible; }
    double GetZoom() const { return m_zoom; }
    TenmDrawType GetDrawType() const { return m_drawType; }
    long GetLineStyle() const { return m_lineStyle; }
    double GetLineWidth() const { return m_lineWidth; }

    bool BeginDrawObject(IObjectDraw* object) { return OnBeginDrawObject(object); }
    bool FinishDrawObject(IObjectDraw* object) { return OnFinishDrawObject(object); }
    void MoveOrigin(CPosition const& p) { MoveOrigin(p.x, p.y); }
    void MoveOrigin(double dx, double dy);
    void MoveOriginBack(CPosition const& p) { MoveOrigin(-p.x, -p.y); }

    void SetLineStyle(long style, double width)
    {
        m_lineStyle = style;
        m_lineWidth = width;
        OnSetLineStyle(style, width);
    }
    CRectangle DrawRectangle(CRectangle const& r);
    void DrawLine(CPosition const& a, CPosition const& b);
    void DrawPath(std::list<CPosition> const& points);

protected:
    virtual void OnDraw(CManagerDrawRecorder* recorder);
    virtual bool OnBeginDraw() { return true; }
    virtual bool OnFinishDraw() { return true; }
    virtual bool OnBeginDrawObject(IObjectDraw* object);
    virtual bool OnFinishDrawObject(IObjectDraw* object);
    virtual void OnMoveOrigin(double dx, double dy) {}
    virtual void OnSetLineStyle(long style, double width) {}
    virtual CRectangle OnDrawRectangle(CRectangle const& r) { return r; }
    virtual void OnDrawLine(CPosition const& a, CPosition const& b) {}
    virtual void OnDrawPath(std::list<CPosition> const& points);

    CPosition m_origin{0, 0};
    CRectangle m_visible = CRectangle::All;
    double m_zoom = 1.0;
    TenmDrawType m_drawType = DrawTypeScreen;
    long m_lineStyle = LineStyleSolid;
    double m_lineWidth = 0.0;
};
} // namespace Diagram
