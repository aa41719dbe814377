#include "Diagram/ERD/RelationLayout.h"

#include "Diagram/Core/ObjectCast.h"
#include "Diagram/Core/Router.h"
#include "Diagram/ERD/CollectionRelation.h"
#include "Diagram/ERD/Common.h"
#include "Diagram/ERD/EmbeddedRelation.h"
#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/InheritanceRelation.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

namespace Diagram
{
namespace ERD
{
namespace
{
// What the layout needs of one line, whatever its family.
struct stLine
{
    CObjectRelationSingle* line = nullptr;
    CObject* first = nullptr;
    CObject* second = nullptr;
    CObjectRectangle* caption = nullptr; // the caption to place, null when it keeps its own place
    CRectangle* placed = nullptr;
    std::vector<CPosition>* leader = nullptr;
    bool* leftOut = nullptr;
};

template <class Line>
stLine Describe(Line& line)
{
    stLine d;
    d.line = &line;
    d.first = line.m_firstObject;
    d.second = line.m_secondObject;
    d.placed = &line.m_routedCaption;
    d.leader = &line.m_captionLeader;
    d.leftOut = &line.m_captionLeftOut;
    if (line.m_caption && line.m_captionVisible && !line.m_captionStored && !line.IsSplit())
        d.caption = line.m_caption;
    return d;
}

std::vector<stLine> Lines(CModel& model)
{
    std::vector<stLine> lines;
    for (CObjectRelation* relation : model.GetRelations().GetChildren())
    {
        if (auto* fk = ObjectCast<CForeignKeyRelation>(relation))
            lines.push_back(Describe(*fk));
        else if (auto* embedded = ObjectCast<CEmbeddedRelation>(relation))
            lines.push_back(Describe(*embedded));
        else if (auto* inheritance = ObjectCast<CInheritanceRelation>(relation))
            lines.push_back(Describe(*inheritance));
        else if (auto* collection = ObjectCast<CCollectionRelation>(relation))
            lines.push_back(Describe(*collection));
    }
    return lines;
}

// The boxes lines end at and go around, the frames they cross, and the frames' caption tabs.
struct stScene
{
    std::vector<CRectangle> boxes;
    std::map<CObject const*, int> boxOf;
    std::vector<CRectangle> frames;
    std::vector<CRectangle> tabs;

    void Collect(std::list<CObjectArea*> const& areas)
    {
        for (CObjectArea* area : areas)
        {
            auto* box = ObjectCast<CObjectRectangle>(area);
            if (!box)
                continue;
            CRectangle const r = box->GetRectangleAbsolute();
            if (auto* region = ObjectCast<CRegion>(area))
            {
                frames.push_back(r);
                CSize text;
                double width = 60;
                if (MeasureText(region, true, region->m_name, g_fontRegion, 9.0, FontStyleBold, text))
                    width = text.width;
                // The drawn tab is the text and 8 wide; measured on another device the text may be wider.
                tabs.emplace_back(r.left, r.top, std::min(r.right, r.left + width * 1.1 + 12), r.top + 16);
                Collect(region->GetChildren());
                continue;
            }
            boxOf[area] = static_cast<int>(boxes.size());
            boxes.push_back(r);
        }
    }
};

// Rectangles by kind in buckets, for the captions' collision tests.
class CRectIndex
{
public:
    enum : unsigned
    {
        Box = 1,
        Tab = 2,
        Caption = 4,
        Line = 8,
        Symbol = 16,
    };

    // The buckets are kBucket a side where the canvas needs at most kMostBuckets of them, else as
    // much larger as keeps them within it: a canvas of boxes 2,000,000 units apart held 434 M
    // buckets (5 GB). Only the look-ups' cost depends on their size, not what they answer.
    explicit CRectIndex(CRectangle const& bounds) : m_bounds(bounds)
    {
        const double width = std::max(0.0, bounds.right - bounds.left),
                     height = std::max(0.0, bounds.bottom - bounds.top);
        // The root of each side first, so that sides whose product is beyond a double still give it.
        const double least = std::sqrt(width) * std::sqrt(height) / std::sqrt(kMostBuckets);
        if (std::isfinite(least))
            m_bucket = std::max({kBucket, least, width / kMostBucketsASide, height / kMostBucketsASide});
        else
            m_bucket = std::max({kBucket, width / kMostBucketsASide, height / kMostBucketsASide});
        m_cols = Along(width);
        m_rows = Along(height);
    }

