/*
 * Replays recorded objects into a renderer and keeps the state that places their shapes: drawing
 * origin, zoom and visible rectangle. SetupDraw prepares the zoom and the rectangle before a pass;
 * OnDraw then brackets the replay with the back end's begin and finish hooks. Around each object
 * the base hooks shift the origin and shift it back, and the shape calls add that origin before
 * they reach an On-hook. Long solid paths can be cut down to the stretch near the visible
 * rectangle.
 */
#include "Diagram/Core/ManagerDraw.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ObjectCast.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/ObjectPosition.h"

#include "vkCore/vkDebug/assertHook.h"

#include <algorithm>

namespace Diagram
{
void CManagerDrawRecorder::Draw(CManagerDraw* renderer)
{
    for (auto const& level : m_levels)
    {
        if (m_disabledLevels.count(level.first))
            continue;
        for (stEntry const& entry : level.second)
        {
            // Begin and finish must stay paired around each object, since the base hooks move the
            // origin in the one and back in the other. The returned bool is not consulted.
            renderer->BeginDrawObject(entry.object);
            entry.object->Draw(renderer);
            renderer->FinishDrawObject(entry.object);
        }
    }
}

// zoom is a divisor and must not be 0. With a viewport from 0 to 800 across, scroll x 100 and zoom
// 2, the edges go from 100 and 900 to 50 and 450, and to 48 and 452 after the widening, if the
// diagram's size adds no shift.
void CManagerDraw::SetupDraw(CRectangle const& viewport, CPosition const& scroll, double zoom, TenmDrawType type)
{
    m_zoom = zoom;
    m_drawType = type;
    m_visible = viewport;
    m_visible.Move(scroll);
    // The markers must skip the division: kValueNone / 2 is no longer kValueNone, and the later
    // tests for All and None would fail.
    if (m_visible != CRectangle::All && m_visible != CRectangle::None)
        m_visible =
            CRectangle(m_visible.left / zoom, m_visible.top / zoom, m_visible.right / zoom, m_visible.bottom / zoom);
    if (m_diagram)
    {
        // Taken off after the division because these offsets are in diagram units, which the zoom
        // must not scale.
        CSizeQuarto const* size = m_diagram->GetPtrRetrieveSize();
        if (size)
            m_visible.Move(-size->GetSizeLeft(), -size->GetSizeTop());
    }
    m_visible.Inflate(2, 2);
}

// Moves add up, so a move is undone by the same offset negated. The hook runs after m_origin holds
// the new value.
void CManagerDraw::MoveOrigin(double dx, double dy)
{
    m_origin.x += dx;
    m_origin.y += dy;
    OnMoveOrigin(dx, dy);
}

namespace
{
CRectangle Moved(CRectangle const& r, CPosition const& origin)
{
    CRectangle moved = r;
    moved.Move(origin.x, origin.y);
    return moved;
}

std::vector<CPosition> Moved(std::vector<CPosition> const& points, CPosition const& origin)
{
    std::vector<CPosition> moved;
    moved.reserve(points.size());
    for (CPosition const& p : points)
        moved.emplace_back(p.x + origin.x, p.y + origin.y);
    return moved;
}
} // namespace

void CManagerDraw::DrawTextX(QString const& text, CRectangle const& r, unsigned int flags)
{
    OnDrawText(text, Moved(r, m_origin), flags);
}

CRectangle CManagerDraw::DrawRectangle(CRectangle const& r)
{
    return OnDrawRectangle(Moved(r, m_origin));
}

void CManagerDraw::DrawRoundedRectangle(CRectangle const& r, double radiusX, double radiusY)
{
    OnDrawRoundedRectangle(Moved(r, m_origin), radiusX, radiusY);
}

void CManagerDraw::DrawEllipse(CRectangle const& r)
{
    OnDrawEllipse(Moved(r, m_origin));
}

void CManagerDraw::DrawLine(CPosition const& a, CPosition const& b)
{
    OnDrawLine(CPosition(a.x + m_origin.x, a.y + m_origin.y), CPosition(b.x + m_origin.x, b.y + m_origin.y));
}

void CManagerDraw::DrawPath(std::vector<CPosition> const& points)
{
    OnDrawPath(Moved(points, m_origin));
}

void CManagerDraw::DrawPolygon(std::vector<CPosition> const& points)
{
    OnDrawPolygon(Moved(points, m_origin));
}

// Compares bounding boxes only, and touching counts. A diagonal from (0, 0) to (10, 10) meets a
// rectangle of x 8 to 9 and y 0 to 1 although the line itself passes it by; such a piece is kept
// needlessly but none is lost.
bool CManagerDraw::PieceMeets(CPosition const& a, CPosition const& b, CRectangle const& near)
{
    double l = a.x, r = b.x, t = a.y, d = b.y;
    if (l > r)
        std::swap(l, r);
    if (t > d)
        std::swap(t, d);
    return !(t > near.bottom || near.top > d || l > near.right || near.left > r);
}

bool CManagerDraw::PiecesNear(CPosition const* points, size_t count, CRectangle const& visible, double margin,
                              size_t& first, size_t& last)
{
    CRectangle near = visible;
    near.Inflate(margin, margin);
    // With at least one point, these start values keep first above last until a piece meets, which
    // is how no hit is reported.
    first = count;
    last = 0;
    for (size_t k = 1; k < count; ++k)
        if (PieceMeets(points[k - 1], points[k], near))
        {
            // A piece is named by its end index k and starts at k - 1. If the pieces ending at 2
            // and 4 meet, the range is 1 to 4, and the piece between them is kept even if it lies
            // outside.
            first = std::min(first, k - 1);
            last = k;
        }
    return first <= last;
}

void CManagerDraw::OnDrawPathNearVisible(std::vector<CPosition> const& points, bool solid)
{
    // Fewer than three points make at most one piece, so there is nothing to cut off, and the
    // margin needs a positive zoom to divide by.
    if (!solid || points.size() < 3 || !(GetZoom() > 0))
    {
        DrawPath(points);
        return;
    }
    std::vector<CPosition> cut;
    // The margin is in diagram units: line width 2 at zoom 2 gives (2 + 2) / 2 = 2. The cut points
    // already include the origin, so they go to OnDrawPath; DrawPath would add it twice.
    if (CutNearVisible(points.data(), points.size(), m_origin, (2 + GetLineWidth()) / GetZoom(), cut))
        OnDrawPath(cut);
}

bool CManagerDraw::CutNearVisible(CPosition const* points, size_t count, CPosition const& origin, double margin,
                                  std::vector<CPosition>& cut) const
{
    if (count == 0)
        return false;
    // The full range stands when the visible rectangle is All or None, as PiecesNear is then not
    // asked.
    size_t first = 0, last = count - 1;
    if (!m_visible.IsAll() && m_visible != CRectangle::None &&
        !PiecesNear(points, count, m_visible, margin, first, last))
        return false;
    cut.clear();
    cut.reserve(last - first + 1);
    for (size_t i = first; i <= last; ++i)
        cut.emplace_back(points[i].x + origin.x, points[i].y + origin.y);
    return true;
}

void CManagerDraw::DrawImage(QString const& name, CRectangle const& r)
{
    if (!m_diagram)
        return;
    if (QImage* image = m_diagram->GetImage(name))
        OnDrawImage(*image, r);
}

void CManagerDraw::OnDrawPolygon(std::vector<CPosition> const& points)
{
    VK_CHECK(false, "OnDrawPolygon");
}

void CManagerDraw::OnDraw(CManagerDrawRecorder* recorder)
{
    // A refused begin ends the pass without OnFinishDraw. A null recorder still gives a begin and
    // a finish, with no objects between them.
    if (!OnBeginDraw())
        return;
    if (recorder)
        recorder->Draw(this);
    OnFinishDraw();
}

namespace
{
CPosition ObjectOrigin(IObjectDraw* object)
{
    // The origin of a positioned object is its nearest positioned ancestor's absolute position.
    auto* positioned = object ? ObjectCast<CObjectPosition>(object->GetOwner()) : nullptr;
    // None tells the callers to leave the origin alone; a positioned object without an origin of
    // its own gives (0, 0) instead, which still reaches OnMoveOrigin as a zero move.
    if (!positioned)
        return CPosition::None;
    CPosition const* origin = positioned->GetPtrPositionAbsoluteOrigin();
    if (!origin || origin->IsNone())
        return CPosition(0, 0);
    return CPosition(origin->x, origin->y);
}
} // namespace

bool CManagerDraw::OnBeginDrawObject(IObjectDraw* object)
{
    CPosition const p = ObjectOrigin(object);
    if (!p.IsNone())
        MoveOrigin(p.x, p.y);
    return true;
}

bool CManagerDraw::OnFinishDrawObject(IObjectDraw* object)
{
    // The shift is computed again, not remembered from the begin hook, so the object's absolute
    // origin must not change while it is drawn: 40 in and 50 back would leave later objects 10
    // off.
    CPosition const p = ObjectOrigin(object);
    if (!p.IsNone())
        MoveOrigin(-p.x, -p.y);
    return true;
}

void CManagerDraw::OnDrawPath(std::vector<CPosition> const& points)
{
    // Also protects std::next below, which may not step past the end of an empty list.
    if (points.size() < 2)
        return;
    auto previous = points.begin();
    // Calls the hook and not DrawLine because the points already include the origin. Three points
    // give two lines.
    for (auto it = std::next(previous); it != points.end(); previous = it, ++it)
        OnDrawLine(*previous, *it);
}
} // namespace Diagram
