/*
 * Keeps the lines between areas in place: it picks the side and offset where each connection meets
 * its area, orders the connections on a side, and turns the resulting points into drawn paths and
 * pieces for hit tests. An update runs from a relation down to its holder, which refreshes its
 * connection center before the connections that measure from it. A moved connection or center
 * calls back up to its relation, whose guard ends the loop. A single relation draws routed, split
 * or normal, and each way leaves behind the pieces that OnHitTest and GetSegments read later.
 */
#include "Diagram/Core/Relation.h"

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ObjectCast.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/Core/Walk.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace Diagram
{
namespace
{
// An object without children support is passed over. The holder and the info live on this stack
// frame, so the walk may not keep pointers to them after it returns.
void WalkChildren(CObject* object, WalkBase::CObjectFunctionBase& step)
{
    IObjectChildrenBase* children = object->GetAs<IObjectChildrenBase>();
    if (!children)
        return;
    WalkBase::CFunctionHolder holder = MakeHolder(step);
    WalkBase::stWalkThroughInfo info;
    info.test = &holder;
    children->OnWalkThroughChildrenHierarchy(&info);
}

// The search starts at the parent, so the object itself is not a candidate even when it is a T.
template <class T>
T* NearestAncestor(CObject const* object)
{
    for (CObject* ancestor = object->GetParent(); ancestor; ancestor = ancestor->GetParent())
        if (auto* found = ObjectCast<T>(ancestor))
            return found;
    return nullptr;
}

// Sides are degrees, so 90 gives 270, and 270 gives 450 % 360 = 90. Only an angle has an opposite;
// the special position types do not.
int32_t Opposite(int32_t side)
{
    return (side + 180) % 360;
}

// How far the draw bounds of a piece of a line reach around it.
constexpr double kDrawBoundsMargin = 5.0;
} // namespace

// ---- CObjectRelationPosition

void CObjectRelationPosition::InvokeDescendantsDraw()
{
    ObjectFunction::CMember<IObjectDraw, unsigned int> invoke(
        &IObjectDraw::InvokeDraw, IObjectDraw::InvokeCurrent | IObjectDraw::InvokeLastDrawn);
    WalkChildren(this, invoke);
}

CObjectRelation* CObjectRelationPosition::GetNearestRelation() const
{
    return NearestAncestor<CObjectRelation>(this);
}

void CObjectRelationPosition::OnChangePosition()
{
    CObjectPosition::OnChangePosition();
    InvokeDescendantsDraw();
}

// ---- CObjectRelationCenter

CObjectRelationCenter::CObjectRelationCenter()
{
    m_positionType = kPositionTypeCenter;
    SetNotifyEditor(true);
    SetReportPositionChanges(false);
}

void CObjectRelationCenter::OnInit()
{
    // The relation is found through the parent chain, which does not exist yet while the
    // constructor runs: the center is added to its parent afterwards.
    if (CObjectRelation* relation = GetNearestRelation())
        SetNotifyObject(relation);
}

// Puts the center in the middle of the box around the positions that are not excluded: ends at (0,
// 0) and (100, 40) give (50, 20). With no such position, both the box and the center become None.
void CObjectRelationCenter::OnUpdate()
{
    CRectangle box = CRectangle::None;
    for (CObjectRelationPosition* position : m_positions)
        if (position && !position->IsExcluded())
            box.BoundPosition(position->GetPositionRelative());
    // Stored before SetPosition, so code that runs on the position change already finds the new
    // box.
    m_box = box;
    SetPosition(box.IsNone() ? CPosition::None : box.GetMiddle());
}

void CObjectRelationCenter::OnChangePosition()
{
    CObjectRelationPosition::OnChangePosition();
    if (CObjectRelation* relation = GetNearestRelation())
        relation->Update();
}

// ---- CObjectRelationConnectionCenter

void CObjectRelationConnectionCenter::OnUpdate()
{
    // Outside a relation the center keeps its last box and position.
    if (!GetNearestRelation())
        return;
    // Each pair of connections adds one point, the middle of the gap between their areas, and the
    // center is the middle of the box around those points. Three connections make three pairs;
    // fewer than two make none, which leaves the center at None.
    CRectangle box = CRectangle::None;
    for (auto a = m_connections.begin(); a != m_connections.end(); ++a)
    {
        if ((*a)->IsExcluded())
            continue;
        for (auto b = std::next(a); b != m_connections.end(); ++b)
        {
            if ((*b)->IsExcluded())
                continue;
            auto* ra = ObjectCast<CObjectRectangle>((*a)->GetArea());
            auto* rb = ObjectCast<CObjectRectangle>((*b)->GetArea());
            // A single area that is not a rectangle ends the whole update, with the old box and
            // position still in force.
            if (!ra || !rb)
                return;
            CRectangle const r1 = ra->GetRectangleAbsolute();
            CRectangle const r2 = rb->GetRectangleAbsolute();
            // For x spans 0 to 100 and 200 to 300 the gap runs from 100 to 200, middle 150. Where
            // the spans overlap, as 0 to 100 and 60 to 160, the edges come out crossed, 100 and
            // 60, but their middle, 80, is still the middle of the shared part.
            CRectangle const gap(std::min(r1.right, r2.right), std::min(r1.bottom, r2.bottom),
                                 std::max(r1.left, r2.left), std::max(r1.top, r2.top));
            box.BoundPosition(gap.GetMiddle());
        }
    }
    m_box = box;
    SetPosition(box.IsNone() ? CPosition::None : box.GetMiddle());
}

// ---- CObjectRelationConnection

namespace
{
// One counter for all connections. Relaxed order is enough, because only the uniqueness of each
// number matters and no other data is published through it.
std::atomic<uint64_t> g_connectionSequence{0};
} // namespace

// Orders by creation and not by address, so the order does not depend on where the allocator
// placed the connections.
bool CConnectionOrder::operator()(CObjectRelationConnection const* a, CObjectRelationConnection const* b) const
{
    return a->GetSequence() < b->GetSequence();
}

CObjectRelationConnection::CObjectRelationConnection(CObjectArea* area)
    : m_area(area), m_sequence(g_connectionSequence.fetch_add(1, std::memory_order_relaxed))
{
    if (m_area)
    {
        // The position is read through a pointer obtained from the area, so the connection follows
        // the area without a copy of its own; the pointer must not be used once the area is gone.
        SetPtrRetrievePosition(m_area->GetPtrPositionAbsolute());
        m_area->AddConnection(this);
    }
}

CObjectRelationConnection::~CObjectRelationConnection()
{
    if (CObjectArea* area = m_area)
    {
        // Cleared before the area is called, so whatever the removal sets off cannot get back to
        // the area through this half-destroyed connection.
        m_area = nullptr;
        area->RemoveConnection(this);
        // The side it left spreads its remaining connections again.
        if (!area->IsBeingDeleted())
            area->UpdateConnectionOffsets();
    }
    if (auto* holder = ObjectCast<CObjectRelationConnectionHolder>(GetParent()))
        holder->RemoveChild(this);
}

// Lets go of the area without calling back into it, unlike the destructor. Position reads return
// to the connection's own position, and later updates change neither side nor offset because both
// steps need an area.
void CObjectRelationConnection::ForgetArea()
{
    m_area = nullptr;
    SetPtrRetrievePosition(&GetOwnPosition());
}

CObjectRelationConnectionCenter* CObjectRelationConnection::GetHolderCenter() const
{
    auto* holder = ObjectCast<CObjectRelationConnectionHolder>(GetParent());
    return holder ? holder->GetConnectionCenter() : nullptr;
}

// Asks the area which side faces the holder's center and moves the connection between the area's
// sets when the answer differs from the current side. True only when the side changed.
bool CObjectRelationConnection::UpdatePositionType()
{
    CObjectRelationConnectionCenter* center = GetHolderCenter();
    if (!center || !m_area)
        return false;
    CPosition const c = center->GetPositionRelative();
    CPosition const& a = m_area->_GetPositionAbsolute();
    // The area expects the center relative to its own position: a center at (120, 80) and an area
    // at (100, 50) give (20, 30).
    int32_t side = static_cast<int32_t>(m_area->GetConnectionPositionType(CPosition(c.x - a.x, c.y - a.y)));
    if (side == kPositionTypeNone)
    {
        auto* single = NearestAncestor<CObjectRelationSingle>(this);
        // Both ends of a self relation are on one area, so there may be no direction to choose a
        // side by; 90, the top, is used then.
        if (single && single->IsSelfRelation())
            side = 90;
    }
    if (side == m_positionType)
        return false;
    // The removal runs while m_positionType still names the side the connection was filed under;
    // the new side is set only afterwards.
    if (m_positionType != kPositionTypeNone)
        m_area->RemoveConnectionToSet(this);
    m_positionType = side;
    if (side != kPositionTypeNone)
        m_area->AddConnectionToSet(this);
    return true;
}

// The offset depends on the connection's place among those on its side, so the sort value is
// refreshed and the connection refiled before the offset is asked for. The result tells whether
// the offset changed, while reordered tells whether the place did. Without a center or an area,
// reordered is not written, so the caller must initialise it.
bool CObjectRelationConnection::UpdatePositionOffset(bool* reordered)
{
    CObjectRelationConnectionCenter* center = GetHolderCenter();
    if (!center || !m_area)
        return false;
    m_sortValue = m_area->GetConnectionSortValue(GetPositionType(), center->GetPositionRelative());
    bool const moved = m_area->UpdateConnectionToSet(this);
    if (reordered)
        *reordered = moved;
    CPosition const o = m_area->GetConnectionPositionOffset(this);
    if (o == *GetPtrRetrievePositionOffset())
        return false;
    SetPositionOffset(o);
    return true;
}

void CObjectRelationConnection::OnUpdate()
{
    // The side comes first, because the sort value and the offset are both taken for the current
    // side.
    bool const sideChanged = UpdatePositionType();
    if (sideChanged)
    {
        ObjectFunction::CMember<IChild> changed(&IChild::OnPositionTypeChanged);
        WalkChildren(this, changed);
    }
    bool reordered = false;
    UpdatePositionOffset(&reordered);
    // The others' places on the area follow from their order and number on each side: only a
    // connection that changed side or place moves them. (Every connection of a table joined to a
    // thousand others spreading them all again on each update was cubic in their number.)
    if (m_area && (sideChanged || reordered))
        m_area->UpdateConnectionOffsets();
}

void CObjectRelationConnection::OnChangePosition()
{
    CObjectRelationPosition::OnChangePosition();
    if (CObjectRelation* relation = GetNearestRelation())
        relation->Update();
}

// ---- CObjectRelationConnectionSet

std::vector<CObjectRelationConnectionSet::Entry>::const_iterator
CObjectRelationConnectionSet::Find(CObjectRelationConnection* c) const
{
    // Filed under the value it was filed under (its sort value may have moved on since).
    Entry const key{c->m_filedValue, c};
    // m_filedValue is one field per connection, so filing it in another set overwrites the value
    // used here and the binary search can miss. The linear search then settles whether the
    // connection is in this set.
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), key, Before);
    if (at != m_entries.end() && at->second == c)
        return at;
    return std::find_if(m_entries.begin(), m_entries.end(), [c](Entry const& e) { return e.second == c; });
}