    // Items inserted before Seal are filed in one array by bucket; those after it, in a chain per
    // bucket. The index answers only once sealed.
    void Insert(CRectangle const& r, unsigned kind, int owner)
    {
        const int index = static_cast<int>(m_items.size());
        m_items.push_back({r, kind, owner});
        if (!m_sealed)
            return;
        int c0, c1, r0, r1;
        Range(r, c0, c1, r0, r1);
        for (int b = r0; b <= r1; ++b)
            for (int a = c0; a <= c1; ++a)
            {
                int& head = m_heads[static_cast<size_t>(b * m_cols + a)];
                m_links.push_back({index, head});
                head = static_cast<int>(m_links.size()) - 1;
            }
    }

    // Files the items inserted so far by bucket, each bucket's in the order they came.
    void Seal()
    {
        const size_t buckets = static_cast<size_t>(m_cols) * static_cast<size_t>(m_rows);
        m_first.assign(buckets + 1, 0);
        auto each = [this](stItem const& item, auto&& f) {
            int c0, c1, r0, r1;
            Range(item.r, c0, c1, r0, r1);
            for (int b = r0; b <= r1; ++b)
                for (int a = c0; a <= c1; ++a)
                    f(static_cast<size_t>(b * m_cols + a));
        };
        for (stItem const& item : m_items)
            each(item, [this](size_t b) { ++m_first[b + 1]; });
        for (size_t b = 0; b < buckets; ++b)
            m_first[b + 1] += m_first[b];
        m_filed.resize(m_first[buckets]);
        std::vector<uint32_t> next(m_first.begin(), m_first.end() - 1);
        for (size_t i = 0; i < m_items.size(); ++i)
            each(m_items[i], [&](size_t b) { m_filed[next[b]++] = static_cast<int>(i); });
        m_heads.assign(buckets, -1);
        m_sealed = true;
    }

    // The items of an owner no longer count (a route replaced by another).
    void Disable(int owner)
    {
        if (owner >= 0 && static_cast<size_t>(owner) >= m_disabled.size())
            m_disabled.resize(static_cast<size_t>(owner) + 1, 0);
        if (owner >= 0)
            m_disabled[static_cast<size_t>(owner)] = 1;
    }

    // Whether an item of the given kinds, not of the given owner, meets r (touching is not meeting).
    bool Meets(CRectangle const& r, unsigned kinds, int except) const
    {
        int c0, c1, r0, r1;
        Range(r, c0, c1, r0, r1);
        for (int b = r0; b <= r1; ++b)
            for (int a = c0; a <= c1; ++a)
                if (AnyIn(static_cast<size_t>(b * m_cols + a), [&](stItem const& item) {
                        if (!(item.kind & kinds) || (except >= 0 && item.owner == except))
                            return false;
                        if (item.owner >= 0 && static_cast<size_t>(item.owner) < m_disabled.size() &&
                            m_disabled[static_cast<size_t>(item.owner)])
                            return false;
                        return r.left < item.r.right && item.r.left < r.right && r.top < item.r.bottom &&
                               item.r.top < r.bottom;
                    }))
                    return true;
        return false;
    }

