/*
 * Holds the plain geometry that drawing and the viewport share: points and sizes that can notify
 * others of a change, and rectangles that are bare coordinates. Compound operators on points and
 * sizes work out the new value first and store it through SetPosition or SetSize, while the binary
 * ones return a new object. Rectangles are sorted when built from four edges, but their fields
 * stay open to direct writes, so later code can put the edges out of order. Missing and unlimited
 * values are marked by huge coordinates rather than by a flag, and the equality operators compare
 * doubles exactly, without a tolerance.
 */
#pragma once

#include "Diagram/Core/Notifier.h"

#include <limits>

namespace Diagram
{
class CSize;

// Marker coordinates: half the largest double for "no value", the largest double for "everything".
constexpr double kValueNone = std::numeric_limits<double>::max() / 2;
constexpr double kValueAll = std::numeric_limits<double>::max();

// An observable point; y grows downwards.
class CPosition : public INotifier
{
public:
    double x;
    double y;

    // A default point is the None marker, not the origin, whereas a default CSize is 0 by 0.
    CPosition() : x(kValueNone), y(kValueNone) {}
    CPosition(double px, double py) : x(px), y(py) {}
    // The notifier base is built afresh, so the copy takes the coordinates but not the targets
    // registered with the other point.
    CPosition(CPosition const& other) : INotifier(), x(other.x), y(other.y) {}
    ~CPosition() = default;

    static const CPosition None;
    static const CPosition Zero;

    CPosition& operator=(CPosition const& other);

    void SetPosition(CPosition const& p) { SetPosition(p.x, p.y); }
    void SetPosition(double const& px, double const& py);
    void SetPositionX(double const& px);
    void SetPositionY(double const& py);
    void MovePosition(double const& dx, double const& dy);
    void MovePositionX(double const& dx);
    void MovePositionY(double const& dy);
    CPosition& MakeNegative();
    void OnChangePosition() { Notify(); }

    // Both coordinates must carry the marker: (kValueNone, 5) counts as a real point.
    bool IsNone() const { return x == kValueNone && y == kValueNone; }

    bool operator==(CPosition const& o) const { return x == o.x && y == o.y; }
    bool operator!=(CPosition const& o) const { return !(*this == o); }

    CPosition operator+(CPosition const& o) const;
    CPosition operator-(CPosition const& o) const;
    CPosition operator+(CSize const& s) const;
    CPosition operator-(CSize const& s) const;
    CPosition operator*(double f) const { return CPosition(x * f, y * f); }
    CPosition operator/(double f) const { return CPosition(x / f, y / f); }

    CPosition& operator+=(CPosition const& o)
    {
        SetPosition(*this + o);
        return *this;
    }
    CPosition& operator-=(CPosition const& o)
    {
        SetPosition(*this - o);
        return *this;
    }
    CPosition& operator+=(CSize const& s);
    CPosition& operator-=(CSize const& s);
    CPosition& operator*=(double f)
    {
        SetPosition(*this * f);
        return *this;
    }
    CPosition& operator/=(double f)
    {
        SetPosition(*this / f);
        return *this;
    }
};

// The protected destructor keeps outside code from deleting a size through a pointer to this base;
// sizes are destroyed as CSize.
class CSizeBase : public INotifier
{
public:
    void OnChangeSize() { Notify(); }

protected:
    ~CSizeBase() = default;
};

// An observable width and height.
class CSize : public CSizeBase
{
public:
    double width = 0;
    double height = 0;

    CSize() = default;
    CSize(double w, double h) : width(w), height(h) {}
    CSize(CSize const& other) : CSizeBase(), width(other.width), height(other.height) {}
    ~CSize() = default;
    // Keeps this size's targets and notifies them when a value changes.
    CSize& operator=(CSize const& other)
    {
        SetSize(other.width, other.height);
        return *this;
    }

    static const CSize None;
    static const CSize Zero;

    double GetSizeX() const { return width; }
    double GetSizeY() const { return height; }
    void SetSize(double w, double h);
    void SetSize(CSize const& s) { SetSize(s.width, s.height); }
    void SetSizeX(double w);
    void SetSizeY(double h);
    void ChangeSizeX(double dw);
    void ChangeSizeY(double dh);
    void ChangeSize(double dw, double dh);
    void BoundSize(CSize& other);

    bool operator==(CSize const& o) const { return width == o.width && height == o.height; }
    bool operator!=(CSize const& o) const { return !(*this == o); }
    CSize operator*(double f) const { return CSize(width * f, height * f); }
    CSize operator/(double f) const { return CSize(width / f, height / f); }
    // Both products are worked out before SetSize runs, so width and height change in one call and
    // not in two steps.
    CSize& operator*=(double f)
    {
        SetSize(width * f, height * f);
        return *this;
    }
    CSize& operator/=(double f)
    {
        SetSize(width / f, height / f);
        return *this;
    }