// Records the value it files under, which lets Find locate the entry after the sort value has
// moved on. The connection must not be in the set already, since a removal erases just one entry.
void CObjectRelationConnectionSet::Insert(CObjectRelationConnection* c)
{
    Entry const entry{c->GetSortValue(), c};
    c->m_filedValue = entry.first;
    m_entries.insert(std::upper_bound(m_entries.begin(), m_entries.end(), entry, Before), entry);
}

// Adding a connection twice leaves one entry, filed under its current sort value.
void CObjectRelationConnectionSet::AddConnection(CObjectRelationConnection* c)
{
    auto found = Find(c);
    if (found != m_entries.end())
        m_entries.erase(found);
    Insert(c);
}

// Tells whether the place changed, not merely the value. In a set of 10, 20, 30, moving 20 to 25
// keeps index 1 and gives false; moving it to 35 takes it to index 2 and gives true.
bool CObjectRelationConnectionSet::UpdateConnection(CObjectRelationConnection* c)
{
    auto found = Find(c);
    if (found == m_entries.end() || found->first == c->GetSortValue())
        return false;
    // Kept as an index, because the erase and the insert invalidate the iterator.
    auto const before = found - m_entries.begin();
    m_entries.erase(found);
    Insert(c);
    return Find(c) - m_entries.begin() != before;
}