    // Whether r is clear for a caption, in one pass over the buckets: no box or tab within 3 of it,
    // no caption or end symbol within 2, and, when lines count, no line but the owner's in it. The
    // items that last met a caption's place are tried first, a hit moving to the front: the places
    // tried next lie close by.
    bool MeetsNearCaption(CRectangle const& r, bool lines, int owner) const
    {
        const bool marker = r.IsNone() || r.IsAll();
        const CRectangle wide = marker ? r : Grown(r, 3), near = marker ? r : Grown(r, 2);
        auto meets = [](CRectangle const& a, CRectangle const& b) {
            return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        };
        auto blocks = [&](stItem const& item) {
            if (item.owner >= 0 && static_cast<size_t>(item.owner) < m_disabled.size() &&
                m_disabled[static_cast<size_t>(item.owner)])
                return false;
            if (item.kind & (Box | Tab))
                return meets(wide, item.r);
            if (item.kind & (Caption | Symbol))
                return meets(near, item.r);
            return lines && (item.kind & Line) && item.owner != owner && meets(r, item.r);
        };
        for (size_t j = 0; j < m_blocker.size(); ++j)
            if (m_blocker[j] < m_items.size() && blocks(m_items[m_blocker[j]]))
            {
                ToFront(m_blocker[j], j);
                return true;
            }
        int c0, c1, r0, r1;
        Range(wide, c0, c1, r0, r1);
        for (int b = r0; b <= r1; ++b)
            for (int a = c0; a <= c1; ++a)
                if (AnyIn(static_cast<size_t>(b * m_cols + a), [&](stItem const& item) {
                        if (!blocks(item))
                            return false;
                        ToFront(static_cast<uint32_t>(&item - m_items.data()), m_blocker.size() - 1);
                        return true;
                    }))
                    return true;
        return false;
    }

private:
    static constexpr double kBucket = 96.0;
    static constexpr double kMostBuckets = double{1 << 21};
    static constexpr double kMostBucketsASide = 32768.0;
    // The buckets along a length from the bounds' edge (the bucket its end falls in counted), at
    // least one and at most what fits: a place outside the bounds falls in the nearest bucket.
    int Along(double length) const
    {
        const double buckets = length / m_bucket;
        return (buckets > 0 ? static_cast<int>(std::min(buckets, kMostBucketsASide * 2)) : 0) + 1;
    }
    // r (not a marker) grown by d on every side, as Inflate grows it.
    static CRectangle Grown(CRectangle const& r, double d)
    {
        CRectangle g = r;
        g.left -= d;
        g.top -= d;
        g.right += d;
        g.bottom += d;
        if (g.left > g.right)
            std::swap(g.left, g.right);
        if (g.top > g.bottom)
            std::swap(g.top, g.bottom);
        return g;
    }
    struct stItem
    {
        CRectangle r;
        unsigned kind;
        int owner;
    };
    void Range(CRectangle const& r, int& c0, int& c1, int& r0, int& r1) const
    {
        c0 = std::min(m_cols, Along(r.left - m_bounds.left)) - 1;
        c1 = std::min(m_cols, Along(r.right - m_bounds.left)) - 1;
        r0 = std::min(m_rows, Along(r.top - m_bounds.top)) - 1;
        r1 = std::min(m_rows, Along(r.bottom - m_bounds.top)) - 1;
    }

    // Whether test holds for an item of the bucket: those filed at Seal, then those chained after.
    template <class Test>
    bool AnyIn(size_t bucket, Test const& test) const
    {
        for (uint32_t k = m_first[bucket]; k < m_first[bucket + 1]; ++k)
            if (test(m_items[static_cast<size_t>(m_filed[k])]))
                return true;
        for (int link = m_heads[bucket]; link >= 0; link = m_links[static_cast<size_t>(link)].second)
            if (test(m_items[static_cast<size_t>(m_links[static_cast<size_t>(link)].first)]))
                return true;
        return false;
    }

