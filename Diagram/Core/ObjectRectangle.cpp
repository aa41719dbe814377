/*
 * Implements a box described by a position and four extents measured from it, so the position can
 * be a corner, the centre or another point of the box. Reads go through the retrieve size, which
 * is observed like the position, and changes go through the alter size. On this rest resizing,
 * growing to hold children, the choice of connection points, drawing and hit testing. Most results
 * are in the parent's frame; the draw rectangle used for culling is absolute.
 */
#include "Diagram/Core/ObjectRectangle.h"

#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ObjectCast.h"

#include <cmath>

namespace Diagram
{
CObjectRectangle::CObjectRectangle()
{
    m_size.SetSize(0, 0, 0, 0);
    // The sides are named by angle: 0 right, 90 top, 180 left and 270 bottom.
    AddConnectionSet(180);
    AddConnectionSet(90);
    AddConnectionSet(0);
    AddConnectionSet(270);
}

CObjectRectangle::~CObjectRectangle()
{
    // The size has its own detached flag beside the position's, so its callback is removed only
    // once.
    if (IsInitialized() && !m_sizeDetached)
        m_retrieveSize->RemoveNotifyTarget(&m_sizeCallback);
}

void CObjectRectangle::SetPtrRetrieveSize(CSizeQuarto* size)
{
    if (!size)
        size = &m_size;
    bool const observing = IsInitialized() && !m_sizeDetached;
    if (observing)
        m_retrieveSize->RemoveNotifyTarget(&m_sizeCallback);
    m_retrieveSize = size;
    if (observing)
        m_retrieveSize->AddNotifyTarget(&m_sizeCallback);
}

// Extents are distances, not coordinates: x 50 with left 10 and right 30 spans 40 to 80.
CRectangle CObjectRectangle::GetRectangle() const
{
    CPosition const p = GetPositionRelative();
    CSizeQuarto const& s = *m_retrieveSize;
    return CRectangle(p.x - s.GetSizeLeft(), p.y - s.GetSizeTop(), p.x + s.GetSizeRight(), p.y + s.GetSizeBottom());
}

CRectangle CObjectRectangle::GetRectangleAbsolute() const
{
    CRectangle r = GetRectangle();
    if (CPosition const* origin = GetPtrPositionAbsoluteOrigin())
        r.Move(*origin);
    return r;
}

void CObjectRectangle::SetRectangle(CRectangle const& r)
{
    // The hub tells which point of the box the position stands for, left top if no bit is set. For
    // a box from 10 to 30, a centred hub puts x at 20 and a right hub at 30.
    long const hub = m_alterSize->GetHub();
    double x = r.left;
    if (hub & CSizeQuarto::HubCenterX)
        x += r.GetWidth() / 2;
    else if (hub & CSizeQuarto::HubRight)
        x += r.GetWidth();
    double y = r.top;
    if (hub & CSizeQuarto::HubCenterY)
        y += r.GetHeight() / 2;
    else if (hub & CSizeQuarto::HubBottom)
        y += r.GetHeight();
    SetPosition(x, y);
    // A box with no width or no height moves the object but leaves its size alone.
    if (r.GetWidth() != 0 && r.GetHeight() != 0)
        m_alterSize->SetSize(r.GetWidth(), r.GetHeight());
}

void CObjectRectangle::OnAfterInit()
{
    CObjectArea::OnAfterInit();
    m_retrieveSize->AddNotifyTarget(&m_sizeCallback);
}

void CObjectRectangle::OnDestroy()
{
    m_retrieveSize->RemoveNotifyTarget(&m_sizeCallback);
    m_sizeDetached = true;
    CObjectArea::OnDestroy();
}

// Writes back to dx and dy what the size calls return. Dragging the left side outwards is a
// negative dx but a growth, hence the two sign changes: -5 asks for 5, and a returned 3 becomes
// -3.
void CObjectRectangle::OnChangeSize(double& dx, double& dy, unsigned int sides)
{
    // Notification is off until both axes are done, so observers do not see a half-changed size.
    m_alterSize->EnableNotify(false);
    if (sides & IObjectSize::SideLeft)
        dx = -m_alterSize->ChangeSizeLeft(-dx);
    else if (sides & IObjectSize::SideRight)
        dx = m_alterSize->ChangeSizeRight(dx);
    if (sides & IObjectSize::SideTop)
        dy = -m_alterSize->ChangeSizeTop(-dy);
    else if (sides & IObjectSize::SideBottom)
        dy = m_alterSize->ChangeSizeBottom(dy);
    m_alterSize->EnableNotify(true);
}

bool CObjectRectangle::OnBoundArea(CObjectArea* child, CPosition const& shift)
{
    auto* box = ObjectCast<CObjectRectangle>(child);
    if (!box)
        return false;
    CRectangle c = box->GetRectangle();
    // Brings the child's box from its parent's frame into the one this box uses.
    c.Move(shift);
    return GrowToHold(c, child->GetBoundingMargin());
}

bool CObjectRectangle::GrowToHold(CRectangle c, double margin)
{
    CRectangle const r = GetRectangle();
    CRectangle u = r;
    u.BoundRectangle(c);
    // The margin counts only once the child sticks out; a child that just fits causes no growth.
    if (u != r)
    {
        c.Inflate(margin, margin);
        u.BoundRectangle(c);
    }
    long const hub = m_size.GetHub();
    // Growth about a centre gives each side half, so the amount is doubled. A box ending at 100
    // with a child to 110 and margin 5 needs 15 more on the right, and asks for 30 with a centred
    // hub.
    double const fx = (hub & CSizeQuarto::HubCenterX) ? 2 : 1;
    double const fy = (hub & CSizeQuarto::HubCenterY) ? 2 : 1;
    bool grew = false;
    m_alterSize->EnableNotify(false);
    if (u.left < r.left)
    {
        m_alterSize->ChangeSizeLeft((r.left - u.left) * fx);
        grew = true;
    }
    if (u.top < r.top)
    {
        m_alterSize->ChangeSizeTop((r.top - u.top) * fy);
        grew = true;
    }
    if (u.right > r.right)
    {
        m_alterSize->ChangeSizeRight((u.right - r.right) * fx);
        grew = true;
    }
    if (u.bottom > r.bottom)
    {
        m_alterSize->ChangeSizeBottom((u.bottom - r.bottom) * fy);
        grew = true;
    }
    m_alterSize->EnableNotify(true);
    return grew;
}

// Picks the side facing v, which is relative to the position. It compares the sine of v's angle
// with that of the corner in the same quadrant. With all extents 10, v (20, -5) has sine 0.24,
// below the corner's 0.71, and gives 0; v (5, -20) has 0.97 and gives 90.
uint32_t CObjectRectangle::OnGetConnectionPositionType(CPosition v)
{
    CSizeQuarto const& s = *m_retrieveSize;
    double const left = s.GetSizeLeft(), top = s.GetSizeTop(), right = s.GetSizeRight(), bottom = s.GetSizeBottom();
    // Points inside or on the edge face no side. With extents that are not negative this also
    // catches v (0, 0), which would divide by zero below.
    if (-left <= v.x && v.x <= right && -top <= v.y && v.y <= bottom)
        return kSideNone;
    double const x = v.x;
    // y grows downwards in the diagram but upwards for the angles.
    double const y = -v.y;
    double const sine = y / std::sqrt(x * x + y * y);
    if (x >= 0 && y >= 0)
        return sine <= top / std::sqrt(top * top + right * right) ? 0u : 90u;
    if (x < 0 && y > 0)
        return sine <= top / std::sqrt(top * top + left * left) ? 180u : 90u;
    // Sines are negative in the lower half, so the comparison turns round: the larger value is
    // nearer the horizontal.
    if (x <= 0 && y <= 0)
        return sine >= -bottom / std::sqrt(bottom * bottom + left * left) ? 180u : 270u;
    if (x > 0 && y < 0)
        return sine >= -bottom / std::sqrt(bottom * bottom + right * right) ? 0u : 270u;
    return kSideNone;
}

// t runs along the side from top or left at 0 to bottom or right at 1. On side 0 with height 40
// and top 20, t 0.25 gives y -10.
CPosition CObjectRectangle::OnGetConnectionPositionOffset(uint32_t side, double t)
{
    CSizeQuarto const& s = *m_retrieveSize;
    switch (side)
    {
    case 0: return CPosition(s.GetSizeRight(), t * s.GetHeight() - s.GetSizeTop());
    case 90: return CPosition(t * s.GetWidth() - s.GetSizeLeft(), -s.GetSizeTop());
    case 180: return CPosition(-s.GetSizeLeft(), t * s.GetHeight() - s.GetSizeTop());
    case 270: return CPosition(t * s.GetWidth() - s.GetSizeLeft(), s.GetSizeBottom());
    default: return CPosition(0, 0);
    }
}

// Orders connections along their side: by y on the upright sides, by x on the level ones.
double CObjectRectangle::OnGetConnectionSortValue(uint32_t side, CPosition p)
{
    if (side == 0 || side == 180)
        return p.y;
    if (side == 90 || side == 270)
        return p.x;
    return 0;
}

CPosition CObjectRectangle::OnGetPositionCenter()
{
    CSizeQuarto const& s = *m_retrieveSize;
    // Relative to the position: width 40 with left 10 puts the centre at x 10.
    return CPosition(s.GetWidth() / 2 - s.GetSizeLeft(), s.GetHeight() / 2 - s.GetSizeTop());
}

CRectangle CObjectRectangle::OnDraw(CManagerDraw* renderer)
{
    CRectangle const r = GetRectangle();
    renderer->DrawRectangle(r);
    return r;
}

CRectangle CObjectRectangle::OnGetDrawRectangle()
{
    // Absolute, because the result is compared with the visible rectangle; OnDraw returns the
    // relative box instead.
    CPosition const& a = _GetPositionAbsolute();
    CSizeQuarto const& s = *m_retrieveSize;
    return CRectangle(a.x - s.GetSizeLeft(), a.y - s.GetSizeTop(), a.x + s.GetSizeRight(), a.y + s.GetSizeBottom());
}

bool CObjectRectangle::OnHitTest(CHitTestInfo* info)
{
    CRectangle const r = GetRectangle();
    bool hit = false;
    // Only the first matching mode counts: point, then intersect, then contain. The request has to
    // be in the parent's frame, like r.
    if (info->m_flags & CHitTestInfo::TestPoint)
        hit = r.IsPositionIn(info->m_rectangle.GetLeftTop());
    else if (info->m_flags & CHitTestInfo::TestIntersect)
        hit = info->m_rectangle.IsInterSecting(r);
    else if (info->m_flags & CHitTestInfo::TestContain)
        hit = info->m_rectangle.IsContaining(r);
    if (!hit)
        return false;
    // May still be false for a box that was hit, if the request already holds one at the same or a
    // higher level.
    return info->AddObject(this);
}
} // namespace Diagram