void CObjectRelationConnectionSet::RemoveConnection(CObjectRelationConnection* c)
{
    auto found = Find(c);
    if (found != m_entries.end())
        m_entries.erase(found);
}

// 0 means either the first place or a connection that is not in the set; the result alone does not
// tell them apart.
long CObjectRelationConnectionSet::GetConnectionIndex(CObjectRelationConnection* c) const
{
    auto found = Find(c);
    return found == m_entries.end() ? 0 : static_cast<long>(found - m_entries.begin());
}

// ---- CObjectRelationConnectionHolder

CObjectRelationConnectionHolder::CObjectRelationConnectionHolder()
    : IObjectChildren<CObjectRelationConnection>(this), IObjectChildren<CObjectRelationPosition>(this)
{
    m_center = new CObjectRelationConnectionCenter();
    AddChild(m_center);
}

CObjectRelationConnectionHolder::~CObjectRelationConnectionHolder()
{
    // Children still here were not destroyed through the lifecycle; let them go with the holder.
    m_center = nullptr;
}

// The connection joins the center's list as well as the children, so its area counts in the next
// placing of the center. OnRemoveChild undoes both.
CObjectRelationConnection* CObjectRelationConnectionHolder::AddConnection(CObjectArea* area)
{
    auto* connection = new CObjectRelationConnection(area);
    AddChild(connection);
    if (m_center)
        m_center->AddConnection(connection);
    return connection;
}

CObjectRelationConnection* CObjectRelationConnectionHolder::GetConnection(long n) const
{
    auto const& list = IObjectChildren<CObjectRelationConnection>::GetChildren();
    if (n < 0 || n >= static_cast<long>(list.size()))
        return nullptr;
    return *std::next(list.begin(), n);
}

void CObjectRelationConnectionHolder::OnUpdate()
{
    // The center goes first, because each connection picks its side and sort value from the
    // center's position.
    if (m_center)
        m_center->Update();
    auto const& list = IObjectChildren<CObjectRelationConnection>::GetChildren();
    // The loop runs over a copy, so a change to the child list during an update does not
    // invalidate its iterators. The connections themselves must stay alive until the loop ends.
    std::vector<CObjectRelationConnection*> const connections(list.begin(), list.end());
    for (CObjectRelationConnection* connection : connections)
        connection->Update();
}

