/*
 * Declares the capabilities an object can carry, each an interface bound to an owner, along with
 * the request and geometry helpers used in hit testing. Callers use the plain methods, such as
 * Draw or Move, and derived classes change the behaviour through the matching On... hooks. Hover
 * and selection hold state and call their hook only on a real change. A hit test passes one
 * CHitTestInfo from object to object, and that request decides which hits it keeps.
 */
#pragma once

#include "Diagram/Core/Geometry.h"
#include "Diagram/Core/Interface.h"

#include <cstdint>
#include <list>
#include <memory>
#include <set>

namespace Diagram
{
class CObject;
class CManagerDraw;
class CManagerDrawRecorder;
class CHitTestInfo;

// Drawing capability: draws through a renderer, is recorded by level, asks for redraws.
class IObjectDraw : public InterfaceConcrete<IObjectDraw, CObject>
{
public:
    // Bits that say which area to repaint: where the object is now, where it was last drawn, or
    // both.
    enum : unsigned int
    {
        InvokeCurrent = 0x01,
        InvokeLastDrawn = 0x02,
        InvokeOrderChanged = 0x04
    };

    explicit IObjectDraw(CObject* owner);
    ~IObjectDraw() override = default;

    void Draw(CManagerDraw* renderer);
    bool DrawToRecorder(CManagerDrawRecorder* recorder) { return OnDrawToRecorder(recorder); }
    void InvokeDraw(unsigned int flags);

    CRectangle const& GetDrawRectangle() const { return m_drawRectangle; }
    bool IsDrawEnabled() const { return m_drawEnabled; }
    // Takes effect at the next Draw and asks for no repaint itself. A disabled object keeps its
    // last drawn rectangle, so InvokeLastDrawn can still name the area it occupied.
    void SetDrawEnabled(bool enabled) { m_drawEnabled = enabled; }

    // Returns the area drawn, in the renderer's current frame; Draw then moves it by the
    // renderer's origin.
    virtual CRectangle OnDraw(CManagerDraw* renderer) { return CRectangle::None; }
    virtual bool OnDrawToRecorder(CManagerDrawRecorder* recorder);
    // Returns the absolute area used for culling and redraw requests, unlike the result of OnDraw.
    // None switches culling off for the object.
    virtual CRectangle OnGetDrawRectangle() { return CRectangle::None; }
    virtual bool IsDrawHighlighted() { return false; }

protected:
    CRectangle m_drawRectangle = CRectangle::None;
    bool m_drawEnabled = true;
};

// Hit-test capability.
class IObjectHitTest : public InterfaceConcrete<IObjectHitTest, CObject>
{
public:
    explicit IObjectHitTest(CObject* owner);
    ~IObjectHitTest() override = default;

    bool HitTest(CHitTestInfo* info) { return OnHitTest(info); }
    virtual bool OnHitTest(CHitTestInfo* info) = 0;
};

// A hit-test request and the hits it collected.
class CHitTestInfo
{
public:
    // CollectAll matters only with TestPoint, where it keeps every hit instead of the one with the
    // highest draw level.
    enum : uint32_t
    {
        TestPoint = 0x01,
        TestIntersect = 0x02,
        TestContain = 0x04,
        CollectAll = 0x08
    };
    using Hits = std::list<IObjectHitTest*>;

    CHitTestInfo() = default;
    CHitTestInfo(uint32_t flags, CRectangle const& rectangle) : m_flags(flags), m_rectangle(rectangle) {}

    // Returns false when the hit is refused, which happens when a point test already holds one of
    // the same or a higher draw level.
    bool AddObject(IObjectHitTest* hit);

    uint32_t m_flags = 0;
    // For a point test the left top corner is the point.
    CRectangle m_rectangle;
    Hits m_hits;
    // The latest hit accepted while m_mark was on; it is cleared when a higher hit replaces the
    // list.
    IObjectHitTest* m_marked = nullptr;
    bool m_mark = false;
};

class CHitTestHelper
{
public:
    struct tagVECTOR2D
    {
        double x;
        double y;
    };

