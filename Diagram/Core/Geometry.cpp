/*
 * Implements points, sizes and rectangles. Changes to a point or size end in OnChangePosition or
 * OnChangeSize, called once after all coordinates are stored, and the setters skip the call when
 * nothing changes. Rectangles send no notice; they keep left <= right and top <= bottom through
 * Normalise. The special values None (nothing there) and All (everything) are tested before
 * arithmetic on rectangles, because shifting their sides would turn them into ordinary ones.
 */
#include "Diagram/Core/Geometry.h"

#include <algorithm>

namespace Diagram
{
const CPosition CPosition::None(kValueNone, kValueNone);
const CPosition CPosition::Zero(0, 0);
const CSize CSize::None(kValueNone, kValueNone);
const CSize CSize::Zero(0, 0);
const CRectangle CRectangle::None(kValueNone, kValueNone, kValueNone, kValueNone);
const CRectangle CRectangle::All(kValueAll, kValueAll, kValueAll, kValueAll);
const CRectangle CRectangle::Zero(0, 0, 0, 0);

// ---- CPosition

CPosition& CPosition::operator=(CPosition const& other)
{
    // Goes through SetPosition so that an assignment also reports a change, and reports none when
    // the points are equal.
    SetPosition(other.x, other.y);
    return *this;
}

void CPosition::SetPosition(double const& px, double const& py)
{
    if (x == px && y == py)
        return;
    x = px;
    y = py;
    // Called after both coordinates are set, so a listener never sees a half-moved point.
    OnChangePosition();
}

void CPosition::SetPositionX(double const& px)
{
    if (x == px)
        return;
    x = px;
    OnChangePosition();
}

void CPosition::SetPositionY(double const& py)
{
    if (y == py)
        return;
    y = py;
    OnChangePosition();
}

void CPosition::MovePosition(double const& dx, double const& dy)
{
    if (dx == 0 && dy == 0)
        return;
    x += dx;
    y += dy;
    OnChangePosition();
}

void CPosition::MovePositionX(double const& dx)
{
    if (dx == 0)
        return;
    x += dx;
    OnChangePosition();
}

void CPosition::MovePositionY(double const& dy)
{
    if (dy == 0)
        return;
    y += dy;
    OnChangePosition();
}

CPosition& CPosition::MakeNegative()
{
    x = -x;
    y = -y;
    // Reported without a test for change, even for the point (0, 0).
    OnChangePosition();
    return *this;
}

CPosition CPosition::operator+(CPosition const& o) const
{
    // None counts as nothing to add: None + (3, 4) gives (3, 4), and two None points give None.
    if (o.IsNone())
        return CPosition(x, y);
    if (IsNone())
        return CPosition(o.x, o.y);
    return CPosition(x + o.x, y + o.y);
}

CPosition CPosition::operator-(CPosition const& o) const
{
    if (o.IsNone())
        return CPosition(x, y);
    if (IsNone())
        return CPosition(o.x, o.y);
    return CPosition(x - o.x, y - o.y);
}

CPosition CPosition::operator+(CSize const& s) const
{
    return CPosition(x + s.width, y + s.height);
}
CPosition CPosition::operator-(CSize const& s) const
{
    return CPosition(x - s.width, y - s.height);
}
CPosition& CPosition::operator+=(CSize const& s)
{
    // The sum is formed first and set in one step, so a move in both directions gives one notice.
    SetPosition(*this + s);
    return *this;
}
CPosition& CPosition::operator-=(CSize const& s)
{
    SetPosition(*this - s);
    return *this;
}

// ---- CSize

void CSize::SetSize(double w, double h)
{
    if (width == w && height == h)
        return;
    width = w;
    height = h;
    OnChangeSize();
}

void CSize::SetSizeX(double w)
{
    if (width == w)
        return;
    width = w;
    OnChangeSize();
}

void CSize::SetSizeY(double h)
{
    if (height == h)
        return;
    height = h;
    OnChangeSize();
}

void CSize::ChangeSizeX(double dw)
{
    if (dw == 0)
        return;
    width += dw;
    OnChangeSize();
}

void CSize::ChangeSizeY(double dh)
{
    if (dh == 0)
        return;
    height += dh;
    OnChangeSize();
}

void CSize::ChangeSize(double dw, double dh)
{
    if (dw == 0 && dh == 0)
        return;
    width += dw;
    height += dh;
    OnChangeSize();
}

// Grows this size to cover the other, each direction by itself, and never shrinks it: 10 x 5 with
// 4 x 8 becomes 10 x 8. The argument is only read.
void CSize::BoundSize(CSize& other)
{
    bool grew = false;
    if (other.width > width)
    {
        width = other.width;
        grew = true;
    }
    if (other.height > height)
    {
        height = other.height;
        grew = true;
    }
    if (grew)
        OnChangeSize();
}

bool CSize::IsFitByWidth(CSize const& first, CSize const& second)
{
    // True when second is wider in proportion than first: for 100 x 100 and 200 x 50 it compares 4
    // > 1. Both heights must be non-zero.
    return second.width / second.height > first.width / first.height;
}

// Gives the largest size with the proportions of shape that fits into bounds, scaling up as well
// as down. The heights of both and the width of shape must be non-zero.
CSize CSize::FitSizeBySize(CSize const& bounds, CSize const& shape, bool* byWidth)
{
    double const ratio = shape.width / shape.height;
    if (ratio > bounds.width / bounds.height)
    {
        if (byWidth)
            *byWidth = true;
        // For bounds 100 x 50 and shape 40 x 10 the ratios are 2 and 4, so the width is used up
        // and the result is 100 x 25.
        return CSize(bounds.width, bounds.width / ratio);
    }
    if (byWidth)
        *byWidth = false;
    // For the same bounds and shape 10 x 10 the height decides and the result is 50 x 50. Equal
    // ratios also end here, with byWidth false.
    return CSize(bounds.height * ratio, bounds.height);
}

// ---- CRectangle

void CRectangle::Normalise()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

void CRectangle::SetRectangle(double l, double t, double r, double b)
{
    left = l;
    top = t;
    right = r;
    bottom = b;
    Normalise();
}

void CRectangle::SetRectangle(CPosition const& a, CPosition const& b, double margin)
{
    // The corners are put in order before the margin is applied, so that it goes outwards. For x
    // values 10 and 0 with margin 2 this gives -2 to 12; unsorted, it would give 2 to 8.
    SetRectangle(a.x, a.y, b.x, b.y);
    left -= margin;
    top -= margin;
    right += margin;
    bottom += margin;
    // Needed for a negative margin larger than half the side, which makes the edges cross.
    Normalise();
}

void CRectangle::SetRectangle(CPosition const& p, CSize const& s)
{
    // A negative size is allowed: x 10 with width -4 gives 6 to 10.
    SetRectangle(p.x, p.y, p.x + s.width, p.y + s.height);
}

void CRectangle::Move(double dx, double dy)
{
    if (IsAll() || IsNone())
        return;
    // Opposite sides shift by the same amount, so their order holds without Normalise.
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

void CRectangle::Move(CPosition const& p)
{
    if (p.IsNone())
        return;
    Move(p.x, p.y);
}

void CRectangle::Deflate(double l, double t, double r, double b)
{
    if (IsAll() || IsNone())
        return;
    left += l;
    top += t;
    right -= r;
    bottom -= b;
    // Taking off more than there is swaps the sides: 0 to 10 less 6 on each side gives 6 to 4,
    // stored as 4 to 6.
    Normalise();
}

void CRectangle::Inflate(double l, double t, double r, double b)
{
    if (IsAll() || IsNone())
        return;
    left -= l;
    top -= t;
    right += r;
    bottom += b;
    Normalise();
}

void CRectangle::BoundPosition(CPosition const& p)
{
    if (IsAll() || p.IsNone())
        return;
    // None is the start value for collecting points. From None, the points (2, 3) and (5, 1) lead
    // to left 2, top 1, right 5, bottom 3.
    if (IsNone())
    {
        *this = CRectangle(p);
        return;
    }
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
}

void CRectangle::BoundRectangle(CRectangle const& r)
{
    if (IsAll())
        return;
    // All and None have to be handled before the minimum and maximum below, or their marker values
    // would mix with real coordinates. All wins over anything; None adds nothing.
    if (r.IsAll())
    {
        *this = All;
        return;
    }
    if (r.IsNone())
        return;
    if (IsNone())
    {
        *this = r;
        return;
    }
    left = std::min(left, r.left);
    top = std::min(top, r.top);
    right = std::max(right, r.right);
    bottom = std::max(bottom, r.bottom);
}

bool CRectangle::IsInterSecting(CRectangle const& o) const
{
    if (o.IsAll())
        return true;
    // Two rectangles are apart when a gap separates them in either direction. Touching edges count
    // as meeting: 0 to 10 and 10 to 20 intersect. The test relies on ordered sides.
    return !(top > o.bottom || o.top > bottom || left > o.right || o.left > right);
}
} // namespace Diagram