bool CObjectRelationConnectionHolder::OnRemoveChild(CObject* object)
{
    // Whichever child leaves, no stale pointer stays: the holder forgets its center, or the center
    // forgets the connection it would otherwise read in its next update.
    if (object && object == m_center)
        m_center = nullptr;
    else if (m_center)
        if (auto* connection = ObjectCast<CObjectRelationConnection>(object))
            m_center->RemoveConnection(connection);
    return IObjectChildrenBase::OnRemoveChild(object);
}

// ---- CObjectRelationSingle

CObjectRelationSingle::CObjectRelationSingle(CObjectArea* first, CObjectArea* second)
    : IObjectChildren<CObject>(this), IObjectSelect(this), IObjectHitTest(this), m_selfRelation(first == second)
{
    m_holder = new CObjectRelationConnectionHolder();
    AddChild(m_holder);
    m_start = m_holder->AddConnection(first);
    m_end = m_holder->AddConnection(second);
    // A second center besides the holder's. This one lies midway between the two ends and shapes
    // the path, while the holder's lies between the areas and decides the sides.
    m_center = new CObjectRelationCenter();
    AddChild(m_center);
    m_center->AddPosition(m_start);
    m_center->AddPosition(m_end);
}

// Makes no holder and no connections; SetPositionForMulti supplies the ends.
CObjectRelationSingle::CObjectRelationSingle()
    : IObjectChildren<CObject>(this), IObjectSelect(this), IObjectHitTest(this)
{
    m_center = new CObjectRelationCenter();
    AddChild(m_center);
}

CObjectRelationSingle::~CObjectRelationSingle()
{
    m_segments.clear();
}

bool CObjectRelationSingle::OnRemoveChild(CObject* object)
{
    // The ends made by the holder go with it, so they are cleared together to keep the drawing
    // code from reading them.
    if (object && object == m_holder)
    {
        m_holder = nullptr;
        m_start = m_end = nullptr;
    }
    if (object && object == m_center)
        m_center = nullptr;
    return IObjectChildrenBase::OnRemoveChild(object);
}

void CObjectRelationSingle::SetPositionForMulti(CObjectRelationPosition* start, CObjectRelationPosition* end)
{
    m_start = start;
    m_end = end;
    if (m_center)
    {
        m_center->AddPosition(start);
        m_center->AddPosition(end);
    }
}

CObjectRelationPosition* CObjectRelationSingle::GetPositionOther(CObjectRelationPosition* p) const
{
    // The null check keeps a null argument from matching an end that is itself unset.
    if (p && p == m_start)
        return m_end;
    if (p && p == m_end)
        return m_start;
    return nullptr;
}

CPosition CObjectRelationSingle::GetPositionCenter()
{
    if (!m_center)
        return CPosition(0, 0);
    CPosition p = m_center->GetPositionRelative();
    CRectangle box = m_center->GetBox();
    if (box.IsNone())
        return p;
    // A self relation is only kept at least m_margin above the bottom of the box. It stays free
    // upwards, where its loop runs.
    if (m_selfRelation)
    {
        if (p.y > box.bottom - m_margin)
            p.y = box.bottom - m_margin;
        return p;
    }
    box.Deflate(m_margin, m_margin);
    if (box.left > p.x)
        p.x = box.left;
    if (box.top > p.y)
        p.y = box.top;
    if (p.x > box.right)
        p.x = box.right;
    if (p.y > box.bottom)
        p.y = box.bottom;
    return p;
}

void CObjectRelationSingle::SetAutoRouted(bool autoRouted)
{
    m_autoRouted = autoRouted;
    if (!autoRouted)
        ClearRoutedPath();
    if (CDiagram* diagram = GetDiagram())
        diagram->InvalidateRoutes();
}

// Null means that the pieces are in m_segments. Otherwise they are the neighbouring points of the
// line last drawn, which saves a second copy: the routed path for a single line, m_routedMain for
// a double one.
CObjectRelationSingle::Path const* CObjectRelationSingle::SegmentLine() const
{
    if (!m_segmentsOfLine)
        return nullptr;
    return m_routedDrawnDistance == 0 ? &m_routedPath : &m_routedMain;
}

template <class TTest>
bool CObjectRelationSingle::AnySegment(TTest const& test) const
{
    if (Path const* line = SegmentLine())
    {
        for (size_t i = 1; i < line->size(); ++i)
            if (test((*line)[i - 1], (*line)[i]))
                return true;
        return false;
    }
    for (Segment const& s : m_segments)
        if (test(s.first, s.second))
            return true;
    return false;
}