    static bool HitTestLine(CPosition const& a, CPosition const& b, CPosition const& p, double width);
    static double _DotProduct(tagVECTOR2D* a, tagVECTOR2D* b);
    static tagVECTOR2D* _SubtractVectors(tagVECTOR2D* a, tagVECTOR2D* b, tagVECTOR2D* out);
    static double _VectorMagnitude(tagVECTOR2D* v);
    // Length of the part of v at right angles to d, or of all of v when d is zero.
    static double _GetLengthOfNormal(tagVECTOR2D* v, tagVECTOR2D* d);
};

// Hover state; a change repaints the objects holding the interface.
class IObjectHover : public InterfaceConcrete<IObjectHover, CObject>
{
public:
    explicit IObjectHover(CObject* owner);
    ~IObjectHover() override = default;

    bool IsHovered() const { return m_hovered; }
    void SetHovered(bool hovered);
    virtual void OnChangeHovered();

protected:
    bool m_hovered = false;
};

// Selection state with additional parents and linked selects.
class IObjectSelect : public InterfaceConcrete<IObjectSelect, CObject>
{
public:
    using Links = std::set<IObjectSelect*>;

    explicit IObjectSelect(CObject* owner);
    ~IObjectSelect() override;

    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected);
    void AddAdditionalParent(IObjectSelect* parent);
    void AddLinkedObjectSelect(IObjectSelect* linked);
    // Returns a shared empty set while no links exist, so reading never allocates.
    Links const& GetAdditionalParents() const { return m_links ? m_links->additionalParents : NoLinks(); }
    Links const& GetLinkedSelects() const { return m_links ? m_links->linked : NoLinks(); }
    Links const& GetReferrers() const { return m_links ? m_links->referrers : NoLinks(); }

    virtual void OnChangeSelected();

protected:
    bool m_selected = false;

private:
    // Few objects have links: the sets are made with the first.
    struct stLinks
    {
        Links additionalParents;
        Links linked;
        // The reverse direction: the objects that name this one as parent or linked. The
        // destructor needs it to find them.
        Links referrers;
    };
    static Links const& NoLinks();
    stLinks& MadeLinks();

    std::unique_ptr<stLinks> m_links;
};

// Moving by the pointer.
class IObjectMove : public InterfaceConcrete<IObjectMove, CObject>
{
public:
    explicit IObjectMove(CObject* owner);
    ~IObjectMove() override = default;

    // The rectangle is relative to the object's position and so moves with it.
    void SetMoveRectangle(CRectangle const& r) { m_moveRectangle = r; }
    CRectangle const& GetMoveRectangle() const { return m_moveRectangle; }
    unsigned int HitTestMove(CPosition const& p) { return OnHitTestMove(p); }
    void Move(double dx, double dy) { OnMove(dx, dy); }

    // A result of 0 means no hit.
    virtual unsigned int OnHitTestMove(CPosition const& p);
    virtual void OnMove(double dx, double dy);

protected:
    CRectangle m_moveRectangle = CRectangle::None;
};

// Resizing by dragging a border.
class IObjectSize : public InterfaceConcrete<IObjectSize, CObject>
{
public:
    // Separate bits, so a corner combines two sides: left and top make 0x18. None overlaps the
    // 0x02 that the move test returns.
    enum : unsigned int
    {
        SizeBorder = 0x04,
        SideLeft = 0x08,
        SideTop = 0x10,
        SideRight = 0x20,
        SideBottom = 0x40
    };

    explicit IObjectSize(CObject* owner);
    ~IObjectSize() override = default;

    void SetSizeStrength(double strength) { m_sizeStrength = strength; }
    double GetSizeStrength() const { return m_sizeStrength; }
    unsigned int HitTestSize(CPosition const& p) { return OnHitTestSize(p); }
    // dx and dy go in as the wanted change and may come back altered by the hook, so callers
    // should read them afterwards.
    void Size(double& dx, double& dy, unsigned int sides);

    virtual unsigned int OnHitTestSize(CPosition const& p);
    virtual void OnSize(double& dx, double& dy, unsigned int sides);

protected:
    // Width of the sensitive border before division by the zoom and base ratio.
    double m_sizeStrength = 3.0;
};
} // namespace Diagram