    CRectangle m_bounds;
    double m_bucket = kBucket;
    int m_cols = 1, m_rows = 1;
    std::vector<stItem> m_items;
    bool m_sealed = false;
    std::vector<uint32_t> m_first; // by bucket, where its items filed at Seal begin
    std::vector<int> m_filed;
    std::vector<int> m_heads;                 // by bucket, its last chained link (-1: none)
    std::vector<std::pair<int, int>> m_links; // an item and the bucket's link before it
    std::vector<char> m_disabled;
    // The items that last met a caption's place, the latest first.
    mutable std::array<uint32_t, 4> m_blocker{UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX};
    // Puts item first among the blockers, moving those before place at back by one.
    void ToFront(uint32_t item, size_t at) const
    {
        for (; at > 0; --at)
            m_blocker[at] = m_blocker[at - 1];
        m_blocker[0] = item;
    }
};

CRectangle SegmentRect(CPosition const& a, CPosition const& b)
{
    return CRectangle(std::min(a.x, b.x) - 0.5, std::min(a.y, b.y) - 0.5, std::max(a.x, b.x) + 0.5,
                      std::max(a.y, b.y) + 0.5);
}

double Length(std::vector<CPosition> const& points)
{
    double sum = 0;
    for (size_t i = 1; i < points.size(); ++i)
        sum += std::abs(points[i].x - points[i - 1].x) + std::abs(points[i].y - points[i - 1].y);
    return sum;
}

// A point that is not observed: what the caption search works with.
struct stPoint
{
    double x, y;
};

// The point at arc length s along the route, and whether its piece runs horizontally.
stPoint PointAt(std::vector<CPosition> const& points, double s, bool& horizontal)
{
    for (size_t i = 1; i < points.size(); ++i)
    {
        CPosition const& a = points[i - 1];
        CPosition const& b = points[i];
        const double piece = std::abs(b.x - a.x) + std::abs(b.y - a.y);
        horizontal = a.y == b.y;
        if (s <= piece || i + 1 == points.size())
        {
            const double t = piece > 0 ? std::min(1.0, s / piece) : 0;
            return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
        s -= piece;
    }
    horizontal = true;
    return points.empty() ? stPoint{0, 0} : stPoint{points.front().x, points.front().y};
}

// Caption places along and beside one route, tried in order; each test asks the index.
struct stCaptionPlacer
{
    CRectIndex& index;
    CRectangle bounds;

    bool Free(CRectangle const& r, unsigned kinds, int owner) const
    {
        if (r.left < bounds.left + 2 || r.top < bounds.top + 2 || r.right > bounds.right - 2 ||
            r.bottom > bounds.bottom - 2)
            return false;
        return !index.MeetsNearCaption(r, (kinds & CRectIndex::Line) != 0, owner);
    }

    // The route's points from its middle outward, keeping clear of its end symbols: 6 apart, or
    // farther on a long route, so that a route has at most about 120 of them.
    static void Stations(double length, std::vector<double>& s)
    {
        s.clear();
        const double keep = 18, step = std::max(6.0, length / 120);
        const double middle = length / 2;
        for (double d = 0; middle - d >= keep || middle + d <= length - keep; d += step)
        {
            if (middle + d <= length - keep)
                s.push_back(middle + d);
            if (d > 0 && middle - d >= keep)
                s.push_back(middle - d);
        }
        if (s.empty())
            s.push_back(middle);
    }
};
} // namespace

stRelationLayoutFigures LayOutRelations(CModel& model)
{
    stRelationLayoutFigures figures;
    std::vector<stLine> lines = Lines(model);
    std::vector<size_t> routed;
    for (size_t k = 0; k < lines.size(); ++k)
    {
        stLine& d = lines[k];
        d.line->ClearRoutedPath();
        *d.placed = CRectangle::None;
        d.leader->clear();
        *d.leftOut = false;
        if (d.line->IsAutoRouted() && !d.line->IsSplit())
            routed.push_back(k);
    }
    if (routed.empty())
        return figures;

    stScene scene;
    scene.Collect(model.GetAreas().GetChildren());
    const CRectangle bounds = model.GetRectangleAbsolute();
    CRelationRouter router(bounds);
    for (CRectangle const& box : scene.boxes)
        router.AddBox(box);
    for (CRectangle const& tab : scene.tabs)
        router.AddObstacle(tab);
    for (CRectangle const& frame : scene.frames)
        router.AddFrame(frame);
    std::vector<std::pair<int, int>> pairs;
    for (size_t k : routed)
    {
        auto a = scene.boxOf.find(lines[k].first);
        auto b = scene.boxOf.find(lines[k].second);
        pairs.emplace_back(a == scene.boxOf.end() ? -1 : a->second, b == scene.boxOf.end() ? -1 : b->second);
    }
    std::vector<CRelationRouter::stRoute> routes = router.Route(pairs);

    CRectIndex index(bounds);
    for (CRectangle const& box : scene.boxes)
        index.Insert(box, CRectIndex::Box, -1);
    for (CRectangle const& tab : scene.tabs)
        index.Insert(tab, CRectIndex::Tab, -1);
    for (size_t n = 0; n < routed.size(); ++n)
    {
        CRelationRouter::stRoute const& route = routes[n];
        stLine& d = lines[routed[n]];
        if (route.points.size() < 2)
        {
            ++figures.unrouted;
            continue;
        }
        ++figures.routed;
        figures.overlaps += route.overlaps;
        d.line->SetRoutedPath(route.points, route.startSide, route.endSide);
        for (size_t i = 1; i < route.points.size(); ++i)
            index.Insert(SegmentRect(route.points[i - 1], route.points[i]), CRectIndex::Line, static_cast<int>(n));
        for (CPosition const& end : {route.points.front(), route.points.back()})
            index.Insert(CRectangle(end.x - 7, end.y - 7, end.x + 7, end.y + 7), CRectIndex::Symbol,
                         static_cast<int>(n));
        // The line keeps a copy: the captions are placed along that.
        std::vector<CPosition>().swap(routes[n].points);
    }

    index.Seal();

    // Captions of the short routes first: they have the fewest places.
    std::vector<size_t> order;
    for (size_t n = 0; n < routed.size(); ++n)
        if (lines[routed[n]].caption && lines[routed[n]].line->GetRoutedPath().size() >= 2)
            order.push_back(n);
    std::vector<double> length(routed.size(), 0);
    for (size_t n : order)
        length[n] = Length(lines[routed[n]].line->GetRoutedPath());
    std::stable_sort(order.begin(), order.end(), [&length](size_t a, size_t b) { return length[a] < length[b]; });
    stCaptionPlacer placer{index, bounds};
    // The first free place for a caption of w x h along or beside the route; whether it stands
    // beside it, and the leader to it when it stands a little away.
    // A station's point and whether its piece runs horizontally, worked out once a route.
    std::vector<double> stations;
    std::vector<stPoint> stationPoint;
    std::vector<char> stationKnown;
    auto place = [&](std::vector<CPosition> const& points, double w, double h, int owner, bool& beside,
                     std::vector<CPosition>& leader, bool lastTry) {
        stCaptionPlacer::Stations(Length(points), stations);
        stationPoint.resize(stations.size());
        stationKnown.assign(stations.size(), 0);
        auto station = [&](size_t k, bool& horizontal) -> stPoint const& {
            if (!stationKnown[k])
            {
                bool runs = true;
                stationPoint[k] = PointAt(points, stations[k], runs);
                stationKnown[k] = runs ? 1 : 2;
            }
            horizontal = stationKnown[k] == 1;
            return stationPoint[k];
        };
        CRectangle found = CRectangle::None;
        leader.clear();
        // On the line, over no other line; then beside it, touching it; then a little away with a
        // leader; then on the line over other lines; on the last try, beside it over other lines.
        for (size_t k = 0; k < stations.size(); ++k)
        {
            bool horizontal = true;
            const stPoint& q = station(k, horizontal);
            const CRectangle r(q.x - w / 2, q.y - h / 2, q.x + w / 2, q.y + h / 2);
            if (placer.Free(r, CRectIndex::Line, owner))
            {
                found = r;
                break;
            }
        }
        const bool onLine = !found.IsNone();
        // Beside the line: touching it, then a little away with a leader; along a piece the
        // caption may stand centred on the point or reach from it to either side.
        for (double away : {1.0, 8.0, 16.0, 28.0})
        {
            if (!found.IsNone())
                break;
            for (size_t k = 0; k < stations.size(); ++k)
            {
                bool horizontal = true;
                const stPoint& q = station(k, horizontal);
                const double along = horizontal ? w : h;
                for (double slide : {along / 2, 4.0, along - 4})
                {
                    for (int sign : {-1, 1})
                    {
                        CRectangle r;
                        if (horizontal)
                        {
                            const double top = sign < 0 ? q.y - away - h : q.y + away;
                            r = CRectangle(q.x - slide, top, q.x - slide + w, top + h);
                        }
                        else
                        {
                            const double left = sign < 0 ? q.x - away - w : q.x + away;
                            r = CRectangle(left, q.y - slide, left + w, q.y - slide + h);
                        }
                        if (!placer.Free(r, CRectIndex::Line, owner))
                            continue;
                        if (away > 1)
                        {
                            const CPosition at(q.x, q.y);
                            const CPosition edge = horizontal ? CPosition(q.x, sign < 0 ? r.bottom : r.top)
                                                              : CPosition(sign < 0 ? r.right : r.left, q.y);
                            const CRectangle piece = SegmentRect(at, edge);
                            if (index.Meets(piece, CRectIndex::Box | CRectIndex::Tab | CRectIndex::Caption, -1) ||
                                index.Meets(piece, CRectIndex::Line, owner))
                                continue;
                            leader = {at, edge};
                        }
                        found = r;
                        break;
                    }
                    if (!found.IsNone())
                        break;
                }
                if (!found.IsNone())
                    break;
            }
        }
        const bool besideFound = !onLine && !found.IsNone();
        if (found.IsNone())
            for (size_t k = 0; k < stations.size(); ++k)
            {
                bool horizontal = true;
                const stPoint& q = station(k, horizontal);
                const CRectangle r(q.x - w / 2, q.y - h / 2, q.x + w / 2, q.y + h / 2);
                if (placer.Free(r, 0, owner))
                {
                    found = r;
                    break;
                }
            }
        bool besideOver = false;
        if (found.IsNone() && lastTry)
            for (size_t k = 0; k < stations.size() && found.IsNone(); ++k)
            {
                bool horizontal = true;
                const stPoint& q = station(k, horizontal);
                const double along = horizontal ? w : h;
                for (double slide : {along / 2, 4.0, along - 4})
                    for (int sign : {-1, 1})
                    {
                        const CRectangle r = horizontal ? CRectangle(q.x - slide, sign < 0 ? q.y - 1 - h : q.y + 1,
                                                                     q.x - slide + w, sign < 0 ? q.y - 1 : q.y + 1 + h)
                                                        : CRectangle(sign < 0 ? q.x - 1 - w : q.x + 1, q.y - slide,
                                                                     sign < 0 ? q.x - 1 : q.x + 1 + w, q.y - slide + h);
                        if (found.IsNone() && placer.Free(r, 0, owner))
                        {
                            found = r;
                            besideOver = true;
                        }
                    }
            }
        beside = besideFound || besideOver;
        return found;
    };
    std::vector<size_t> leftOut;
    auto accept = [&](stLine& d, CRectangle const& found, std::vector<CPosition> const& leader, bool beside,
                      int owner) {
        (beside ? figures.captionsBeside : figures.captionsOnLine) += 1;
        *d.placed = found;
        *d.leader = leader;
        // The caption's own place becomes the one found, without a report to the editor.
        CRectangle const now = d.caption->GetRectangleAbsolute();
        CPosition const offset = *d.caption->GetPtrRetrievePositionOffset();
        d.caption->SetPositionOffset(offset.x + found.left - now.left, offset.y + found.top - now.top);
        index.Insert(found, CRectIndex::Caption, owner);
        if (leader.size() == 2)
            index.Insert(SegmentRect(leader[0], leader[1]), CRectIndex::Line, owner);
    };
    for (size_t n : order)
    {
        stLine& d = lines[routed[n]];
        CSizeQuarto const& size = *d.caption->GetPtrRetrieveSize();
        bool beside = false;
        std::vector<CPosition> leader;
        const CRectangle found = place(d.line->GetRoutedPath(), size.GetWidth(), size.GetHeight(), static_cast<int>(n),
                                       beside, leader, false);
        if (found.IsNone())
            leftOut.push_back(n);
        else
            accept(d, found, leader, beside, static_cast<int>(n));
    }
    // A caption with no place: its line leaves and enters by the top and bottom sides instead,
    // where a piece runs through the gap between rows of boxes, if that gives it a place. The
    // new routes go round the captions placed.
    if (!leftOut.empty())
        for (size_t n : order)
            if (!lines[routed[n]].placed->IsNone())
            {
                CRectangle r = *lines[routed[n]].placed;
                r.Inflate(2, 2);
                router.Block(r);
            }
    // Those still without a place, once every other caption is placed: beside the line over other
    // lines, on the route the line has now.
    std::vector<std::pair<size_t, int>> lastTry;
    for (size_t n : leftOut)
    {
        stLine& d = lines[routed[n]];
        CSizeQuarto const& size = *d.caption->GetPtrRetrieveSize();
        const CRelationRouter::stRoute again = router.Reroute(n, CRelationRouter::kTopAndBottom);
        CRectangle found = CRectangle::None;
        bool beside = false;
        std::vector<CPosition> leader;
        const int owner = static_cast<int>(routed.size() + n);
        if (again.points.size() >= 2)
        {
            index.Disable(static_cast<int>(n));
            for (size_t i = 1; i < again.points.size(); ++i)
                index.Insert(SegmentRect(again.points[i - 1], again.points[i]), CRectIndex::Line, owner);
            for (CPosition const& end : {again.points.front(), again.points.back()})
                index.Insert(CRectangle(end.x - 7, end.y - 7, end.x + 7, end.y + 7), CRectIndex::Symbol, owner);
            d.line->SetRoutedPath(again.points, again.startSide, again.endSide);
            found = place(again.points, size.GetWidth(), size.GetHeight(), owner, beside, leader, false);
        }
        if (found.IsNone())
        {
            lastTry.emplace_back(n, again.points.size() >= 2 ? owner : static_cast<int>(n));
            continue;
        }
        accept(d, found, leader, beside, owner);
    }
    for (auto const& [n, owner] : lastTry)
    {
        stLine& d = lines[routed[n]];
        CSizeQuarto const& size = *d.caption->GetPtrRetrieveSize();
        bool beside = false;
        std::vector<CPosition> leader;
        const CRectangle found =
            place(d.line->GetRoutedPath(), size.GetWidth(), size.GetHeight(), owner, beside, leader, true);
        if (found.IsNone())
        {
            *d.placed = CRectangle(0, 0, 0, 0);
            *d.leftOut = true;
            ++figures.captionsLeftOut;
            continue;
        }
        accept(d, found, leader, beside, static_cast<int>(routed.size() + n));
    }
    return figures;
}
} // namespace ERD
} // namespace Diagram