std::vector<CObjectRelationSingle::Segment> CObjectRelationSingle::GetSegments() const
{
    Path const* line = SegmentLine();
    if (!line)
        return m_segments;
    std::vector<Segment> segments;
    // The size check keeps the unsigned size() - 1 from wrapping round to a huge number on an
    // empty line.
    segments.reserve(line->size() > 1 ? line->size() - 1 : 0);
    for (size_t i = 1; i < line->size(); ++i)
        segments.emplace_back((*line)[i - 1], (*line)[i]);
    return segments;
}

// Copies the pieces out before the line they are read from changes, so hit tests go on answering
// for what was last drawn. The flag may drop only after GetSegments has run, since it selects the
// source.
void CObjectRelationSingle::KeepSegmentsOfLine()
{
    if (!m_segmentsOfLine)
        return;
    m_segments = GetSegments();
    m_segmentsOfLine = false;
}

void CObjectRelationSingle::SetRoutedPath(std::vector<CPosition> const& points, int32_t startSide, int32_t endSide)
{
    // Must come before m_routedPath is replaced, as the drawn pieces may be read straight from it.
    KeepSegmentsOfLine();
    m_routedPath = points;
    m_routedStartSide = startSide;
    m_routedEndSide = endSide;
    m_routedBounds = CRectangle::None;
    // Makes the next routed draw build its lines and bounds again.
    m_routedDrawn = false;
    for (size_t i = 1; i < m_routedPath.size(); ++i)
        m_routedBounds.BoundRectangle(CRectangle(m_routedPath[i - 1], m_routedPath[i], 0));
}

void CObjectRelationSingle::ClearRoutedPath()
{
    KeepSegmentsOfLine();
    m_routedPath.clear();
    m_routedDrawn = false;
    m_routedStartSide = m_routedEndSide = kPositionTypeNone;
}

CPosition CObjectRelationSingle::GetRoutedEnd(bool start) const
{
    if (m_routedPath.empty())
        return CPosition::None;
    return start ? m_routedPath.front() : m_routedPath.back();
}

void CObjectRelationSingle::OnUpdate()
{
    // Children that move in the loop below ask the relation to update again; the guard turns those
    // nested calls away.
    if (m_updateGuard)
        return;
    // Its ends or its boxes moved: every route around the boxes is chosen again before drawing.
    if (CDiagram* diagram = GetDiagram())
        diagram->InvalidateRoutes();
    m_updateGuard = true;
    auto const& list = IObjectChildren<CObject>::GetChildren();
    std::vector<CObject*> const children(list.begin(), list.end());
    for (CObject* child : children)
        child->Update();
    m_updateGuard = false;
}

CRectangle CObjectRelationSingle::OnGetDrawRectangle()
{
    if (m_autoRouted && !m_split && HasRoutedPath())
    {
        CRectangle r = m_routedBounds;
        // Leaves room for both lines of a double one: a distance of 3 gives a margin of 8 on each
        // side.
        const double margin = kDrawBoundsMargin + std::abs(m_doubleLineDistance);
        r.Inflate(margin, margin);
        return r;
    }
    if (!m_start || !m_end)
        return CRectangle::None;
    CRectangle r = CRectangle::None;
    r.BoundRectangle(CRectangle(m_start->GetPositionRelative(), m_end->GetPositionRelative(), kDrawBoundsMargin));
    // Exactly twice the margin means that the ends are level on one axis, as (0, 0) and (100, 0)
    // with a height of 10. The path may still bend through the center, so the center is taken in
    // too.
    if (r.GetWidth() == 2 * kDrawBoundsMargin || r.GetHeight() == 2 * kDrawBoundsMargin)
        r.BoundPosition(GetPositionCenter());
    return r;
}

bool CObjectRelationSingle::OnHitTest(CHitTestInfo* info)
{
    Path const* line = SegmentLine();
    // One piece needs two points. Hits are judged by the last draw, so a relation that was not
    // drawn yet cannot be hit.
    if (line ? line->size() < 2 : m_segments.empty())
        return false;
    bool hit = false;
    if (info->m_flags & CHitTestInfo::TestPoint)
    {
        CPosition const point = info->m_rectangle.GetLeftTop();
        if (!m_drawRectangle.IsPositionIn(point))
            return false;
        hit = AnySegment(
            [&](CPosition const& a, CPosition const& b) { return CHitTestHelper::HitTestLine(a, b, point, 10.0); });
    }
    else if (info->m_flags & CHitTestInfo::TestIntersect)
        hit = AnySegment([&](CPosition const& a, CPosition const& b) {
            return CRectangle(a, b, 0).IsInterSecting(info->m_rectangle);
        });
    else if (info->m_flags & CHitTestInfo::TestContain)
        hit = AnySegment([&](CPosition const& a, CPosition const& b) {
            return info->m_rectangle.IsContaining(CRectangle(a, b, 0));
        });
    if (!hit)
        return false;
    return info->AddObject(this);
}

