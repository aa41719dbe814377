#pragma once

#include "Diagram/Core/Geometry.h"
#include "Diagram/Core/Manager.h"

#include <QString>

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

class QImage;
class QPixmap;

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

// A colour 0xRRGGBB in the low 24 bits; ColorNone switches a colour role off.
using CColor = uint64_t;
constexpr CColor ColorNone = 0xFFFFFFFFu;

// Colour roles.
enum TenmDrawColor : int32_t
{
    DrawColorFill = 1,
    DrawColorLine = 2,
    DrawColorText = 3,
};

// Font style bits.
enum : unsigned int
{
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleUnderline = 4,
    FontStyleStrikeOut = 8,
};

// Text layout flags; without TextWordWrap the text is one line.
enum : unsigned int
{
    TextAlignLeft = 1,
    TextAlignCenter = 2,
    TextAlignRight = 4,
    TextAlignTop = 8,
    TextAlignVCenter = 16,
    TextAlignBottom = 32,
    TextWordWrap = 64,
};

// The purpose of a pass; a value with bit 2 set draws cosmetic lines.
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
    // Replays the enabled levels in ascending order, each in recording order.
    void Draw(CManagerDraw* renderer);
    void EnableLevel(int64_t level, bool enable)
    {
        if (enable)
            m_disabledLevels.erase(level);
        else
            m_disabledLevels.insert(level);
    }
    bool IsLevelEnabled(int64_t level) const { return m_disabledLevels.count(level) == 0; }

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

    // Stores zoom and type and computes the clip rectangle in diagram coordinates.
    void SetupDraw(CRectangle const& viewport, CPosition const& scroll, double zoom, TenmDrawType type);
    CPosition const& GetOrigin() const { return m_origin; }
    CRectangle const& GetVisibleRectangle() const { return m_visible; }
    double GetZoom() const { return m_zoom; }
    TenmDrawType GetDrawType() const { return m_drawType; }
    long GetLineStyle() const { return m_lineStyle; }
    double GetLineWidth() const { return m_lineWidth; }

    bool BeginDraw() { return OnBeginDraw(); }
    void FinishDraw() { OnFinishDraw(); }
    bool BeginDrawObject(IObjectDraw* object) { return OnBeginDrawObject(object); }
    bool FinishDrawObject(IObjectDraw* object) { return OnFinishDrawObject(object); }

    void MoveOrigin(CPosition const& p) { MoveOrigin(p.x, p.y); }
    void MoveOrigin(double dx, double dy);
    void MoveOriginBack(CPosition const& p) { MoveOrigin(-p.x, -p.y); }
    void MoveOriginTo(CPosition const& p) { m_origin = CPosition(p.x, p.y); }

    void SetColor(TenmDrawColor role, CColor color) { OnSetColor(role, color); }
    void SetFont(QString const& family, double size, unsigned int style)
    {
        OnSetFont(family, size);
        OnSetFontStyle(style);
    }
    void SetFontStyle(unsigned int style) { OnSetFontStyle(style); }
    void SetLineStyle(long style, double width)
    {
        m_lineStyle = style;
        m_lineWidth = width;
        OnSetLineStyle(style, width);
    }
    double GetTextWidth(QString const& text) { return OnGetTextWidth(text); }

    void DrawTextX(QString const& text, CRectangle const& r, unsigned int flags);
    CRectangle DrawRectangle(CRectangle const& r);
    void DrawRoundedRectangle(CRectangle const& r, double radiusX, double radiusY);
    void DrawEllipse(CRectangle const& r);
    void DrawLine(CPosition const& a, CPosition const& b);
    void DrawPath(std::vector<CPosition> const& points);
    // Draws a path into a part of the picture (a band of an image) from its first to its last
    // piece that comes within a pixel or two of the visible rectangle: the other pieces paint no
    // pixel in it. A path that is not solid is drawn whole, its dashes start at its start.
    void DrawPathNearVisible(std::vector<CPosition> const& points, bool solid) { OnDrawPathNearVisible(points, solid); }
    // The first and last index of the pieces of the path that meet the rectangle widened by
    // margin on every side, as the rectangle of a piece's two ends would; false when none does.
    static bool PiecesNear(CPosition const* points, size_t count, CRectangle const& visible, double margin,
                           size_t& first, size_t& last);
    // Whether the rectangle of the piece's two ends meets near (the test of PiecesNear).
    static bool PieceMeets(CPosition const& a, CPosition const& b, CRectangle const& near);
    void DrawPolygon(std::vector<CPosition> const& points);
    // Images get the rectangle unmoved: the back end adds the origin.
    void DrawImage(QString const& name, CRectangle const& r);
    void DrawImage(QImage& image, CRectangle const& r) { OnDrawImage(image, r); }
    void DrawImage(QPixmap& pixmap, CRectangle const& r) { OnDrawImage(pixmap, r); }

protected:
    virtual void OnDraw(CManagerDrawRecorder* recorder);
    virtual bool OnBeginDraw() { return true; }
    virtual bool OnFinishDraw() { return true; }
    virtual bool OnBeginDrawObject(IObjectDraw* object);
    virtual bool OnFinishDrawObject(IObjectDraw* object);
    virtual void OnMoveOrigin(double dx, double dy) {}
    virtual void OnSetColor(TenmDrawColor role, CColor color) {}
    virtual void OnSetFont(QString const& family, double size) {}
    virtual void OnSetFontStyle(unsigned int style) {}
    virtual void OnSetLineStyle(long style, double width) {}
    virtual double OnGetTextWidth(QString const& text) { return 0.0; }
    virtual void OnDrawText(QString const& text, CRectangle const& r, unsigned int flags) {}
    virtual CRectangle OnDrawRectangle(CRectangle const& r) { return r; }
    virtual void OnDrawRoundedRectangle(CRectangle const& r, double radiusX, double radiusY) {}
    virtual void OnDrawEllipse(CRectangle const& r) {}
    virtual void OnDrawLine(CPosition const& a, CPosition const& b) {}
    virtual void OnDrawPath(std::vector<CPosition> const& points);
    // The points are not moved by the origin yet.
    virtual void OnDrawPathNearVisible(std::vector<CPosition> const& points, bool solid);
    // Every concrete renderer draws polygons itself; reaching this one is a failed check.
    virtual void OnDrawPolygon(std::vector<CPosition> const& points);
    virtual void OnDrawImage(QPixmap& pixmap, CRectangle const& r) {}
    virtual void OnDrawImage(QImage& image, CRectangle const& r) {}
    // The path's points moved by origin into cut, as a pass over the visible rectangle draws
    // them: all of them where that rectangle is all or none, else from the first to the last
    // piece that comes within margin of it (PiecesNear); false when no piece does.
    bool CutNearVisible(CPosition const* points, size_t count, CPosition const& origin, double margin,
                        std::vector<CPosition>& cut) const;

    CPosition m_origin{0, 0};
    CRectangle m_visible = CRectangle::None;
    double m_zoom = 1.0;
    TenmDrawType m_drawType = DrawTypeScreen;
    long m_lineStyle = LineStyleSolid;
    double m_lineWidth = 0.0;
};
} // namespace Diagram
