#include "Diagram/Core/SizeQuarto.h"

#include "vkCore/vkDebug/assertHook.h"

#include <algorithm>

namespace Diagram
{
CSizeQuarto::CSizeQuarto(CSizeQuarto const& other)
    : CSizeBase(), m_hub(other.m_hub), m_left(other.m_left), m_top(other.m_top), m_right(other.m_right),
      m_bottom(other.m_bottom), m_minWidth(other.m_minWidth), m_minHeight(other.m_minHeight)
{
}

CSizeQuarto& CSizeQuarto::operator=(CSizeQuarto const& other)
{
    if (this == &other)
        return *this;
    EnableNotify(false);
    m_hub = other.m_hub;
    m_left = other.m_left;
    m_top = other.m_top;
    m_right = other.m_right;
    m_bottom = other.m_bottom;
    m_minWidth = other.m_minWidth;
    m_minHeight = other.m_minHeight;
    EnableNotify(true);
    return *this;
}

void CSizeQuarto::SetHub(long hub)
{
    m_hub = hub;
    UpdateSizeByHub();
}

namespace
{
// Lays an extent along one axis on the side the hub pins it to, or half on each side when the hub
// centres the axis; an axis the hub leaves free keeps its sides.
void PinExtent(double extent, bool centered, bool nearPinned, bool farPinned, double& nearSide, double& farSide)
{
    if (centered)
    {
        nearSide = farSide = extent / 2;
    }
    else if (nearPinned)
    {
        nearSide = 0;
        farSide = extent;
    }
    else if (farPinned)
    {
        nearSide = extent;
        farSide = 0;
    }
}
} // namespace

void CSizeQuarto::UpdateSizeByHub()
{
    double const l = m_left, t = m_top, r = m_right, b = m_bottom;
    double const w = GetWidth(), h = GetHeight();
    PinExtent(w, m_hub & HubCenterX, m_hub & HubLeft, m_hub & HubRight, m_left, m_right);
    PinExtent(h, m_hub & HubCenterY, m_hub & HubTop, m_hub & HubBottom, m_top, m_bottom);
    if (ExtentsDiffer(l, t, r, b))
        OnChangeSize();
}

namespace
{
// Lays an extent along one axis around the hub: half on each side when the hub centres the axis,
// all on the near side when it pins the far one, the rest on the far side when the box is free to
// keep its near side, else all on the far side.
void SpreadExtent(double extent, bool centered, bool farPinned, bool free, double& nearSide, double& farSide)
{
    if (centered)
    {
        nearSide = farSide = extent / 2;
    }
    else if (farPinned)
    {
        nearSide = extent;
        farSide = 0;
    }
    else if (free)
    {
        farSide = extent - nearSide;
    }
    else
    {
        nearSide = 0;
        farSide = extent;
    }
}
} // namespace

void CSizeQuarto::SetWidth(double width)
{
    double const w = std::max(m_minWidth, width);
    SpreadExtent(w, m_hub & HubCenterX, m_hub & HubRight, m_hub & HubFree, m_left, m_right);
}

void CSizeQuarto::SetHeight(double height)
{
    double const h = std::max(m_minHeight, height);
    SpreadExtent(h, m_hub & HubCenterY, m_hub & HubBottom, m_hub & HubFree, m_top, m_bottom);
}

void CSizeQuarto::SetMinWidth(double minimum)
{
    m_minWidth = minimum;
    if (minimum > GetWidth())
        SetWidth(minimum);
}

void CSizeQuarto::SetMinHeight(double minimum)
{
    m_minHeight = minimum;
    if (minimum > GetHeight())
        SetHeight(minimum);
}

void CSizeQuarto::SetMinSize(double width, double height)
{
    SetMinWidth(width);
    SetMinHeight(height);
}

void CSizeQuarto::SetSize(double width, double height)
{
    EnableNotify(false);
    SetWidth(width);
    SetHeight(height);
    EnableNotify(true);
}

void CSizeQuarto::SetSize(double l, double t, double r, double b)
{
    EnableNotify(false);
    if (l + r < m_minWidth)
    {
        SpreadExtent(m_minWidth, m_hub & HubCenterX, m_hub & HubRight, m_hub & HubFree, m_left, m_right);
    }
    else
    {
        m_left = l;
        m_right = r;
    }
    if (t + b < m_minHeight)
    {
        SpreadExtent(m_minHeight, m_hub & HubCenterY, m_hub & HubBottom, m_hub & HubFree, m_top, m_bottom);
    }
    else
    {
        m_top = t;
        m_bottom = b;
    }
    EnableNotify(true);
}

namespace
{
void SetNotifying(CSizeQuarto& q, double& field, double value)
{
    if (field == value)
        return;
    field = value;
    q.OnChangeSize();
}
} // namespace

void CSizeQuarto::SetSizeLeft(double value)
{
    SetNotifying(*this, m_left, std::max(value, m_minWidth - m_right));
}
void CSizeQuarto::SetSizeTop(double value)
{
    SetNotifying(*this, m_top, std::max(value, m_minHeight - m_bottom));
}
void CSizeQuarto::SetSizeRight(double value)
{
    SetNotifying(*this, m_right, std::max(value, m_minWidth - m_left));
}
void CSizeQuarto::SetSizeBottom(double value)
{
    SetNotifying(*this, m_bottom, std::max(value, m_minHeight - m_top));
}

namespace
{
// Moves one side by `d`, no further than the axis's minimum allows: both extents by half when the
// hub centres the axis, the opposite one when the hub pins this side, else the side's own.
// Returns what was not applied.
double ChangeSide(double d, double minimum, double size, bool centered, bool pinned, double& own, double& opposite)
{
    double const c = std::max(d, minimum - size);
    if (centered)
    {
        own += c / 2;
        opposite += c / 2;
    }
    else if (pinned)
    {
        opposite += c;
    }
    else
    {
        own += c;
    }
    return d - c;
}
} // namespace

double CSizeQuarto::ChangeSizeLeft(double d)
{
    return ChangeSide(d, m_minWidth, GetWidth(), m_hub & HubCenterX, m_hub & HubLeft, m_left, m_right);
}

double CSizeQuarto::ChangeSizeRight(double d)
{
    return ChangeSide(d, m_minWidth, GetWidth(), m_hub & HubCenterX, m_hub & HubRight, m_right, m_left);
}

double CSizeQuarto::ChangeSizeTop(double d)
{
    return ChangeSide(d, m_minHeight, GetHeight(), m_hub & HubCenterY, m_hub & HubTop, m_top, m_bottom);
}

double CSizeQuarto::ChangeSizeBottom(double d)
{
    return ChangeSide(d, m_minHeight, GetHeight(), m_hub & HubCenterY, m_hub & HubBottom, m_bottom, m_top);
}

void CSizeQuarto::EnableNotify(bool enable)
{
    if (!enable)
    {
        if (m_suspended == 0)
        {
            m_saved[0] = m_left;
            m_saved[1] = m_top;
            m_saved[2] = m_right;
            m_saved[3] = m_bottom;
        }
        ++m_suspended;
        return;
    }
    if (!VK_CHECK(m_suspended > 0, "EnableNotify"))
        return;
    if (m_suspended >= 2)
    {
        --m_suspended;
        return;
    }
    m_suspended = 0;
    if (ExtentsDiffer(m_saved[0], m_saved[1], m_saved[2], m_saved[3]))
        OnChangeSize();
}
} // namespace Diagram