CRectangle CObjectRelationSingle::OnDraw(CManagerDraw* draw)
{
    if (!m_split && m_autoRouted && HasRoutedPath())
    {
        OnDraw_Routed(draw);
        // Leaves the renderer on a solid line, so this relation's style does not carry over to
        // what is drawn next.
        draw->SetLineStyle(LineStyleSolid, 0.0);
        return m_drawBounds;
    }
    // From here the pieces are gathered afresh in m_segments. The routed lines count as not drawn,
    // because the bounds that belong to them are overwritten as well.
    m_routedDrawn = false;
    m_segmentsOfLine = false;
    m_segments.clear();
    m_drawBounds = CRectangle::None;
    if (m_split)
    {
        OnDraw_Split(draw, m_start);
        OnDraw_Split(draw, m_end);
    }
    else
        OnDraw_Normal(draw);
    draw->SetLineStyle(LineStyleSolid, 0.0);
    return m_drawBounds;
}

void CObjectRelationSingle::OnDraw_Normal(CManagerDraw* draw)
{
    if (!m_start || !m_end)
        return;
    Path main;
    Path parallel;
    NormalPaths(main, parallel);
    draw->SetLineStyle(m_lineStyle, draw->GetLineWidth());
    draw->DrawPath(main);
    if (!parallel.empty())
        draw->DrawPath(parallel);
    // Only the main line becomes pieces for hit tests. The size check keeps std::next off an empty
    // path, which is what NormalPaths leaves when no pair of sides matches.
    if (main.size() >= 2)
        for (auto a = main.begin(), n = std::next(a); n != main.end(); a = n, ++n)
            OnDraw_AddLine(nullptr, *a, *n, LineStyleSolid);
}

// Chooses the bends by the sides b of the start and c of the end. Neighbouring sides need one
// corner, while opposite sides need two that pass through C. Equal sides run out to the height of
// C and back: S, (S.x, C.y), (E.x, C.y), E.
void CObjectRelationSingle::NormalPaths(Path& main, Path& parallel)
{
    if (!m_start || !m_end)
        return;
    CPosition const S = m_start->GetPositionRelative();
    CPosition const E = m_end->GetPositionRelative();
    CPosition const C = GetPositionCenter();
    int32_t b = m_start->GetSide();
    int32_t c = m_end->GetSide();
    // An end at a center has no side of its own, so it takes the one opposite the other end.
    if (b == kPositionTypeCenter)
        b = Opposite(c);
    else if (c == kPositionTypeCenter)
        c = Opposite(b);

    CPosition const none = CPosition::None;
    auto route3 = [&](CPosition const& p2, int32_t o1, int32_t o2, int32_t o3) {
        CreatePathHelper(main, parallel, S, p2, E, none, o1, o2, o3, 0);
    };
    auto route4 = [&](CPosition const& p2, CPosition const& p3, int32_t o1, int32_t o2, int32_t o3, int32_t o4) {
        CreatePathHelper(main, parallel, S, p2, p3, E, o1, o2, o3, o4);
    };

    // With S (0, 0), E (-100, 40) and C (-50, 20), the path is (0, 0), (-50, 0), (-50, 40), (-100,
    // 40).
    if (b == 180 && c == 0)
    {
        // The corner code depends on whether the line turns up or down, or the two lines of a
        // double one would cross. Turning down with code 5 and distance 2, the lower line meets
        // the vertical at x + 2 and the upper one at x - 2.
        int32_t const k = E.y <= S.y ? 7 : 5;
        route4(CPosition(C.x, S.y), CPosition(C.x, E.y), 4, k, k, 4);
    }
    else if (b == 180 && c == 90)
        route3(CPosition(E.x, S.y), 4, 5, 1);
    else if (b == 180 && c == 270)
        route3(CPosition(E.x, S.y), 4, 7, 2);
    else if (b == 90 && c == 270)
    {
        int32_t const k = E.x > S.x ? 5 : 6;
        route4(CPosition(S.x, C.y), CPosition(E.x, C.y), 1, k, k, 1);
    }
    else if (b == 90 && c == 0)
        route3(CPosition(S.x, E.y), 1, 6, 3);
    else if (b == 90 && c == 180)
        route3(CPosition(S.x, E.y), 1, 5, 4);
    else if (b == 0 && c == 180)
    {
        int32_t const k = E.y > S.y ? 7 : 5;
        route4(CPosition(C.x, S.y), CPosition(C.x, E.y), 4, k, k, 4);
    }
    else if (b == 0 && c == 90)
        route3(CPosition(E.x, S.y), 4, 7, 2);
    else if (b == 0 && c == 270)
        route3(CPosition(E.x, S.y), 4, 5, 1);
    else if (b == 270 && c == 90)
    {
        int32_t const k = E.x > S.x ? 6 : 5;
        route4(CPosition(S.x, C.y), CPosition(E.x, C.y), 1, k, k, 1);
    }
    else if (b == 270 && c == 0)
        route3(CPosition(S.x, E.y), 1, 5, 4);
    else if (b == 270 && c == 180)
        route3(CPosition(S.x, E.y), 1, 6, 3);
    else if (c == b)
        route4(CPosition(S.x, C.y), CPosition(E.x, C.y), 1, 5, 7, 2);
}