    static bool IsFitByWidth(CSize const& first, CSize const& second);
    static CSize FitSizeBySize(CSize const& bounds, CSize const& shape, bool* byWidth);
};

// An axis-parallel rectangle, kept normalised by its constructors and whole setters.
class CRectangle
{
public:
    // The expected order is left <= right and top <= bottom. SetLeft and the other edge setters
    // write one field without sorting, so GetWidth or GetHeight can be negative after them.
    double left;
    double top;
    double right;
    double bottom;

    constexpr CRectangle() : left(kValueNone), top(kValueNone), right(kValueNone), bottom(kValueNone) {}
    // Takes any two opposite corners: (10, 0, 4, 5) gives left 4, top 0, right 10, bottom 5.
    constexpr CRectangle(double l, double t, double r, double b)
        : left(l < r ? l : r), top(t < b ? t : b), right(l < r ? r : l), bottom(t < b ? b : t)
    {
    }
    // A rectangle without width or height. Since edges count as inside, IsPositionIn still accepts
    // p itself.
    explicit CRectangle(CPosition const& p) : CRectangle(p.x, p.y, p.x, p.y) {}
    CRectangle(CPosition const& a, CPosition const& b, double margin) { SetRectangle(a, b, margin); }
    CRectangle(CPosition const& p, CSize const& s) { SetRectangle(p, s); }
    // Copies r first and then shrinks the copy, with dx used for left and right and dy for top and
    // bottom; r stays as it is.
    CRectangle(CRectangle const& r, double dx, double dy) : CRectangle(r) { Deflate(dx, dy); }

    static const CRectangle None;
    static const CRectangle All;
    static const CRectangle Zero;

    void SetRectangle(double l, double t, double r, double b);
    void SetRectangle(CPosition const& a, CPosition const& b, double margin);
    void SetRectangle(CPosition const& p, CSize const& s);

    double GetLeft() const { return left; }
    double GetTop() const { return top; }
    double GetRight() const { return right; }
    double GetBottom() const { return bottom; }
    void SetLeft(double v) { left = v; }
    void SetTop(double v) { top = v; }
    void SetRight(double v) { right = v; }
    void SetBottom(double v) { bottom = v; }
    // Also 0 for a default-built rectangle, whose edges are all kValueNone, so a width of 0 does
    // not tell a missing rectangle from a thin one.
    double GetWidth() const { return right - left; }
    double GetHeight() const { return bottom - top; }
    CSize GetSize() const { return CSize(GetWidth(), GetHeight()); }
    CPosition GetLeftTop() const { return CPosition(left, top); }
    CPosition GetRightBottom() const { return CPosition(right, bottom); }
    // Half the extent is added to the near edge: 10 to 30 gives 10 + 20 * 0.5 = 20. A
    // default-built rectangle has extent 0, so its middle is a None position again.
    CPosition GetMiddle() const { return CPosition(left + (right - left) * 0.5, top + (bottom - top) * 0.5); }
    // The left edge stays and the right one moves; a negative w puts right before left, since
    // nothing is sorted here.
    void SetWidth(double w) { right = left + w; }
    void SetHeight(double h) { bottom = top + h; }

    bool IsNone() const { return *this == None; }
    bool IsAll() const { return *this == All; }

    void Move(double dx, double dy);
    void Move(CPosition const& p);
    void Deflate(double l, double t, double r, double b);
    void Deflate(double dx, double dy) { Deflate(dx, dy, dx, dy); }
    void Inflate(double l, double t, double r, double b);
    void Inflate(double dx, double dy) { Inflate(dx, dy, dx, dy); }
    void BoundPosition(CPosition const& p);
    void BoundRectangle(CRectangle const& r);

    // All four edges are inside: with left 0 and right 10, both x = 0 and x = 10 are accepted.
    bool IsPositionIn(CPosition const& p) const { return left <= p.x && p.x <= right && top <= p.y && p.y <= bottom; }
    bool IsInterSecting(CRectangle const& o) const;
    // Shared edges are allowed, so a rectangle contains itself.
    bool IsContaining(CRectangle const& o) const
    {
        return o.left >= left && o.top >= top && right >= o.right && bottom >= o.bottom;
    }

    constexpr bool operator==(CRectangle const& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(CRectangle const& o) const { return !(*this == o); }

private:
    void Normalise();
};
} // namespace Diagram