namespace
{
// The unit normal of the piece from a to b (to the right of its direction, y growing downwards).
CPosition Normal(CPosition const& a, CPosition const& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // A piece of no length has no direction. A zero normal avoids the division and lets the
    // neighbouring piece alone decide the shift.
    if (length == 0)
        return CPosition(0, 0);
    return CPosition(-dy / length, dx / length);
}
} // namespace

void CObjectRelationSingle::OnDraw_Routed(CManagerDraw* draw)
{
    const int32_t d = IsDrawHighlighted() ? 0 : m_doubleLineDistance;
    // The lines are kept between draws and built again only for a new path or another distance, as
    // when a highlight turns a double line into a single one.
    if (!m_routedDrawn || d != m_routedDrawnDistance)
        MakeRoutedLines(d);
    draw->SetLineStyle(m_lineStyle, draw->GetLineWidth());
    const bool solid = (m_lineStyle & LineStyleNone) == 0 && (m_lineStyle & LineStyleSolid) != 0;
    draw->DrawPathNearVisible(d == 0 ? m_routedPath : m_routedMain, solid);
    if (!m_routedParallel.empty())
        draw->DrawPathNearVisible(m_routedParallel, solid);
}

void CObjectRelationSingle::MakeRoutedLines(int32_t d)
{
    Path& main = m_routedMain;
    Path& parallel = m_routedParallel;
    // A single line is the routed path itself; only a double line has lines of its own.
    Path().swap(main);
    // Swapping with an empty path gives the memory back, which clear() would not.
    Path().swap(parallel);
    const size_t n = m_routedPath.size();
    if (d != 0)
    {
        main.reserve(n);
        parallel.reserve(n);
    }
    for (size_t i = 0; d != 0 && i < n; ++i)
    {
        CPosition const& p = m_routedPath[i];
        // Each point moves across both of its pieces, so the parallel keeps its distance from each.
        CPosition shift(0, 0);
        const CPosition before = i > 0 ? Normal(m_routedPath[i - 1], p) : CPosition(0, 0);
        const CPosition after = i + 1 < n ? Normal(p, m_routedPath[i + 1]) : CPosition(0, 0);
        // Within a straight run the shift counts once, or the point would move twice the distance.
        // At the corner of (0, 0), (10, 0), (10, 10) the normals (0, 1) and (-1, 0) add up to (-1,
        // 1), so a distance of 2 puts the corners at (8, 2) and (12, -2).
        shift = before == after ? before : CPosition(before.x + after.x, before.y + after.y);
        main.emplace_back(p.x + d * shift.x, p.y + d * shift.y);
        parallel.emplace_back(p.x - d * shift.x, p.y - d * shift.y);
    }
    Path const& line = d == 0 ? m_routedPath : main;
    std::vector<Segment>().swap(m_segments);
    m_drawBounds = CRectangle::None;
    for (size_t i = 1; i < line.size(); ++i)
        m_drawBounds.BoundRectangle(CRectangle(line[i - 1], line[i], kDrawBoundsMargin));
    m_segmentsOfLine = true;
    m_routedDrawn = true;
    // SegmentLine chooses its line by this distance, so it must be the one the lines were built
    // with.
    m_routedDrawnDistance = d;
}

void CObjectRelationSingle::OnDraw_Split(CManagerDraw* draw, CObjectRelationPosition* end)
{
    Path pieces[4];
    SplitPaths(end, pieces);
    // The parallels are recorded too, so both lines of a split end can be hit. With a single line
    // their paths are empty.
    for (Path const& path : pieces)
        if (!path.empty())
            OnDraw_AddLine(draw, path.front(), path.back(), m_splitLineStyle);
}

// Builds a stub that leaves the end outwards, as a near piece of 0.3 of the length and a far piece
// for the rest. Each piece may have a parallel.
void CObjectRelationSingle::SplitPaths(CObjectRelationPosition* end, Path (&pieces)[4])
{
    if (!end)
        return;
    CPosition const P = end->GetPositionRelative();
    int32_t side = end->GetSide();
    if (side == kPositionTypeCenter)
    {
        CObjectRelationPosition* other = GetPositionOther(end);
        if (!other)
            return;
        side = Opposite(other->GetSide());
    }
    double const L = m_splitLength;
    CPosition mid;
    CPosition far;
    int32_t type = 0;
    switch (side)
    {
    // With L = 50 and P at (100, 100), mid is (115, 100) and far is (150, 100). A horizontal stub
    // is doubled along y by code 4, a vertical one along x by code 1.
    case 0:
        mid = CPosition(P.x + 0.3 * L, P.y);
        far = CPosition(P.x + L, P.y);
        type = 4;
        break;
    case 90:
        mid = CPosition(P.x, P.y - 0.3 * L);
        far = CPosition(P.x, P.y - L);
        type = 1;
        break;
    case 180:
        mid = CPosition(P.x - 0.3 * L, P.y);
        far = CPosition(P.x - L, P.y);
        type = 4;
        break;
    case 270:
        mid = CPosition(P.x, P.y + 0.3 * L);
        far = CPosition(P.x, P.y + L);
        type = 1;
        break;
    // With any other side the pieces stay empty, and both callers pass over empty paths.
    default: return;
    }
    // The first piece and its parallel, then the second piece and its parallel.
    CreatePathHelper(pieces[0], pieces[1], P, mid, CPosition::None, CPosition::None, type, type, 0, 0);
    CreatePathHelper(pieces[2], pieces[3], mid, far, CPosition::None, CPosition::None, type, type, 0, 0);
}

// Measures the line from the current path or positions without drawing it, and without the margin
// that the draw bounds carry.
CRectangle CObjectRelationSingle::GetLineBounds()
{
    if (m_autoRouted && !m_split && HasRoutedPath())
    {
        CRectangle r = m_routedBounds;
        const double d = std::abs(IsDrawHighlighted() ? 0 : m_doubleLineDistance);
        r.Inflate(d, d);
        return r;
    }
    CRectangle r = CRectangle::None;
    auto bound = [&r](Path const& path) {
        for (CPosition const& p : path)
            r.BoundPosition(p);
    };
    if (m_split)
        for (CObjectRelationPosition* end : {m_start, m_end})
        {
            Path pieces[4];
            SplitPaths(end, pieces);
            for (Path const& path : pieces)
                bound(path);
        }
    else
    {
        Path main;
        Path parallel;
        NormalPaths(main, parallel);
        bound(main);
        bound(parallel);
    }
    return r;
}

// A null draw only records the piece and widens the bounds, for a caller that has already painted
// the line.
void CObjectRelationSingle::OnDraw_AddLine(CManagerDraw* draw, CPosition const& a, CPosition const& b, long style)
{
    if (draw)
    {
        draw->SetLineStyle(style, draw->GetLineWidth());
        draw->DrawLine(a, b);
    }
    m_segments.emplace_back(a, b);
    m_drawBounds.BoundRectangle(CRectangle(a, b, kDrawBoundsMargin));
}

void CObjectRelationSingle::CreatePathHelper(Path& main, Path& parallel, CPosition const& p1, CPosition const& p2,
                                             CPosition const& p3, CPosition const& p4, int32_t o1, int32_t o2,
                                             int32_t o3, int32_t o4)
{
    int32_t const d = IsDrawHighlighted() ? 0 : m_doubleLineDistance;
    auto add = [&](CPosition const& p, int32_t o) {
        if (d != 0)
        {
            main.push_back(OffsetPoint(p, o, d));
            parallel.push_back(OffsetPoint(p, o, -d));
        }
        else
            main.push_back(p);
    };
    add(p1, o1);
    add(p2, o2);
    if (p3 != CPosition::None)
        add(p3, o3);
    if (p4 != CPosition::None)
        add(p4, o4);
}

// Codes 1 to 4 shift along one axis, for the ends of straight pieces; 5 to 8 shift along both, for
// corners. A negative d mirrors the shift, so code 5 with -2 lands where code 8 does with 2.
CPosition CObjectRelationSingle::OffsetPoint(CPosition const& p, int32_t type, int32_t d)
{
    double const v = static_cast<double>(d);
    switch (type)
    {
    case 1: return CPosition(p.x + v, p.y);
    case 2: return CPosition(p.x - v, p.y);
    case 3: return CPosition(p.x, p.y - v);
    case 4: return CPosition(p.x, p.y + v);
    case 5: return CPosition(p.x + v, p.y + v);
    case 6: return CPosition(p.x + v, p.y - v);
    case 7: return CPosition(p.x - v, p.y + v);
    case 8: return CPosition(p.x - v, p.y - v);
    default: return CPosition(p.x, p.y);
    }
}

// ---- CObjectRelationMulti

CObjectRelationMulti::CObjectRelationMulti() : IObjectChildren<CObject>(this)
{
    // The holder's center weighs the areas in pairs, so a relation built on it is not limited to
    // two connections.
    m_holder = new CObjectRelationConnectionHolder();
    AddChild(m_holder);
}

bool CObjectRelationMulti::OnRemoveChild(CObject* object)
{
    if (object && object == m_holder)
        m_holder = nullptr;
    return IObjectChildrenBase::OnRemoveChild(object);
}

void CObjectRelationMulti::OnUpdate()
{
    // A child that moves in the loop can ask this relation to update again; the nested call
    // returns here.
    if (m_updateGuard)
        return;
    m_updateGuard = true;
    auto const& list = IObjectChildren<CObject>::GetChildren();
    // Copied for the same reason as in the holder: an update may change the child list.
    std::vector<CObject*> const children(list.begin(), list.end());
    for (CObject* child : children)
        child->Update();
    m_updateGuard = false;
}
} // namespace Diagram
