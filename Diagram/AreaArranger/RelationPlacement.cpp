#include "Diagram/AreaArranger/RelationPlacement.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <utility>

namespace Area
{
namespace Placement
{
void stGraph::AddEdge(int a, int b, int weight)
{
    if (a == b || a < 0 || b < 0 || a >= Count() || b >= Count())
        return;
    auto add = [](std::vector<std::pair<int, int>>& list, int other, int w) {
        auto it = std::lower_bound(list.begin(), list.end(), std::make_pair(other, INT_MIN));
        if (it != list.end() && it->first == other)
            it->second += w;
        else
            list.insert(it, std::make_pair(other, w));
    };
    add(neighbours[static_cast<size_t>(a)], b, weight);
    add(neighbours[static_cast<size_t>(b)], a, weight);
}

bool stGraph::HasEdges() const
{
    for (const auto& list : neighbours)
        if (!list.empty())
            return true;
    return false;
}

namespace
{
// Indices ordered by key, then by index.
std::vector<int> ByKey(const stGraph& graph)
{
    std::vector<int> order(static_cast<size_t>(graph.Count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&graph](int a, int b) {
        return graph.keys[static_cast<size_t>(a)] < graph.keys[static_cast<size_t>(b)];
    });
    return order;
}

int WeightTo(const std::vector<std::pair<int, int>>& list)
{
    int sum = 0;
    for (const auto& entry : list)
        sum += entry.second;
    return sum;
}
} // namespace

std::vector<int> PlacingOrder(const stGraph& graph)
{
    const int n = graph.Count();
    const std::vector<int> byKey = ByKey(graph);
    std::vector<int> rank(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        rank[static_cast<size_t>(byKey[static_cast<size_t>(i)])] = i;

    // Connected groups, each listed from its first member in key order.
    std::vector<int> group(static_cast<size_t>(n), -1);
    std::vector<std::vector<int>> groups;
    for (int start : byKey)
    {
        if (group[static_cast<size_t>(start)] >= 0 || graph.neighbours[static_cast<size_t>(start)].empty())
            continue;
        const int id = static_cast<int>(groups.size());
        groups.emplace_back();
        std::vector<int>& members = groups.back();
        members.push_back(start);
        group[static_cast<size_t>(start)] = id;
        for (size_t i = 0; i < members.size(); ++i)
            for (const auto& next : graph.neighbours[static_cast<size_t>(members[i])])
                if (group[static_cast<size_t>(next.first)] < 0)
                {
                    group[static_cast<size_t>(next.first)] = id;
                    members.push_back(next.first);
                }
    }
    // The largest group first; groups of one size keep the order of their first member's key.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const std::vector<int>& a, const std::vector<int>& b) { return a.size() > b.size(); });

    std::vector<int> order;
    order.reserve(static_cast<size_t>(n));
    std::vector<int> links(static_cast<size_t>(n), 0);
    std::vector<char> placed(static_cast<size_t>(n), 0);
    for (const std::vector<int>& members : groups)
    {
        int start = members.front();
        int startWeight = -1;
        for (int member : members)
        {
            const int weight = WeightTo(graph.neighbours[static_cast<size_t>(member)]);
            if (weight > startWeight ||
                (weight == startWeight && rank[static_cast<size_t>(member)] < rank[static_cast<size_t>(start)]))
            {
                start = member;
                startWeight = weight;
            }
        }
        // The frontier: unplaced children next to the placed ones, most relations into them first.
        std::set<std::pair<int, int>> frontier;
        frontier.insert(std::make_pair(0, rank[static_cast<size_t>(start)]));
        while (!frontier.empty())
        {
            const int v = byKey[static_cast<size_t>(frontier.begin()->second)];
            frontier.erase(frontier.begin());
            placed[static_cast<size_t>(v)] = 1;
            order.push_back(v);
            for (const auto& next : graph.neighbours[static_cast<size_t>(v)])
            {
                const size_t u = static_cast<size_t>(next.first);
                if (placed[u])
                    continue;
                if (links[u] > 0)
                    frontier.erase(std::make_pair(-links[u], rank[u]));
                links[u] += next.second;
                frontier.insert(std::make_pair(-links[u], rank[u]));
            }
        }
    }
    for (int v : byKey)
        if (graph.neighbours[static_cast<size_t>(v)].empty())
            order.push_back(v);
    return order;
}

std::vector<int> AssignGridCells(const stGraph& graph, const std::vector<int>& order, int cols, int rows, QSize cell)
{
    const int n = graph.Count();
    std::vector<int> cellOf(static_cast<size_t>(n), -1);
    if (cols <= 0 || rows <= 0)
        return cellOf;
    const int total = cols * rows;
    // Free cells are counted per block of kBlock x kBlock cells, so that a search for the nearest
    // free cell skips full blocks.
    const int kBlock = 4;
    const int blockCols = (cols + kBlock - 1) / kBlock;
    const int blockRows = (rows + kBlock - 1) / kBlock;
    std::vector<int> blockFree(static_cast<size_t>(blockCols * blockRows), 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            ++blockFree[static_cast<size_t>((r / kBlock) * blockCols + c / kBlock)];
    std::vector<char> used(static_cast<size_t>(total), 0);
    const double cw = std::max(1, cell.width());
    const double ch = std::max(1, cell.height());
    int nextFree = 0;

    struct stPull
    {
        int col, row, weight;
    };
    std::vector<stPull> pulls;
    for (int v : order)
    {
        pulls.clear();
        double tx = 0, ty = 0;
        long weights = 0;
        for (const auto& next : graph.neighbours[static_cast<size_t>(v)])
        {
            const int at = cellOf[static_cast<size_t>(next.first)];
            if (at < 0)
                continue;
            pulls.push_back({at % cols, at / cols, next.second});
            tx += double(at % cols) * next.second;
            ty += double(at / cols) * next.second;
            weights += next.second;
        }
        int best = -1;
        if (graph.neighbours[static_cast<size_t>(v)].empty())
        {
            // Unrelated: the first free cell row by row.
            while (nextFree < total && used[static_cast<size_t>(nextFree)])
                ++nextFree;
            best = nextFree < total ? nextFree : -1;
        }
        else
        {
            if (weights > 0)
            {
                tx /= double(weights);
                ty /= double(weights);
            }
            else
            {
                tx = (cols - 1) / 2.0;
                ty = (rows - 1) / 2.0;
            }
            auto cost = [&](int c, int r) {
                double sum = 0;
                if (pulls.empty())
                    sum = std::abs(c - tx) * cw + std::abs(r - ty) * ch;
                for (const stPull& p : pulls)
                    sum += p.weight * (std::abs(c - p.col) * cw + std::abs(r - p.row) * ch);
                // Among cells of equal distance the one with the most free cells around, which
                // leaves room for the child's own partners, then the one nearest to the middle.
                int around = 0;
                for (int k = 0; k < 4; ++k)
                {
                    const int nc = c + (k == 0) - (k == 1), nr = r + (k == 2) - (k == 3);
                    around +=
                        nc >= 0 && nr >= 0 && nc < cols && nr < rows && !used[static_cast<size_t>(nr * cols + nc)];
                }
                return sum - 1e-2 * around + 1e-4 * ((c - tx) * (c - tx) * cw + (r - ty) * (r - ty) * ch);
            };
            const int bx = std::min(blockCols - 1, std::max(0, static_cast<int>(std::lround(tx)) / kBlock));
            const int by = std::min(blockRows - 1, std::max(0, static_cast<int>(std::lround(ty)) / kBlock));
            double bestCost = 0;
            int foundRing = -1;
            const int rings = std::max(blockCols, blockRows);
            for (int ring = 0; ring <= rings; ++ring)
            {
                if (foundRing >= 0 && ring > foundRing + 1)
                    break;
                for (int qy = by - ring; qy <= by + ring; ++qy)
                {
                    if (qy < 0 || qy >= blockRows)
                        continue;
                    const bool edgeRow = qy == by - ring || qy == by + ring;
                    for (int qx = bx - ring; qx <= bx + ring; qx += (edgeRow || ring == 0) ? 1 : 2 * ring)
                    {
                        if (qx < 0 || qx >= blockCols || blockFree[static_cast<size_t>(qy * blockCols + qx)] == 0)
                            continue;
                        for (int r = qy * kBlock; r < std::min(rows, (qy + 1) * kBlock); ++r)
                            for (int c = qx * kBlock; c < std::min(cols, (qx + 1) * kBlock); ++c)
                            {
                                const int index = r * cols + c;
                                if (used[static_cast<size_t>(index)])
                                    continue;
                                const double value = cost(c, r);
                                if (best < 0 || value < bestCost || (value == bestCost && index < best))
                                {
                                    best = index;
                                    bestCost = value;
                                }
                            }
                        if (best >= 0 && foundRing < 0)
                            foundRing = ring;
                    }
                }
            }
        }
        if (best < 0)
            continue;
        used[static_cast<size_t>(best)] = 1;
        --blockFree[static_cast<size_t>(((best / cols) / kBlock) * blockCols + (best % cols) / kBlock)];
        cellOf[static_cast<size_t>(v)] = best;
    }
    return cellOf;
}

namespace
{
// A spread packing's band of wanted height, in times the height of its square whole.
const double kSpreadBand = 1.5;

// The occupied spans of one column, sorted and merged where they touch.
class CColumn
{
public:
    // The free spans: [start, end), the last one open to the bottom (end INT_MAX).
    template <class TVisit>
    void VisitFreeAround(int y, TVisit visit) const;
    static void Occupy(std::vector<std::pair<int, int>>& spans, int top, int bottom);

    std::vector<std::pair<int, int>> spans;
};

void CColumn::Occupy(std::vector<std::pair<int, int>>& spans, int top, int bottom)
{
    auto it = std::lower_bound(spans.begin(), spans.end(), std::make_pair(top, INT_MIN));
    it = spans.insert(it, std::make_pair(top, bottom));
    // Merge with the previous and the next span where they touch or overlap.
    if (it != spans.begin() && std::prev(it)->second >= it->first)
    {
        auto previous = std::prev(it);
        previous->second = std::max(previous->second, it->second);
        it = spans.erase(it);
        it = std::prev(it);
    }
    while (std::next(it) != spans.end() && std::next(it)->first <= it->second)
    {
        it->second = std::max(it->second, std::next(it)->second);
        spans.erase(std::next(it));
    }
}

// The free spans of a set of spans, as (start, end).
std::vector<std::pair<int, int>> FreeSpans(const std::vector<std::pair<int, int>>& spans)
{
    std::vector<std::pair<int, int>> free;
    int at = INT_MIN / 2;
    for (const auto& span : spans)
    {
        if (span.first > at)
            free.emplace_back(at, span.first);
        at = std::max(at, span.second);
    }
    free.emplace_back(at, INT_MAX);
    return free;
}
} // namespace

std::vector<QPoint> PackInColumns(const stGraph& graph, const std::vector<int>& order, const std::vector<QSize>& sizes,
                                  double aspect, double spread)
{
    const int n = graph.Count();
    std::vector<QPoint> corner(static_cast<size_t>(n), QPoint(0, 0));
    if (n == 0)
        return corner;
    // The column width that wastes the least: a child takes whole columns.
    std::vector<int> widths;
    for (const QSize& size : sizes)
        widths.push_back(std::max(1, size.width()));
    std::sort(widths.begin(), widths.end());
    int columnWidth = widths.back();
    int64_t leastArea = -1;
    for (int percent : {50, 60, 70, 80, 90, 100})
    {
        const int candidate = widths[std::min(widths.size() - 1, (widths.size() - 1) * percent / 100)];
        int64_t area = 0;
        for (const QSize& size : sizes)
            area += int64_t((std::max(1, size.width()) + candidate - 1) / candidate) * candidate *
                    std::max(1, size.height());
        if (leastArea < 0 || area < leastArea || (area == leastArea && candidate > columnWidth))
        {
            leastArea = area;
            columnWidth = candidate;
        }
    }
    auto spanOf = [columnWidth](const QSize& size) {
        return (std::max(1, size.width()) + columnWidth - 1) / columnWidth;
    };
    int widest = 1;
    for (const QSize& size : sizes)
        widest = std::max(widest, spanOf(size));
    const double side = std::sqrt(double(leastArea) * std::max(0.1, aspect));
    const int square = std::max(widest, static_cast<int>(std::lround(side / columnWidth)));
    // Spread: more columns than the square's, and a band of kSpreadBand times the square's height,
    // so that tables find places above and below a frame about as tall as the square too.
    const double height = double(leastArea) / (double(square) * columnWidth) * (spread > 1.0 ? kSpreadBand : 1.0);
    const int columns = std::max(square, static_cast<int>(std::lround(side * std::max(1.0, spread) / columnWidth)));

    std::vector<CColumn> grid(static_cast<size_t>(columns));
    std::vector<double> cx(static_cast<size_t>(n), 0), cy(static_cast<size_t>(n), 0);
    std::vector<char> placed(static_cast<size_t>(n), 0);
    struct stPull
    {
        double x, y;
        int weight;
        bool framed;
    };
    std::vector<stPull> pulls;
    std::vector<int> byDistance(static_cast<size_t>(columns));
    std::vector<std::pair<int, int>> merged;
    double sumX = 0, sumY = 0;
    int placedCount = 0;
    for (int v : order)
    {
        const QSize size = sizes[static_cast<size_t>(v)];
        const int span = spanOf(size);
        const int h = std::max(1, size.height());
        const double halfWidth = span * columnWidth / 2.0;
        pulls.clear();
        double tx = 0, ty = 0;
        long weights = 0;
        const std::vector<stGraph::stAnchor>& anchors = graph.anchors[static_cast<size_t>(v)];
        if (anchors.empty())
            for (const auto& next : graph.neighbours[static_cast<size_t>(v)])
            {
                const size_t u = static_cast<size_t>(next.first);
                if (!placed[u])
                    continue;
                pulls.push_back({cx[u], cy[u], next.second, false});
                tx += cx[u] * next.second;
                ty += cy[u] * next.second;
                weights += next.second;
            }
        else
            // Each relation pulls the child's centre to where its own end then meets the other's.
            for (const stGraph::stAnchor& anchor : anchors)
            {
                const size_t u = static_cast<size_t>(anchor.other);
                if (u >= placed.size() || !placed[u])
                    continue;
                const QPoint to = corner[u] + anchor.partner - anchor.self;
                pulls.push_back({to.x() + halfWidth, to.y() + h / 2.0, 1, anchor.framed});
                tx += pulls.back().x;
                ty += pulls.back().y;
                ++weights;
            }
        if (weights > 0)
        {
            tx /= double(weights);
            ty /= double(weights);
        }
        else if (placedCount > 0)
        {
            // A new group or an unrelated child: as near as it gets to the middle of those placed.
            tx = sumX / placedCount;
            ty = sumY / placedCount;
        }
        else
        {
            tx = columns * columnWidth / 2.0;
            ty = 0;
        }
        const bool unrelated = false;
        // Past the wanted height a place costs as much again as its distance.
        auto cost = [&](int column, int top) {
            const double x = column * columnWidth + halfWidth;
            const double y = top + h / 2.0;
            double sum = 0;
            if (unrelated)
                return double(top) + 1e-3 * column;
            if (pulls.empty())
                sum = std::abs(x - tx) + std::abs(y - ty);
            double nearest = -1, nearestFramed = -1;
            for (const stPull& p : pulls)
            {
                const double d = std::abs(x - p.x) + std::abs(y - p.y);
                sum += p.weight * d;
                nearest = nearest < 0 ? d : std::min(nearest, d);
                if (p.framed)
                    nearestFramed = nearestFramed < 0 ? d : std::min(nearestFramed, d);
            }
            // Pulled from boxes inside frames by several relations, a child costs its distance to
            // the nearest partner once more, and to the nearest partner inside a frame once more:
            // the sum alone is as low anywhere between the partners, and its middle leaves every
            // line long, where a place beside one partner (at a frame's rim) makes that line short.
            if (!anchors.empty() && pulls.size() > 1)
                sum += nearest + std::max(0.0, nearestFramed);
            // Outside the band of the wanted height around the first child, a place costs twice
            // its distance beyond.
            const double beyond = std::max(0.0, -height / 2 - top) + std::max(0.0, top + h - height / 2);
            return sum + 2 * beyond * std::max<long>(1, weights);
        };
        const long bound = std::max<long>(1, weights);
        std::iota(byDistance.begin(), byDistance.end(), 0);
        std::stable_sort(byDistance.begin(), byDistance.end(), [&](int a, int b) {
            return std::abs(a * columnWidth + halfWidth - tx) < std::abs(b * columnWidth + halfWidth - tx);
        });
        int bestColumn = -1, bestTop = 0;
        double bestCost = 0;
        for (int column : byDistance)
        {
            if (column + span > columns)
                continue;
            const double dx = std::abs(column * columnWidth + halfWidth - tx);
            if (!unrelated && bestColumn >= 0 && dx * bound >= bestCost)
                break;
            merged.clear();
            for (int k = column; k < column + span; ++k)
                merged.insert(merged.end(), grid[static_cast<size_t>(k)].spans.begin(),
                              grid[static_cast<size_t>(k)].spans.end());
            if (span > 1)
                std::sort(merged.begin(), merged.end());
            const int wantTop = unrelated ? 0 : static_cast<int>(std::lround(ty - h / 2.0));
            for (const auto& gap : FreeSpans(merged))
            {
                if (gap.second != INT_MAX && gap.second - gap.first < h)
                    continue;
                const int top = gap.second == INT_MAX ? std::max(gap.first, wantTop)
                                                      : std::min(std::max(gap.first, wantTop), gap.second - h);
                const double value = cost(column, top);
                if (bestColumn < 0 || value < bestCost)
                {
                    bestColumn = column;
                    bestTop = top;
                    bestCost = value;
                }
                if (unrelated)
                    break;
            }
        }
        for (int k = bestColumn; k < bestColumn + span; ++k)
            CColumn::Occupy(grid[static_cast<size_t>(k)].spans, bestTop, bestTop + h);
        corner[static_cast<size_t>(v)] = QPoint(bestColumn * columnWidth, bestTop);
        cx[static_cast<size_t>(v)] = bestColumn * columnWidth + halfWidth;
        cy[static_cast<size_t>(v)] = bestTop + h / 2.0;
        placed[static_cast<size_t>(v)] = 1;
        sumX += cx[static_cast<size_t>(v)];
        sumY += cy[static_cast<size_t>(v)];
        ++placedCount;
    }
    // The packing starts at its corner: no empty columns or rows before the first child.
    int top = INT_MAX, left = INT_MAX;
    for (const QPoint& p : corner)
    {
        top = std::min(top, p.y());
        left = std::min(left, p.x());
    }
    for (QPoint& p : corner)
        p -= QPoint(left, top);
    return corner;
}

namespace
{
// A link counts in full up to kFarShareOfSide times the side of its frame in box sizes (the
// square root of the boxes it holds), from kFarSizes to kFarSizesMost, and a kFarShare-th of the
// rest.
const double kFarSizes = 2.7;
const double kFarSizesMost = 5.4;
const int64_t kFarShare = 8;
const double kFarShareOfSide = 0.54;
// A link's cost counts a kCentreShare-th of the distance between the boxes' centres beyond the gap
// between their rooms.
const int64_t kCentreShare = 5;

// A run of elements of a list: a box's partners (in the boxes' order) or its links.
template <class T>
struct stSpan
{
    const T* first;
    const T* last;
    const T* begin() const { return first; }
    const T* end() const { return last; }
    size_t size() const { return static_cast<size_t>(last - first); }
    bool empty() const { return first == last; }
    const T& operator[](size_t k) const { return first[k]; }
};

// The boxes of ExchangePlaces with their places as they change: each box's corner in its group,
// and a group's origin as its owner's corner on the canvas plus the owner's inset.
class CPlaces
{
public:
    CPlaces(const std::vector<stPlacedBox>& boxes, const std::vector<int>& owners,
            const std::vector<std::pair<int, int>>& links)
        : m_boxes(boxes), m_owners(owners), m_partnersFrom(boxes.size() + 1, 0)
    {
        const int count = static_cast<int>(boxes.size());
        m_spots.resize(boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i)
            m_spots[i].corner = QPoint(boxes[i].left, boxes[i].top);
        const auto valid = [count](const std::pair<int, int>& link) {
            return link.first != link.second && link.first >= 0 && link.second >= 0 && link.first < count &&
                   link.second < count;
        };
        // The partners of all boxes in one list, box after box.
        for (const auto& link : links)
            if (valid(link))
            {
                ++m_partnersFrom[static_cast<size_t>(link.first) + 1];
                ++m_partnersFrom[static_cast<size_t>(link.second) + 1];
            }
        std::partial_sum(m_partnersFrom.begin(), m_partnersFrom.end(), m_partnersFrom.begin());
        m_partners.resize(m_partnersFrom.back());
        std::vector<size_t> filled(m_partnersFrom.begin(), m_partnersFrom.end() - 1);
        for (const auto& link : links)
            if (valid(link))
            {
                m_partners[filled[static_cast<size_t>(link.first)]++] = link.second;
                m_partners[filled[static_cast<size_t>(link.second)]++] = link.first;
            }
        // In the boxes' order, whatever the links' order.
        for (size_t i = 0; i < boxes.size(); ++i)
        {
            std::sort(m_partners.begin() + static_cast<std::ptrdiff_t>(m_partnersFrom[i]),
                      m_partners.begin() + static_cast<std::ptrdiff_t>(m_partnersFrom[i + 1]));
            m_spots[i].from = static_cast<uint32_t>(m_partnersFrom[i]);
            m_spots[i].to = static_cast<uint32_t>(m_partnersFrom[i + 1]);
        }
        int groups = static_cast<int>(owners.size());
        for (const stPlacedBox& box : boxes)
            groups = std::max(groups, box.group + 1);
        m_owners.resize(static_cast<size_t>(groups), -1);
        m_members.resize(static_cast<size_t>(groups));
        m_inset.resize(static_cast<size_t>(groups));
        m_base.resize(static_cast<size_t>(groups));
        m_bounds.assign(static_cast<size_t>(groups), {INT_MAX, INT_MAX, INT_MIN, INT_MIN});
        // A box size: the median of the movable rooms' mean sides.
        std::vector<int> sides;
        for (const stPlacedBox& box : boxes)
            if (box.movable)
                sides.push_back((box.right - box.left + box.bottom - box.top) / 2);
        m_far = INT64_MAX;
        int64_t side = 0;
        if (!sides.empty())
        {
            auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
            std::nth_element(sides.begin(), middle, sides.end());
            side = std::max(1, *middle);
            m_far = 0;
        }
        // Per box, how far its links count in full: a share of the side of the frame it lies in
        // below the top level's frame (its module), in box sizes; the boxes of that level count
        // as one frame.
        m_farOf.assign(static_cast<size_t>(count), INT64_MAX);
        if (side > 0)
        {
            std::vector<char> holds(static_cast<size_t>(count), 0);
            for (int owner : m_owners)
                if (owner >= 0 && owner < count)
                    holds[static_cast<size_t>(owner)] = 1;
            // The frame a box lies in one level below the top level's (a module under the
            // project), else the group of the box's own level (-1 - group).
            std::vector<int> root(static_cast<size_t>(count), -1);
            auto groupOf = [&boxes, groups](int i) {
                const int group = boxes[static_cast<size_t>(i)].group;
                return group >= 0 && group < groups ? group : -1;
            };
            auto ownerOf = [this, count](int group) {
                const int owner = group >= 0 ? m_owners[static_cast<size_t>(group)] : -1;
                return owner >= 0 && owner < count ? owner : -1;
            };
            for (int i = 0; i < count; ++i)
            {
                int below = i, top = i;
                for (int depth = 0, owner = ownerOf(groupOf(top)); owner >= 0 && depth < 64;
                     ++depth, owner = ownerOf(groupOf(top)))
                {
                    below = top;
                    top = owner;
                }
                root[static_cast<size_t>(i)] = holds[static_cast<size_t>(below)] ? below : -1 - groupOf(below);
            }
            m_root = root;
            std::map<int, int> leaves;
            for (int i = 0; i < count; ++i)
                if (!holds[static_cast<size_t>(i)])
                    ++leaves[root[static_cast<size_t>(i)]];
            for (int i = 0; i < count; ++i)
            {
                const double sizes = std::min<double>(
                    kFarSizesMost,
                    std::max<double>(kFarSizes,
                                     kFarShareOfSide * std::sqrt(double(leaves[root[static_cast<size_t>(i)]]))));
                m_farOf[static_cast<size_t>(i)] = static_cast<int64_t>(2 * sizes * double(side));
            }
        }
        for (int i = 0; i < count; ++i)
        {
            const stPlacedBox& box = boxes[static_cast<size_t>(i)];
            if (box.group < 0)
                continue;
            const size_t g = static_cast<size_t>(box.group);
            m_members[g].push_back(i);
            std::array<int, 4>& b = m_bounds[g];
            b = {std::min(b[0], box.left + box.spare), std::min(b[1], box.top + box.spare),
                 std::max(b[2], box.right - box.spare), std::max(b[3], box.bottom - box.spare)};
            const int owner = m_owners[g];
            m_base[g] = box.origin;
            if (owner >= 0 && owner < count)
                m_inset[g] = box.origin - Canvas(owner, Corner(owner), true);
        }
    }

    int Count() const { return static_cast<int>(m_boxes.size()); }
    int Groups() const { return static_cast<int>(m_members.size()); }
    const stPlacedBox& Box(int i) const { return m_boxes[static_cast<size_t>(i)]; }
    const std::vector<int>& Members(int g) const { return m_members[static_cast<size_t>(g)]; }
    stSpan<int> Partners(int i) const
    {
        const int* list = m_partners.data();
        const stSpot& spot = m_spots[static_cast<size_t>(i)];
        return {list + spot.from, list + spot.to};
    }
    int Owner(int g) const { return m_owners[static_cast<size_t>(g)]; }
    const QPoint& Corner(int i) const { return m_spots[static_cast<size_t>(i)].corner; }
    std::vector<QPoint> Corners() const
    {
        std::vector<QPoint> corners;
        corners.reserve(m_spots.size());
        for (const stSpot& spot : m_spots)
            corners.push_back(spot.corner);
        return corners;
    }
    const std::array<int, 4>& Bounds(int g) const { return m_bounds[static_cast<size_t>(g)]; }
    int Width(int i) const { return Box(i).right - Box(i).left; }
    int Height(int i) const { return Box(i).bottom - Box(i).top; }

    // A box's corner on the canvas with its corner in its group at at; initial: from the input's
    // origins (while the insets are measured).
    QPoint Canvas(int i, QPoint at, bool initial = false) const
    {
        const int g = Box(i).group;
        if (initial || g < 0)
            return Box(i).origin + at;
        const int owner = m_owners[static_cast<size_t>(g)];
        if (owner < 0)
            return m_base[static_cast<size_t>(g)] + at;
        return Canvas(owner, Corner(owner)) + m_inset[static_cast<size_t>(g)] + at;
    }

    // Twice the box's centre on the canvas.
    QPoint Centre(int i, QPoint at) const
    {
        if (m_centresKept)
        {
            const stSpot& spot = m_spots[static_cast<size_t>(i)];
            return spot.centre + 2 * (at - spot.corner);
        }
        const QPoint c = Canvas(i, at);
        return QPoint(2 * c.x() + Width(i), 2 * c.y() + Height(i));
    }
    QPoint Centre(int i) const { return Centre(i, Corner(i)); }

    // The length of box i's links at its corner: once the centres are kept, kept until it or a
    // partner moves.
    int64_t Length(int i)
    {
        if (!m_centresKept)
            return LengthAt(i, Corner(i), -1);
        int64_t& kept = m_spots[static_cast<size_t>(i)].length;
        if (kept < 0)
            kept = LengthAt(i, Corner(i), -1);
        return kept;
    }

    // Keeps every box's centre from here on: only boxes without boxes of their own move after.
    // roomGrid: large groups' rooms are kept in cells for the fits.
    void KeepCentres(bool roomGrid)
    {
        std::vector<QPoint> centres;
        centres.reserve(m_boxes.size());
        for (int i = 0; i < Count(); ++i)
            centres.push_back(Centre(i));
        for (size_t i = 0; i < m_spots.size(); ++i)
            m_spots[i].centre = centres[i];
        m_centresKept = true;
        if (roomGrid)
            IndexRooms();
    }

    // Moves a box to another corner in its group; once the centres are kept, only a box without
    // boxes of its own.
    void Move(int a, QPoint at)
    {
        stSpot& spot = m_spots[static_cast<size_t>(a)];
        if (m_centresKept)
        {
            spot.centre += 2 * (at - spot.corner);
            ShareCentre(a);
            Forget(a);
        }
        Unindex(a);
        spot.corner = at;
        Index(a);
    }

    // The member of group g that is box i or holds it, -1 for none.
    int MemberHolding(int i, int g) const
    {
        for (int depth = 0; i >= 0 && depth < 64; ++depth)
        {
            const int group = Box(i).group;
            if (group == g)
                return i;
            if (group < 0)
                return -1;
            i = m_owners[static_cast<size_t>(group)];
        }
        return -1;
    }

    // Exchanges the places of two boxes without boxes of their own.
    void Exchange(int a, int b)
    {
        stSpot& one = m_spots[static_cast<size_t>(a)];
        stSpot& other = m_spots[static_cast<size_t>(b)];
        if (m_centresKept)
        {
            one.centre += 2 * (other.corner - one.corner);
            other.centre += 2 * (one.corner - other.corner);
            ShareCentre(a);
            ShareCentre(b);
            Forget(a);
            Forget(b);
        }
        Unindex(a);
        Unindex(b);
        std::swap(one.corner, other.corner);
        Index(a);
        Index(b);
    }

    // What the link of boxes i and q between two (doubled) centres costs (Cost): past the farther
    // reach of the two boxes (or the median link, FarFromLinks) only a kFarShare-th of the rest,
    // so that making many links short outweighs making a few long ones shorter still.
    int64_t Distance(int i, int q, QPoint a, QPoint b) const { return Cost(Reach(i, q), a, b, Span(i, q)); }
    // The sums of two boxes' rooms' widths and heights: how far apart their (doubled) centres lie,
    // across or down, where the rooms touch.
    QPoint Span(int i, int q) const { return QPoint(Width(i) + Width(q), Height(i) + Height(q)); }
    // How far the link of boxes i and q counts in full.
    int64_t Reach(int i, int q) const
    {
        return std::max(m_far, std::max(m_farOf[static_cast<size_t>(i)], m_farOf[static_cast<size_t>(q)]));
    }
    // What a link between two (doubled) centres of rooms whose sides sum to span costs that counts
    // in full up to far: the gap between the rooms (where the line runs), and a kCentreShare-th of
    // what the centres' distance adds to it, so that of two places with the same gap the one more
    // level with the partner wins. It changes by no more than the distance does.
    static int64_t Cost(int64_t far, QPoint a, QPoint b, QPoint span)
    {
        const int64_t dx = std::abs(a.x() - b.x()), dy = std::abs(a.y() - b.y());
        const int64_t gap = std::max<int64_t>(0, dx - span.x()) + std::max<int64_t>(0, dy - span.y());
        const int64_t d = gap + (dx + dy - gap) / kCentreShare;
        return d > far ? far + (d - far) / kFarShare : d;
    }

    // The length of a box's links with its corner at at, those to other left out.
    int64_t LengthAt(int i, QPoint at, int other) const
    {
        const QPoint c = Centre(i, at);
        int64_t sum = 0;
        if (!m_links.empty())
        {
            const stSpot& spot = m_spots[static_cast<size_t>(i)];
            const stLink* link = m_links.data() + spot.from;
            const stLink* const last = m_links.data() + spot.to;
            for (; link != last; ++link)
                if (link->partner != other)
                    sum += Cost(link->reach, c, link->centre, link->span);
            return sum;
        }
        for (int q : Partners(i))
            if (q != other)
                sum += Distance(i, q, c, Centre(q));
        return sum;
    }

    // The links between boxes a and b (between of them) with a at toA and b at toB, and again
    // where the two stand now: both boxes' lengths hold those links, so an exchange gives them
    // back once and counts them once at the new places.
    int64_t LinksBetween(int a, QPoint toA, int b, QPoint toB, int64_t between) const
    {
        if (!between)
            return 0;
        return between * (Distance(a, b, Centre(a, toA), Centre(b, toB)) + Distance(a, b, Centre(a), Centre(b)));
    }
    // What box a at toA and b at toB shorten their links by.
    int64_t ExchangeGain(int a, QPoint toA, int b, QPoint toB, int64_t between)
    {
        return Length(a) + Length(b) - LengthAt(a, toA, b) - LengthAt(b, toB, a) -
               LinksBetween(a, toA, b, toB, between);
    }

    // A room at its box's corner: the box and the room's sides.
    struct stRoom
    {
        int box, left, top, right, bottom;
    };

    // The room of box i at at stays in its group's bounds and meets no other room of the group
    // (skip's taken to be at skipAt).
    bool Fits(int i, QPoint at, int skip, QPoint skipAt) const { return FitsLeaving(i, at, skip, skipAt, nullptr); }

    // Fits, but where the room covers left (the room of a box that leaves it: an exchange) it may
    // meet what that one met.
    bool FitsLeaving(int i, QPoint at, int skip, QPoint skipAt, const stRoom* left) const
    {
        const int l = at.x(), t = at.y(), r = at.x() + Width(i), b = at.y() + Height(i);
        const std::array<int, 4>& g = Bounds(Box(i).group);
        if (l < g[0] || t < g[1] || r > g[2] || b > g[3])
            return false;
        if (skip >= 0 && skip != i && Box(skip).group == Box(i).group && l < skipAt.x() + Width(skip) &&
            skipAt.x() < r && t < skipAt.y() + Height(skip) && skipAt.y() < b)
            return false;
        // The parts of the room to test: all of it, or what lies outside left.
        std::array<std::array<int, 4>, 4> parts;
        size_t count = 0;
        if (!left)
            parts[count++] = {l, t, r, b};
        else
        {
            const int il = std::max(l, left->left), ir = std::min(r, left->right);
            if (l < left->left)
                parts[count++] = {l, t, std::min(r, left->left), b};
            if (r > left->right)
                parts[count++] = {std::max(l, left->right), t, r, b};
            if (il < ir && t < left->top)
                parts[count++] = {il, t, ir, std::min(b, left->top)};
            if (il < ir && b > left->bottom)
                parts[count++] = {il, std::max(t, left->bottom), ir, b};
        }
        const size_t group = static_cast<size_t>(Box(i).group);
        for (size_t p = 0; p < count; ++p)
        {
            const int pl = parts[p][0], pt = parts[p][1], pr = parts[p][2], pb = parts[p][3];
            if (pl >= pr || pt >= pb)
                continue;
            if (group < m_grid.size() && !m_grid[group].cells.empty())
            {
                const stRoomGrid& grid = m_grid[group];
                // A room that meets this one shares a point with it, so lies in one of its cells.
                const std::array<int, 4> span = grid.Span(pl, pt, pr, pb);
                for (int y = span[1]; y <= span[3]; ++y)
                    for (int x = span[0]; x <= span[2]; ++x)
                        for (const stRoom& m : grid.cells[static_cast<size_t>(y * grid.cols + x)])
                            if (m.box != i && m.box != skip && pl < m.right && m.left < pr && pt < m.bottom &&
                                m.top < pb)
                                return false;
                continue;
            }
            for (int m : Members(Box(i).group))
            {
                if (m == i || m == skip)
                    continue;
                const QPoint& c = Corner(m);
                if (pl < c.x() + Width(m) && c.x() < pr && pt < c.y() + Height(m) && c.y() < pb)
                    return false;
            }
        }
        return true;
    }

    stRoom RoomOf(int i) const
    {
        const QPoint& c = Corner(i);
        return {i, c.x(), c.y(), c.x() + Width(i), c.y() + Height(i)};
    }

    // The rooms of the members of box i's group but i that reach into the band [from, to) across
    // the group (along x where across, else along y) and that keep takes, in the members' order.
    template <class F>
    const std::vector<stRoom>& InBand(int i, int from, int to, bool across, F keep) const
    {
        std::vector<stRoom>& found = m_band;
        found.clear();
        const auto meets = [&](const stRoom& m) {
            return m.box != i && (across ? m.left : m.top) < to && from < (across ? m.right : m.bottom) && keep(m);
        };
        const size_t group = static_cast<size_t>(Box(i).group);
        if (group >= m_grid.size() || m_grid[group].cells.empty())
        {
            for (int m : Members(Box(i).group))
            {
                const stRoom room = RoomOf(m);
                if (meets(room))
                    found.push_back(room);
            }
            return found;
        }
        // Every room lies within the group's bounds, so in the cells of the band's columns (rows).
        const stRoomGrid& grid = m_grid[group];
        const std::array<int, 4> span =
            across ? grid.Span(from, grid.top, to, grid.top + 1) : grid.Span(grid.left, from, grid.left + 1, to);
        const int first = across ? span[0] : span[1], last = across ? span[2] : span[3];
        if (++m_stamp == 0)
        {
            std::fill(m_seen.begin(), m_seen.end(), 0);
            m_stamp = 1;
        }
        m_seen.resize(m_boxes.size(), 0);
        for (int line = first; line <= last; ++line)
            for (const stRoom& m : (across ? grid.columns : grid.rowsOf)[static_cast<size_t>(line)])
                if (m_seen[static_cast<size_t>(m.box)] != m_stamp)
                {
                    m_seen[static_cast<size_t>(m.box)] = m_stamp;
                    if (meets(m))
                        found.push_back(m);
                }
        std::sort(found.begin(), found.end(), [](const stRoom& a, const stRoom& b) { return a.box < b.box; });
        return found;
    }

    // Boxes a and b may change places: of one size, or each room fits at the other's corner.
    bool CanExchange(int a, int b) const
    {
        const QPoint& atA = Corner(a);
        const QPoint& atB = Corner(b);
        const bool same = Width(a) == Width(b) && Height(a) == Height(b);
        return same || (Fits(a, atB, b, atA) && Fits(b, atA, a, atB));
    }
    // Box a may go to toA and b to toB, each within its group and the room the other leaves.
    bool CanExchangeTo(int a, QPoint toA, int b, QPoint toB) const
    {
        const stRoom roomA = RoomOf(a), roomB = RoomOf(b);
        return FitsLeaving(a, toA, b, toB, &roomB) && FitsLeaving(b, toB, a, toA, &roomA);
    }

private:
    // The rooms of a group in square cells over its bounds; without cells (a small group, or one
    // with an empty room) a fit scans the group's members.
    struct stRoomGrid
    {
        int left = 0, top = 0, cell = 1, cols = 0, rows = 0;
        std::vector<std::vector<stRoom>> cells;
        // The rooms in each column and in each row of cells.
        std::vector<std::vector<stRoom>> columns, rowsOf;

        // The first and last column and row of the cells the rectangle [l, r) x [t, b) covers.
        std::array<int, 4> Span(int l, int t, int r, int b) const
        {
            const auto column = [this](int x) {
                return std::min(cols - 1, std::max(0, static_cast<int>((int64_t(x) - left) / cell)));
            };
            const auto row = [this](int y) {
                return std::min(rows - 1, std::max(0, static_cast<int>((int64_t(y) - top) / cell)));
            };
            return {column(l), row(t), column(std::max(l, r - 1)), row(std::max(t, b - 1))};
        }
    };

    // Builds the cells of every group of kGridFrom members or more whose rooms all have an extent.
    void IndexRooms()
    {
        const size_t kGridFrom = 24;
        m_grid.assign(m_members.size(), stRoomGrid());
        for (size_t g = 0; g < m_members.size(); ++g)
        {
            const std::vector<int>& members = m_members[g];
            if (members.size() < kGridFrom)
                continue;
            std::vector<int> sides;
            for (int m : members)
            {
                if (Width(m) <= 0 || Height(m) <= 0)
                    break;
                sides.push_back((Width(m) + Height(m)) / 2);
            }
            if (sides.size() != members.size())
                continue;
            std::nth_element(sides.begin(), sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2), sides.end());
            stRoomGrid& grid = m_grid[g];
            const std::array<int, 4>& bounds = m_bounds[g];
            const int64_t width = std::max<int64_t>(1, int64_t(bounds[2]) - bounds[0]);
            const int64_t height = std::max<int64_t>(1, int64_t(bounds[3]) - bounds[1]);
            int64_t cell = std::max(1, sides[sides.size() / 2]);
            // About a cell a room, at most four.
            while (((width + cell - 1) / cell) * ((height + cell - 1) / cell) > 4 * int64_t(members.size()))
                cell *= 2;
            grid.left = bounds[0];
            grid.top = bounds[1];
            grid.cell = static_cast<int>(cell);
            grid.cols = static_cast<int>((width + cell - 1) / cell);
            grid.rows = static_cast<int>((height + cell - 1) / cell);
            grid.cells.resize(static_cast<size_t>(grid.cols) * static_cast<size_t>(grid.rows));
            grid.columns.resize(static_cast<size_t>(grid.cols));
            grid.rowsOf.resize(static_cast<size_t>(grid.rows));
            for (int m : members)
                Index(m);
        }
    }

    // Enters box i's room at its corner into its group's cells, columns and rows, or takes it out.
    void Index(int i)
    {
        const stRoom room = RoomOf(i);
        Cells(i, [&room](std::vector<stRoom>& cell) { cell.push_back(room); });
    }
    void Unindex(int i)
    {
        Cells(i, [i](std::vector<stRoom>& cell) {
            const auto at = std::find_if(cell.begin(), cell.end(), [i](const stRoom& m) { return m.box == i; });
            if (at != cell.end())
                cell.erase(at);
        });
    }
    // Applies f to each cell, column and row of cells that box i's room covers.
    template <class F>
    void Cells(int i, F f)
    {
        const int g = Box(i).group;
        if (g < 0 || static_cast<size_t>(g) >= m_grid.size() || m_grid[static_cast<size_t>(g)].cells.empty())
            return;
        stRoomGrid& grid = m_grid[static_cast<size_t>(g)];
        const QPoint& c = Corner(i);
        const std::array<int, 4> span = grid.Span(c.x(), c.y(), c.x() + Width(i), c.y() + Height(i));
        for (int y = span[1]; y <= span[3]; ++y)
            for (int x = span[0]; x <= span[2]; ++x)
                f(grid.cells[static_cast<size_t>(y * grid.cols + x)]);
        for (int x = span[0]; x <= span[2]; ++x)
            f(grid.columns[static_cast<size_t>(x)]);
        for (int y = span[1]; y <= span[3]; ++y)
            f(grid.rowsOf[static_cast<size_t>(y)]);
    }

    const std::vector<stPlacedBox>& m_boxes;
    std::vector<int> m_owners;
    // The partners of box i: m_partners[m_partnersFrom[i]] up to m_partnersFrom[i + 1].
    std::vector<int> m_partners;
    std::vector<size_t> m_partnersFrom;
    // Per box, what a look at it reads together: its corner, its (doubled) centre once kept, where
    // its partners (and links) lie, and its links' length at its corner (-1 for unknown).
    struct alignas(32) stSpot
    {
        QPoint corner, centre;
        uint32_t from = 0, to = 0;
        int64_t length = -1;
    };
    std::vector<stSpot> m_spots;
    bool m_centresKept = false;
    std::vector<std::vector<int>> m_members;
    std::vector<QPoint> m_inset, m_base;
    std::vector<std::array<int, 4>> m_bounds;
    int64_t m_far = 0;
    std::vector<int64_t> m_farOf;
    std::vector<stRoomGrid> m_grid;
    // InBand's result and the boxes it met, by stamp.
    mutable std::vector<stRoom> m_band;
    mutable std::vector<uint32_t> m_seen;
    mutable uint32_t m_stamp = 0;
    // Per box, the frame it lies in below the top level's (else -1 - its group), as the reach counts it.
    std::vector<int> m_root;

public:
    // Whether two boxes lie in one frame below the top level's (a module).
    bool SameRoot(int i, int q) const
    {
        return m_root.empty() || m_root[static_cast<size_t>(i)] == m_root[static_cast<size_t>(q)];
    }

    // The length of all links.
    int64_t TotalLength() const
    {
        int64_t sum = 0;
        for (int i = 0; i < Count(); ++i)
            for (int q : Partners(i))
                if (i < q)
                    sum += Distance(i, q, Centre(i), Centre(q));
        return sum;
    }

    // The length of all links between the near sides of their boxes' rooms, doubled.
    int64_t TotalGap() const
    {
        int64_t sum = 0;
        for (int i = 0; i < Count(); ++i)
            for (int q : Partners(i))
                if (i < q)
                {
                    const QPoint a = Centre(i), b = Centre(q);
                    sum += std::max<int64_t>(0, std::abs(a.x() - b.x()) - Width(i) - Width(q)) +
                           std::max<int64_t>(0, std::abs(a.y() - b.y()) - Height(i) - Height(q));
                }
        return sum;
    }

    // Links count in full up to the median link's length at least.
    void FarFromLinks()
    {
        if (m_far == INT64_MAX)
            return;
        std::vector<int64_t> lengths;
        for (int i = 0; i < Count(); ++i)
            for (int q : Partners(i))
                if (i < q)
                {
                    const QPoint a = Centre(i), b = Centre(q);
                    lengths.push_back(std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()));
                }
        if (lengths.empty())
            return;
        std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
        m_far = std::max(m_far, lengths[lengths.size() / 2]);
    }

    // Keeps each link's reach and room sizes beside the partners, once the reach is fixed, and
    // the partner's centre, kept up to date as boxes move.
    void KeepLinks()
    {
        m_links.resize(m_partners.size());
        for (int i = 0; i < Count(); ++i)
            for (size_t k = m_partnersFrom[static_cast<size_t>(i)]; k < m_partnersFrom[static_cast<size_t>(i) + 1]; ++k)
            {
                const int q = m_partners[k];
                m_links[k] = {Reach(i, q), Span(i, q), m_spots[static_cast<size_t>(q)].centre, q, -1};
            }
        // Each entry's twin: the same link in the partner's list (links repeated between two boxes
        // pair off in order).
        for (int i = 0; i < Count(); ++i)
            for (size_t k = m_partnersFrom[static_cast<size_t>(i)]; k < m_partnersFrom[static_cast<size_t>(i) + 1]; ++k)
            {
                const size_t q = static_cast<size_t>(m_partners[k]);
                if (m_links[k].twin >= 0)
                    continue;
                const auto first = m_partners.begin() + static_cast<std::ptrdiff_t>(m_partnersFrom[q]);
                const auto last = m_partners.begin() + static_cast<std::ptrdiff_t>(m_partnersFrom[q + 1]);
                for (auto at = std::lower_bound(first, last, i); at != last && *at == i; ++at)
                {
                    const size_t t = static_cast<size_t>(at - m_partners.begin());
                    if (m_links[t].twin < 0)
                    {
                        m_links[k].twin = static_cast<int>(t);
                        m_links[t].twin = static_cast<int>(k);
                        break;
                    }
                }
            }
        // Lengths measured before count the links as far as they reached then.
        for (stSpot& spot : m_spots)
            spot.length = -1;
    }

    // Per entry of m_partners once KeepLinks ran (the centres kept): the link's reach, room sizes,
    // the partner's centre and the partner, side by side, and where the partner's list holds it.
    struct stLink
    {
        int64_t reach;
        QPoint span, centre;
        int partner, twin;
    };
    // Box i's links in its partners' order, once KeepLinks ran.
    stSpan<stLink> Links(int i) const
    {
        const stLink* list = m_links.data();
        const stSpot& spot = m_spots[static_cast<size_t>(i)];
        return {list + spot.from, list + spot.to};
    }

private:
    std::vector<stLink> m_links;

    // Gives box i's centre to its partners' entries of its links.
    void ShareCentre(int i)
    {
        if (m_links.empty())
            return;
        const stSpot& spot = m_spots[static_cast<size_t>(i)];
        for (size_t k = spot.from; k < spot.to; ++k)
            m_links[static_cast<size_t>(m_links[k].twin)].centre = spot.centre;
    }
    // Box i's and its partners' lengths are no longer known.
    void Forget(int i)
    {
        m_spots[static_cast<size_t>(i)].length = -1;
        for (int q : Partners(i))
            m_spots[static_cast<size_t>(q)].length = -1;
    }
};

// Half of v, rounded down.
int64_t FloorHalf(int64_t v)
{
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}

// The corners a box may take where its links shorten: with its links' length below length there,
// each link is shorter than what length leaves once the others' least lengths are taken off, so
// the box's centre lies within a rectangle around each partner's (the gap between the rooms alone
// is shorter than a link's count, which is in full up to its reach and an eighth beyond); the
// others' least lengths are those within the rectangles found so far. The rectangle of corners
// that holds all these places ({left, top, right, bottom}, inclusive), empty where there is none.
std::array<int64_t, 4> CornersShortening(const CPlaces& places, int i, int64_t length)
{
    const std::array<int64_t, 4> none = {0, 0, -1, -1};
    if (length <= 0)
        return none;
    struct stEnd
    {
        QPoint centre, span;
        int64_t reach, least;
    };
    // The first eight links bound it (the others only add).
    std::array<stEnd, 8> ends;
    const stSpan<CPlaces::stLink> links = places.Links(i);
    const size_t count = std::min(links.size(), ends.size());
    for (size_t k = 0; k < count; ++k)
        ends[k] = {links[k].centre, links[k].span, links[k].reach, 0};
    // The box's (doubled) centre: within [rect[0], rect[2]] x [rect[1], rect[3]].
    std::array<int64_t, 4> rect = {INT64_MIN / 4, INT64_MIN / 4, INT64_MAX / 4, INT64_MAX / 4};
    for (int round = 0; round < 3; ++round)
    {
        int64_t least = 0;
        for (size_t k = 0; k < count; ++k)
            least += ends[k].least;
        std::array<int64_t, 4> next = rect;
        for (size_t k = 0; k < count; ++k)
        {
            const stEnd& end = ends[k];
            const int64_t left = length - (least - end.least);
            if (left <= 0)
                return none;
            const int64_t within = left <= end.reach ? left : end.reach + kFarShare * (left - end.reach);
            const int64_t dx = within + end.span.x() - 1, dy = within + end.span.y() - 1;
            next[0] = std::max(next[0], end.centre.x() - dx);
            next[1] = std::max(next[1], end.centre.y() - dy);
            next[2] = std::min(next[2], end.centre.x() + dx);
            next[3] = std::min(next[3], end.centre.y() + dy);
        }
        if (next[0] > next[2] || next[1] > next[3])
            return none;
        rect = next;
        // Each link's least length with the centre in the rectangle: at the point nearest its partner.
        for (size_t k = 0; k < count; ++k)
        {
            stEnd& end = ends[k];
            const QPoint nearest(static_cast<int>(std::min(std::max<int64_t>(end.centre.x(), rect[0]), rect[2])),
                                 static_cast<int>(std::min(std::max<int64_t>(end.centre.y(), rect[1]), rect[3])));
            end.least = CPlaces::Cost(end.reach, nearest, end.centre, end.span);
        }
    }
    // The corner there: corner + (centre there - centre) / 2.
    const QPoint centre = places.Centre(i), corner = places.Corner(i);
    return {corner.x() + FloorHalf(rect[0] - centre.x()), corner.y() + FloorHalf(rect[1] - centre.y()),
            corner.x() + FloorHalf(rect[2] - centre.x()) + 1, corner.y() + FloorHalf(rect[3] - centre.y()) + 1};
}

// The place of the lowest set bit of bits (not 0).
size_t LowestBit(uint64_t bits)
{
#if defined(__GNUC__)
    return static_cast<size_t>(__builtin_ctzll(bits));
#else
    size_t at = 0;
    for (; !(bits & 1); bits >>= 1)
        ++at;
    return at;
#endif
}

// The movable members of large groups by place, for the pair search of the exchanges: an exchange
// of boxes a and b not linked to each other shortens their links only where a's links shorten at
// b's corner or b's at a's, so the boxes worth measuring against a are those whose corners lie
// where a's links may shorten and those whose links may shorten at a's corner. Both are kept in
// square cells over the group's bounds (the outer cells also take what lies beyond): the corners,
// and per cell the boxes whose links may shorten with their corners in it (at any point of the
// cell each link is at least as long as at the point nearest its partner).
class CPairIndex
{
public:
    CPairIndex(const CPlaces& places, const std::vector<std::vector<int>>& movable)
        : m_places(places), m_movable(movable), m_group(static_cast<size_t>(places.Groups()), -1),
          m_filed(static_cast<size_t>(places.Count())), m_at(static_cast<size_t>(places.Count()), 0)
    {
        const size_t kIndexFrom = 64;
        for (int g = 0; g < places.Groups(); ++g)
        {
            const std::vector<int>& members = movable[static_cast<size_t>(g)];
            if (members.size() < kIndexFrom)
                continue;
            std::vector<int> sides;
            for (int m : members)
                sides.push_back(std::max(1, (places.Width(m) + places.Height(m)) / 2));
            std::nth_element(sides.begin(), sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2), sides.end());
            const std::array<int, 4>& bounds = places.Bounds(g);
            stGrid grid;
            const int64_t width = std::max<int64_t>(1, int64_t(bounds[2]) - bounds[0]);
            const int64_t height = std::max<int64_t>(1, int64_t(bounds[3]) - bounds[1]);
            int64_t cell = sides[sides.size() / 2];
            while (((width + cell - 1) / cell) * ((height + cell - 1) / cell) > int64_t(members.size()))
                cell *= 2;
            grid.left = bounds[0];
            grid.top = bounds[1];
            grid.cell = cell;
            grid.cols = static_cast<int>((width + cell - 1) / cell);
            grid.rows = static_cast<int>((height + cell - 1) / cell);
            grid.corners.resize(static_cast<size_t>(grid.cols) * static_cast<size_t>(grid.rows));
            grid.shorten.resize(grid.corners.size());
            m_group[static_cast<size_t>(g)] = static_cast<int>(m_grids.size());
            m_grids.push_back(std::move(grid));
            for (size_t k = 0; k < members.size(); ++k)
            {
                const int m = members[k];
                m_grids.back().corners[CellOf(m_grids.back(), places.Corner(m))].push_back(m);
                m_at[static_cast<size_t>(m)] = static_cast<uint32_t>(k);
            }
        }
    }

    bool Indexed(int g) const { return g >= 0 && m_group[static_cast<size_t>(g)] >= 0; }

    // Files the cells where box i's links (length long now) may shorten; boxes outside large
    // groups are not kept.
    void Enter(int i, int64_t length)
    {
        const int g = m_places.Box(i).group;
        if (!Indexed(g) || !m_places.Box(i).movable || m_places.Partners(i).empty())
            return;
        stGrid& grid = GridOf(g);
        std::vector<stFiling>& filed = m_filed[static_cast<size_t>(i)];
        filed.clear();
        Shortening(grid, i, length, [&](size_t cell, int64_t least) {
            std::vector<stFiled>& list = grid.shorten[cell];
            list.push_back({i, static_cast<uint32_t>(filed.size()), least});
            filed.push_back({static_cast<uint32_t>(cell), static_cast<uint32_t>(list.size() - 1)});
        });
    }
    void Leave(int i)
    {
        std::vector<stFiling>& filed = m_filed[static_cast<size_t>(i)];
        if (filed.empty())
            return;
        stGrid& grid = GridOf(m_places.Box(i).group);
        // The last entry of each list takes the place of i's.
        for (const stFiling& filing : filed)
        {
            std::vector<stFiled>& list = grid.shorten[filing.cell];
            const stFiled last = list.back();
            list[filing.at] = last;
            m_filed[static_cast<size_t>(last.box)][last.slot].at = filing.at;
            list.pop_back();
        }
        filed.clear();
    }
    // Box i moved from corner from to its corner now.
    void Moved(int i, QPoint from)
    {
        if (!Indexed(m_places.Box(i).group) || !m_places.Box(i).movable)
            return;
        stGrid& grid = GridOf(m_places.Box(i).group);
        std::vector<int>& was = grid.corners[CellOf(grid, from)];
        const auto at = std::find(was.begin(), was.end(), i);
        if (at != was.end())
            was.erase(at);
        grid.corners[CellOf(grid, m_places.Corner(i))].push_back(i);
    }

    // The movable members of a's group (indexed) but a worth measuring against a, in the members'
    // order: those whose corners lie where a's links may shorten, those whose links may shorten at
    // a's corner, and a's partners. a is filed for its links' length now: it is filed again
    // whenever it or a partner moves.
    void Candidates(int a, std::vector<int>& found)
    {
        found.clear();
        const int g = m_places.Box(a).group;
        const stGrid& grid = GridOf(g);
        const std::vector<int>& members = m_movable[static_cast<size_t>(g)];
        // The members met, one bit each by their place among the members.
        std::vector<uint64_t>& met = m_met;
        met.assign((members.size() + 63) / 64, 0);
        const auto take = [&](int b) {
            const uint32_t at = m_at[static_cast<size_t>(b)];
            met[at / 64] |= uint64_t(1) << (at % 64);
        };
        for (const stFiling& filing : m_filed[static_cast<size_t>(a)])
            for (int b : grid.corners[filing.cell])
                take(b);
        // Those here with their links' least length at a's corner.
        m_here.assign(met.size(), 0);
        m_hereLeast.resize(members.size());
        for (const stFiled& filed : grid.shorten[CellOf(grid, m_places.Corner(a))])
        {
            take(filed.box);
            const uint32_t at = m_at[static_cast<size_t>(filed.box)];
            m_here[at / 64] |= uint64_t(1) << (at % 64);
            m_hereLeast[at] = filed.least;
        }
        for (int q : m_places.Partners(a))
            if (m_places.Box(q).group == g && m_places.Box(q).movable)
                take(q);
        const uint32_t self = m_at[static_cast<size_t>(a)];
        met[self / 64] &= ~(uint64_t(1) << (self % 64));
        // In the members' order.
        for (size_t word = 0; word < met.size(); ++word)
            for (uint64_t bits = met[word]; bits != 0; bits &= bits - 1)
                found.push_back(members[word * 64 + LowestBit(bits)]);
    }

    // A least length of the links of box b (a candidate of the last look, its links of length
    // long now) at the corner of the box looked at: where b is not filed there, length itself.
    int64_t LeastHere(int b, int64_t length) const
    {
        const uint32_t at = m_at[static_cast<size_t>(b)];
        return (m_here[at / 64] >> (at % 64)) & 1 ? m_hereLeast[at] : length;
    }

private:
    // A box filed in a cell's list: the box, where its list of filings holds the cell, and the
    // least length of its links with its corner in the cell.
    struct stFiled
    {
        int box;
        uint32_t slot;
        int64_t least;
    };
    // A cell a box is filed in: the cell, and where the cell's list holds the box.
    struct stFiling
    {
        uint32_t cell, at;
    };
    struct stGrid
    {
        int64_t left = 0, top = 0, cell = 1;
        int cols = 0, rows = 0;
        std::vector<std::vector<int>> corners;
        std::vector<std::vector<stFiled>> shorten;
    };
    stGrid& GridOf(int g) { return m_grids[static_cast<size_t>(m_group[static_cast<size_t>(g)])]; }
    const stGrid& GridOf(int g) const { return m_grids[static_cast<size_t>(m_group[static_cast<size_t>(g)])]; }
    static int Column(const stGrid& grid, int64_t x)
    {
        return static_cast<int>(std::min<int64_t>(grid.cols - 1, std::max<int64_t>(0, (x - grid.left) / grid.cell)));
    }
    static int Row(const stGrid& grid, int64_t y)
    {
        return static_cast<int>(std::min<int64_t>(grid.rows - 1, std::max<int64_t>(0, (y - grid.top) / grid.cell)));
    }
    static size_t CellOf(const stGrid& grid, const QPoint& p)
    {
        return static_cast<size_t>(Row(grid, p.y()) * grid.cols + Column(grid, p.x()));
    }

    // Calls emit for each cell where box i's links could be shorter than length with its corner
    // in the cell, with a least length they have there: within the rectangle CornersShortening
    // gives, halving blocks of cells while their links' least length stays below it.
    template <class F>
    void Shortening(const stGrid& grid, int i, int64_t length, F emit)
    {
        const std::array<int64_t, 4> rect = CornersShortening(m_places, i, length);
        if (rect[0] > rect[2] || rect[1] > rect[3])
            return;
        struct stEnd
        {
            QPoint centre, span;
            int64_t reach;
        };
        std::array<stEnd, 8> ends;
        const stSpan<CPlaces::stLink> links = m_places.Links(i);
        const size_t count = std::min(links.size(), ends.size());
        for (size_t k = 0; k < count; ++k)
            ends[k] = {links[k].centre, links[k].span, links[k].reach};
        const QPoint centre = m_places.Centre(i), corner = m_places.Corner(i);
        const int64_t far = INT64_MAX / 4;
        // The least length of the links with the corner in a block of cells (the outer cells
        // reaching beyond the bounds), measured from the (doubled) centre there.
        const auto least = [&](const std::array<int, 4>& block) {
            const int64_t x0 = block[0] == 0 ? -far : grid.left + block[0] * grid.cell;
            const int64_t y0 = block[1] == 0 ? -far : grid.top + block[1] * grid.cell;
            const int64_t x1 = block[2] == grid.cols - 1 ? far : grid.left + (block[2] + 1) * grid.cell - 1;
            const int64_t y1 = block[3] == grid.rows - 1 ? far : grid.top + (block[3] + 1) * grid.cell - 1;
            const int64_t cx0 = x0 == -far ? -far : centre.x() + 2 * (x0 - corner.x());
            const int64_t cy0 = y0 == -far ? -far : centre.y() + 2 * (y0 - corner.y());
            const int64_t cx1 = x1 == far ? far : centre.x() + 2 * (x1 - corner.x());
            const int64_t cy1 = y1 == far ? far : centre.y() + 2 * (y1 - corner.y());
            int64_t sum = 0;
            for (size_t k = 0; k < count && sum < length; ++k)
            {
                const stEnd& end = ends[k];
                const QPoint nearest(static_cast<int>(std::min(std::max<int64_t>(end.centre.x(), cx0), cx1)),
                                     static_cast<int>(std::min(std::max<int64_t>(end.centre.y(), cy0), cy1)));
                sum += CPlaces::Cost(end.reach, nearest, end.centre, end.span);
            }
            return sum;
        };
        std::vector<std::array<int, 4>>& blocks = m_blocks;
        blocks.clear();
        blocks.push_back({Column(grid, rect[0]), Row(grid, rect[1]), Column(grid, rect[2]), Row(grid, rect[3])});
        while (!blocks.empty())
        {
            const std::array<int, 4> block = blocks.back();
            blocks.pop_back();
            const int64_t bound = least(block);
            if (bound >= length)
                continue;
            const int across = block[2] - block[0], down = block[3] - block[1];
            // A block of two by two cells at most is taken whole.
            if (across <= 1 && down <= 1)
            {
                for (int y = block[1]; y <= block[3]; ++y)
                    for (int x = block[0]; x <= block[2]; ++x)
                        emit(static_cast<size_t>(y * grid.cols + x), bound);
            }
            else if (across >= down)
            {
                const int middle = block[0] + across / 2;
                blocks.push_back({middle + 1, block[1], block[2], block[3]});
                blocks.push_back({block[0], block[1], middle, block[3]});
            }
            else
            {
                const int middle = block[1] + down / 2;
                blocks.push_back({block[0], middle + 1, block[2], block[3]});
                blocks.push_back({block[0], block[1], block[2], middle});
            }
        }
    }

    const CPlaces& m_places;
    const std::vector<std::vector<int>>& m_movable;
    // Per group, its grid in m_grids, -1 for none.
    std::vector<int> m_group;
    std::vector<stGrid> m_grids;
    // Per box, the cells it is filed in.
    std::vector<std::vector<stFiling>> m_filed;
    std::vector<std::array<int, 4>> m_blocks;
    // Per movable box of an indexed group, its place among the group's movable members; the
    // members a look met, as bits.
    std::vector<uint32_t> m_at;
    std::vector<uint64_t> m_met;
    // The members filed at the corner of the box a look is for, as bits, and their least lengths
    // there by their place among the members.
    std::vector<uint64_t> m_here;
    std::vector<int64_t> m_hereLeast;
};

// The boxes under group g, at any depth.
void BoxesUnder(const CPlaces& places, const std::vector<std::vector<int>>& held, int g, std::vector<int>& boxes)
{
    for (int m : places.Members(g))
    {
        boxes.push_back(m);
        for (int h : held[static_cast<size_t>(m)])
            BoxesUnder(places, held, h, boxes);
    }
}

// The length of the links with an end among the boxes marked under, each link once.
int64_t LengthOf(const CPlaces& places, const std::vector<int>& boxes, const std::vector<char>& under)
{
    int64_t sum = 0;
    for (int i : boxes)
        for (int q : places.Partners(i))
            if (!under[static_cast<size_t>(q)] || i < q)
                sum += places.Distance(i, q, places.Centre(i), places.Centre(q));
    return sum;
}

// Mirrors the group's boxes across and up and down within their bounds, the way of the four that
// gives its links the least length (the present one on a tie).
void MirrorGroup(CPlaces& places, const std::vector<std::vector<int>>& held, int g, std::vector<char>& under)
{
    const std::vector<int>& members = places.Members(g);
    if (members.size() < 2)
        return;
    for (int m : members)
        if (!places.Box(m).placed)
            return;
    std::vector<int> boxes;
    BoxesUnder(places, held, g, boxes);
    for (int i : boxes)
        under[static_cast<size_t>(i)] = 1;
    const std::array<int, 4>& bounds = places.Bounds(g);
    std::vector<QPoint> start;
    for (int m : members)
        start.push_back(places.Corner(m));
    int64_t best = LengthOf(places, boxes, under);
    int bestWay = 0;
    for (int way = 1; way < 4; ++way)
    {
        for (size_t k = 0; k < members.size(); ++k)
        {
            const int m = members[k];
            QPoint at = start[k];
            if (way & 1)
                at.setX(bounds[0] + bounds[2] - start[k].x() - places.Width(m));
            if (way & 2)
                at.setY(bounds[1] + bounds[3] - start[k].y() - places.Height(m));
            places.Move(m, at);
        }
        const int64_t length = LengthOf(places, boxes, under);
        if (length < best)
        {
            best = length;
            bestWay = way;
        }
    }
    for (size_t k = 0; k < members.size(); ++k)
    {
        const int m = members[k];
        QPoint at = start[k];
        if (bestWay & 1)
            at.setX(bounds[0] + bounds[2] - start[k].x() - places.Width(m));
        if (bestWay & 2)
            at.setY(bounds[1] + bounds[3] - start[k].y() - places.Height(m));
        places.Move(m, at);
    }
    for (int i : boxes)
        under[static_cast<size_t>(i)] = 0;
}

// Sets the flag of box i and of its partners to value.
void MarkWithPartners(const CPlaces& places, std::vector<char>& flags, int i, char value)
{
    flags[static_cast<size_t>(i)] = value;
    for (int q : places.Partners(i))
        flags[static_cast<size_t>(q)] = value;
}

// The remainder of a division by a fixed number, by multiplications where 128-bit products are at
// hand (exact for every 64-bit dividend and divisor).
class CRemainder
{
public:
    explicit CRemainder(uint64_t by = 1) : m_by(std::max<uint64_t>(1, by))
    {
#ifdef __SIZEOF_INT128__
        m_inverse = ~tWide(0) / m_by + 1;
#endif
    }
    uint64_t Of(uint64_t x) const
    {
#ifdef __SIZEOF_INT128__
        // The fraction x / by in 128 bits, times by: its whole part is the remainder.
        const tWide fraction = m_inverse * x;
        const tWide low = ((fraction & UINT64_MAX) * m_by) >> 64;
        return static_cast<uint64_t>((low + (fraction >> 64) * m_by) >> 64);
#else
        return x % m_by;
#endif
    }

private:
    uint64_t m_by;
#ifdef __SIZEOF_INT128__
    __extension__ typedef unsigned __int128 tWide;
    tWide m_inverse = 0;
#endif
};

// A fixed sequence of pseudo-random numbers (xorshift), the same on every run and platform.
class CSequence
{
public:
    uint64_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    // A number in [0, n).
    int Below(size_t n) { return static_cast<int>(Next() % std::max<uint64_t>(1, n)); }
    // A number in [0, n) for the n that by stands for.
    int Below(const CRemainder& by) { return static_cast<int>(by.Of(Next())); }
    // A number in [0, 1).
    double Unit() { return double(Next() >> 11) / double(uint64_t(1) << 53); }
    // Whether the next Unit() falls below exp(power): past exp(-40), below 2^-53, only a zero
    // does, so the exponential is left out.
    bool UnitBelowExp(double power)
    {
        if (power < -40)
            return (Next() >> 11) == 0;
        return Unit() < std::exp(power);
    }

private:
    uint64_t m_state = 0x9E3779B97F4A7C15ull;
};

// The annealing's steps per movable box, its first and last temperature in box sizes, and the
// share of steps whose second box is a partner's partner.
const int kAnnealSteps = 300;
const double kAnnealFirst = 1.0;
const double kAnnealLast = 0.01;
const double kAnnealNear = 0.5;

// Exchanges of movable boxes within their groups by simulated annealing: a random pair (its
// second box, in half the steps, a partner of a partner of the first) is exchanged where that
// shortens their links, or lengthens them by d with the chance exp(-d / T), T falling from a box
// size to a hundredth of it. True where any pair was exchanged; marks those boxes and their partners.
bool Anneal(CPlaces& places, const std::vector<std::vector<int>>& movable, std::vector<char>& moved)
{
    // The boxes a step draws from first, with their groups and where their partners lie in nears.
    struct stPick
    {
        int box, group;
        uint32_t from, count;
    };
    std::vector<stPick> picks;
    std::vector<int> sides;
    for (int i = 0; i < places.Count(); ++i)
    {
        const stPlacedBox& box = places.Box(i);
        if (!box.movable || places.Partners(i).empty() || box.group < 0 ||
            movable[static_cast<size_t>(box.group)].size() < 2)
            continue;
        picks.push_back({i, box.group, 0, static_cast<uint32_t>(places.Partners(i).size())});
        sides.push_back(places.Width(i) + places.Height(i));
    }
    if (picks.empty())
        return false;
    std::nth_element(sides.begin(), sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2), sides.end());
    // Lengths are between doubled centres: a box size is the sum of its sides.
    const double side = std::max(1, sides[sides.size() / 2]);
    const int64_t total = int64_t(kAnnealSteps) * static_cast<int64_t>(picks.size());
    const double cooling = std::pow(kAnnealLast / kAnnealFirst, 1.0 / double(total));
    double t = kAnnealFirst * side;
    CSequence random;
    // The draws' divisors: the picks, each group's movable members, and short lists of partners.
    const CRemainder byPicks(picks.size());
    std::vector<CRemainder> byMembers;
    for (const std::vector<int>& members : movable)
        byMembers.emplace_back(members.size());
    std::array<CRemainder, 16> byFew;
    for (size_t n = 0; n < byFew.size(); ++n)
        byFew[n] = CRemainder(n);
    const auto belowFew = [&](size_t n) { return n < byFew.size() ? random.Below(byFew[n]) : random.Below(n); };
    // Per box, its group where it is movable, else -1.
    std::vector<int> movableIn(static_cast<size_t>(places.Count()), -1);
    for (int i = 0; i < places.Count(); ++i)
        if (places.Box(i).movable)
            movableIn[static_cast<size_t>(i)] = places.Box(i).group;
    // What a step's draw of a partner's partner reads, side by side: per box its partners with
    // their groups where movable (seconds), and per pick its partners with where theirs lie.
    struct stSecond
    {
        int box, movableIn;
    };
    struct stNear
    {
        int partner;
        uint32_t from, count;
    };
    std::vector<stSecond> seconds;
    std::vector<uint32_t> secondsFrom;
    for (int i = 0; i < places.Count(); ++i)
    {
        secondsFrom.push_back(static_cast<uint32_t>(seconds.size()));
        for (int q : places.Partners(i))
            seconds.push_back({q, movableIn[static_cast<size_t>(q)]});
    }
    secondsFrom.push_back(static_cast<uint32_t>(seconds.size()));
    std::vector<stNear> nears;
    for (stPick& pick : picks)
    {
        pick.from = static_cast<uint32_t>(nears.size());
        for (int p : places.Partners(pick.box))
            nears.push_back({p, secondsFrom[static_cast<size_t>(p)],
                             secondsFrom[static_cast<size_t>(p) + 1] - secondsFrom[static_cast<size_t>(p)]});
    }
    bool any = false;
    for (int64_t step = 0; step < total; ++step, t *= cooling)
    {
        const stPick pick = picks[static_cast<size_t>(random.Below(byPicks))];
        const int a = pick.box;
        const std::vector<int>& group = movable[static_cast<size_t>(pick.group)];
        int b = group[static_cast<size_t>(random.Below(byMembers[static_cast<size_t>(pick.group)]))];
        const stNear* const partners = nears.data() + pick.from;
        if (random.Unit() < kAnnealNear)
        {
            const stNear& partner = partners[belowFew(pick.count)];
            const stSecond& second = seconds[partner.from + static_cast<uint32_t>(belowFew(partner.count))];
            if (second.movableIn == pick.group)
                b = second.box;
        }
        if (a == b)
            continue;
        const QPoint atA = places.Corner(a), atB = places.Corner(b);
        int between = 0;
        for (uint32_t k = 0; k < pick.count; ++k)
            between += partners[k].partner == b;
        // Both kept lengths hold the links between the two: given back once, they count once at
        // the new places. b's links at a's place and those between the two only add to what a's
        // links give: where that alone lengthens them past forty temperatures, the change is turned
        // down (but for one draw in 2^53) whatever its whole size, which is left unmeasured.
        const int64_t least = places.LengthAt(a, atB, b) - places.Length(a) - places.Length(b);
        if (least > 0 && -double(least) / t < -40)
        {
            if (!random.UnitBelowExp(-double(least) / t))
                continue;
        }
        else
        {
            const int64_t change = least + places.LengthAt(b, atA, a) + places.LinksBetween(a, atB, b, atA, between);
            if (change > 0 && !random.UnitBelowExp(-double(change) / t))
                continue;
        }
        if (!places.CanExchange(a, b))
            continue;
        places.Exchange(a, b);
        any = true;
        MarkWithPartners(places, moved, a, 1);
        MarkWithPartners(places, moved, b, 1);
    }
    return any;
}
} // namespace

std::vector<QPoint> ExchangePlaces(const std::vector<stPlacedBox>& boxes, const std::vector<int>& owners,
                                   const std::vector<std::pair<int, int>>& links, int passes,
                                   stExchangeShortCuts shortCuts)
{
    CPlaces places(boxes, owners, links);
    std::vector<std::vector<int>> held(boxes.size());
    for (int g = 0; g < places.Groups(); ++g)
        if (places.Owner(g) >= 0 && places.Owner(g) < places.Count())
            held[static_cast<size_t>(places.Owner(g))].push_back(g);
    std::vector<char> under(boxes.size(), 0);
    for (int g = 0; g < places.Groups(); ++g)
        if (places.Owner(g) >= 0)
            MirrorGroup(places, held, g, under);
    places.KeepCentres(shortCuts.roomGrid);
    places.FarFromLinks();
    places.KeepLinks();
    // The times each partner of the box at hand is linked to it.
    const int count = places.Count();
    std::vector<int> linked(boxes.size(), 0);
    // The partners of the box at hand: their centres, how far each link counts in full and the
    // sums of the two rooms' sides.
    struct stEnd
    {
        QPoint centre;
        int64_t reach;
        QPoint span;
    };
    std::vector<stEnd> ends;
    // Per partner of the box at hand, its link's least length along a strip.
    std::vector<int64_t> leastOn;
    // The movable members of each group, in their order.
    std::vector<std::vector<int>> movable(static_cast<size_t>(places.Groups()));
    for (int g = 0; g < places.Groups(); ++g)
        for (int m : places.Members(g))
            if (places.Box(m).movable)
                movable[static_cast<size_t>(g)].push_back(m);
    const auto lengthOf = [&places](int i) { return places.Length(i); };
    // The passes over every box, or (dirty) over the boxes marked, marking for the next pass
    // those that moved and their partners.
    std::vector<char> next;
    const auto mark = [&](int i) { MarkWithPartners(places, next, i, 1); };
    // A box settled where its last look found no change: looking again, it passes over the boxes
    // that neither moved nor had a partner move since, but for those whose exchange with it
    // gained and didn't fit (the others' exchanges with it gain nothing still). The time of each
    // box's last look and of the last move of it or a partner, counted in looks.
    std::vector<uint32_t> lookedAt, changedAt, unfitNow;
    std::vector<char> settled;
    std::vector<std::vector<int>> unfit;
    uint32_t clock = 0;
    const auto changedNow = [&](int i) {
        changedAt[static_cast<size_t>(i)] = clock;
        for (int q : places.Partners(i))
            changedAt[static_cast<size_t>(q)] = clock;
    };
    // The movable members of each large group by place, and those worth measuring against the box at hand.
    std::unique_ptr<CPairIndex> index;
    std::vector<int> pairs;
    // Files box i and its partners again once it moved.
    const auto refile = [&](int i) {
        if (!index)
            return;
        index->Leave(i);
        index->Enter(i, lengthOf(i));
        for (int q : places.Partners(i))
        {
            index->Leave(q);
            index->Enter(q, lengthOf(q));
        }
    };
    const auto improve = [&](std::vector<char>* dirty) {
        if (shortCuts.pairBound && !index)
        {
            index = std::make_unique<CPairIndex>(places, movable);
            for (int i = 0; i < count; ++i)
                index->Enter(i, lengthOf(i));
        }
        lookedAt.assign(boxes.size(), 0);
        changedAt.assign(boxes.size(), 0);
        unfitNow.assign(boxes.size(), 0);
        settled.assign(boxes.size(), 0);
        unfit.assign(boxes.size(), std::vector<int>());
        clock = 0;
        for (int pass = 0; pass < passes; ++pass)
        {
            bool changed = false;
            if (dirty)
                next.assign(boxes.size(), 0);
            for (int a = 0; a < count; ++a)
            {
                const stPlacedBox& box = places.Box(a);
                if (!box.movable || places.Partners(a).empty() || (dirty && !(*dirty)[static_cast<size_t>(a)]))
                    continue;
                const QPoint atA = places.Corner(a);
                const QPoint centreA = places.Centre(a);
                const int64_t now = lengthOf(a);
                const size_t k = static_cast<size_t>(a);
                const uint32_t since = lookedAt[k];
                const bool again = shortCuts.settled && settled[k] && changedAt[k] < since;
                lookedAt[k] = ++clock;
                settled[k] = 0;
                for (int b : unfit[k])
                    unfitNow[static_cast<size_t>(b)] = clock;
                unfit[k].clear();
                ends.clear();
                for (const CPlaces::stLink& link : places.Links(a))
                {
                    ++linked[static_cast<size_t>(link.partner)];
                    ends.push_back({link.centre, link.reach, link.span});
                }
                // The length of a's links with its corner at at.
                const auto lengthThere = [&](QPoint at) {
                    const QPoint centre = centreA + 2 * (at - atA);
                    int64_t sum = 0;
                    for (const auto& end : ends)
                        sum += CPlaces::Cost(end.reach, centre, end.centre, end.span);
                    return sum;
                };
                int best = -1;
                int64_t bestGain = 0;
                QPoint bestToA, bestToB;
                // An exchange with a box not linked to a where neither's links shorten at the
                // other's corner gains nothing: those pairs are passed over.
                const bool near = index && index->Indexed(box.group);
                if (near)
                    index->Candidates(a, pairs);
                for (int b : near ? pairs : movable[static_cast<size_t>(box.group)])
                {
                    if (b == a || (again && changedAt[static_cast<size_t>(b)] < since &&
                                   unfitNow[static_cast<size_t>(b)] != clock))
                        continue;
                    const QPoint atB = places.Corner(b);
                    const int64_t between = linked[static_cast<size_t>(b)];
                    int64_t gain = 0;
                    if (!between)
                    {
                        // Moved by way, b's links change by at most way each, and can't drop below nothing:
                        // a pair that can't gain more than the best so far is passed over unmeasured.
                        const int64_t there = lengthThere(atB);
                        const int64_t lengthB = lengthOf(b);
                        const int64_t way =
                            2 * (static_cast<int64_t>(std::abs(atA.x() - atB.x())) + std::abs(atA.y() - atB.y()));
                        int64_t most = std::min(lengthB, static_cast<int64_t>(places.Partners(b).size()) * way);
                        // Found by place, b's links at a's corner are at least the least length filed there.
                        if (near)
                            most = std::min(most, lengthB - index->LeastHere(b, lengthB));
                        if (shortCuts.pairBound && now - there + most <= bestGain)
                            continue;
                        gain = now + lengthB - there - places.LengthAt(b, atA, a);
                    }
                    else
                        gain = places.ExchangeGain(a, atB, b, atA, between);
                    if (gain <= bestGain)
                        continue;
                    if (!places.CanExchange(a, b))
                    {
                        unfit[k].push_back(b);
                        // Loose rooms of other sizes: each at the other's place flush with its right
                        // or bottom side (or both) instead of its corner. A grid's boxes keep its cells.
                        const QPoint step(places.Width(b) - places.Width(a), places.Height(b) - places.Height(a));
                        for (int side = box.loose && places.Box(b).loose ? 1 : 4; side < 4; ++side)
                        {
                            const QPoint shift((side & 1) ? step.x() : 0, (side & 2) ? step.y() : 0);
                            if (shift.isNull() || (side == 3 && (step.x() == 0 || step.y() == 0)))
                                continue;
                            const QPoint toA = atB + shift, toB = atA - shift;
                            const int64_t shifted = places.ExchangeGain(a, toA, b, toB, between);
                            if (shifted > bestGain && places.CanExchangeTo(a, toA, b, toB))
                            {
                                best = b;
                                bestGain = shifted;
                                bestToA = toA;
                                bestToB = toB;
                            }
                        }
                        continue;
                    }
                    best = b;
                    bestGain = gain;
                    bestToA = atB;
                    bestToB = atA;
                }
                for (int q : places.Partners(a))
                    linked[static_cast<size_t>(q)] = 0;
                // Or a free place beside a partner (beside the member of the group that holds it),
                // facing the partner's box; for a partner outside the group, at the group's side
                // that faces it.
                QPoint moveTo;
                bool move = false;
                const QPoint groupCorner = places.Canvas(a, atA) - atA;
                const int w = places.Width(a), ht = places.Height(a);
                auto tryPlace = [&](QPoint at) {
                    const int64_t gain = now - lengthThere(at);
                    if (gain <= bestGain || !places.Fits(a, at, -1, QPoint()))
                        return;
                    bestGain = gain;
                    moveTo = at;
                    move = true;
                };
                // Along a strip of the box's width (across: upright, else lying) from base: just
                // before or after each room standing in it, so that rooms of other sizes or off the
                // box's steps do not hide a free place.
                auto tryStrip = [&](QPoint base, bool across) {
                    // Anywhere along the strip each link is at least as long as across it: a strip
                    // where that gains no more than the best so far has no place to offer.
                    const int line =
                        across ? centreA.x() + 2 * (base.x() - atA.x()) : centreA.y() + 2 * (base.y() - atA.y());
                    int64_t least = 0;
                    leastOn.clear();
                    for (const auto& end : ends)
                    {
                        const QPoint nearest = across ? QPoint(line, end.centre.y()) : QPoint(end.centre.x(), line);
                        leastOn.push_back(CPlaces::Cost(end.reach, nearest, end.centre, end.span));
                        least += leastOn.back();
                    }
                    if (shortCuts.pairBound && now - least <= bestGain)
                        return;
                    // A place gains only where a's links there are shorter than now less the best gain so
                    // far (which only grows): each link shorter than that less the others' least along the
                    // strip, so its centre along the strip within that (and the rooms' sizes) of its partner's.
                    // Each link is least at the point of the interval nearest its partner: with those
                    // least lengths the interval narrows again.
                    int64_t first = INT_MIN, last = INT_MAX;
                    if (shortCuts.pairBound)
                    {
                        const int64_t mid = across ? centreA.y() : centreA.x(), corner = across ? atA.y() : atA.x();
                        for (int round = 0; round < 3; ++round)
                        {
                            if (round > 0)
                            {
                                const int64_t from = mid + 2 * (first - corner), to = mid + 2 * (last - corner);
                                const int64_t was = least;
                                least = 0;
                                for (size_t k = 0; k < ends.size(); ++k)
                                {
                                    const auto& end = ends[k];
                                    const int at = static_cast<int>(std::min(
                                        std::max<int64_t>(across ? end.centre.y() : end.centre.x(), from), to));
                                    const QPoint nearest = across ? QPoint(line, at) : QPoint(at, line);
                                    leastOn[k] = CPlaces::Cost(end.reach, nearest, end.centre, end.span);
                                    least += leastOn[k];
                                }
                                if (now - least <= bestGain)
                                    return;
                                // No link's least length grew: the interval stays.
                                if (least == was)
                                    break;
                            }
                            for (size_t k = 0; k < ends.size(); ++k)
                            {
                                const auto& end = ends[k];
                                const int64_t left = now - bestGain - (least - leastOn[k]);
                                const int64_t within =
                                    left <= end.reach ? left : end.reach + kFarShare * (left - end.reach);
                                const int64_t reach = within + (across ? end.span.y() : end.span.x());
                                const int64_t at = across ? end.centre.y() : end.centre.x();
                                first = std::max(first, corner + FloorHalf(at - reach - mid));
                                last = std::min(last, corner + FloorHalf(at + reach - mid) + 1);
                            }
                            if (first > last)
                                return;
                        }
                    }
                    // The places just before and after a room along the strip.
                    const auto before = [&](const CPlaces::stRoom& m) { return across ? m.top - ht : m.left - w; };
                    const auto after = [&](const CPlaces::stRoom& m) { return across ? m.bottom : m.right; };
                    const auto within = [&](int along) { return first <= along && along <= last; };
                    const auto offers = [&](const CPlaces::stRoom& m) { return within(before(m)) || within(after(m)); };
                    for (const CPlaces::stRoom& m : across ? places.InBand(a, base.x(), base.x() + w, true, offers)
                                                           : places.InBand(a, base.y(), base.y() + ht, false, offers))
                        for (const int along : {before(m), after(m)})
                            if (within(along))
                                tryPlace(across ? QPoint(base.x(), along) : QPoint(along, base.y()));
                };
                for (int q : box.loose ? places.Partners(a) : stSpan<int>{nullptr, nullptr})
                {
                    const int h = places.MemberHolding(q, box.group);
                    if (h == a)
                        continue;
                    const QPoint centre = places.Centre(q) / 2 - groupCorner;
                    if (h < 0)
                    {
                        // The partner lies outside the group, in the same module: the group's sides
                        // beyond which it lies, level with it. A partner in another module pulls no
                        // box to its module's edge, away from its partners inside.
                        if (!places.SameRoot(a, q))
                            continue;
                        const std::array<int, 4>& g = places.Bounds(box.group);
                        const int y = std::min(std::max(centre.y() - ht / 2, g[1]), g[3] - ht);
                        const int x = std::min(std::max(centre.x() - w / 2, g[0]), g[2] - w);
                        const bool beyond[4] = {centre.x() > g[2], centre.x() < g[0], centre.y() < g[1],
                                                centre.y() > g[3]};
                        const QPoint inside[4] = {QPoint(g[2] - w, y), QPoint(g[0], y), QPoint(x, g[1]),
                                                  QPoint(x, g[3] - ht)};
                        for (int k = 0; k < 4; ++k)
                            if (beyond[k])
                            {
                                tryPlace(inside[k]);
                                tryStrip(inside[k], k < 2);
                            }
                        continue;
                    }
                    const QPoint& atH = places.Corner(h);
                    const QPoint beside[4] = {QPoint(atH.x() + places.Width(h), centre.y() - ht / 2),
                                              QPoint(atH.x() - w, centre.y() - ht / 2),
                                              QPoint(centre.x() - w / 2, atH.y() - ht),
                                              QPoint(centre.x() - w / 2, atH.y() + places.Height(h))};
                    for (int k = 0; k < 4 * 5; ++k)
                    {
                        // Kept beside the holder's side, within its extent; where that place is taken,
                        // one or two of the box's sizes along the side.
                        QPoint at = beside[k % 4];
                        const int shift = (k / 4 + 1) / 2 * ((k / 4) % 2 ? 1 : -1);
                        if (k % 4 < 2)
                            at.setY(std::min(std::max(at.y(), atH.y()), atH.y() + places.Height(h) - ht) + shift * ht);
                        else
                            at.setX(std::min(std::max(at.x(), atH.x()), atH.x() + places.Width(h) - w) + shift * w);
                        tryPlace(at);
                    }
                    if (h != q)
                        for (int k = 0; k < 4; ++k)
                            tryStrip(beside[k], k < 2);
                }
                if (move)
                {
                    places.Move(a, moveTo);
                    if (index)
                        index->Moved(a, atA);
                    refile(a);
                    changedNow(a);
                    changed = true;
                    if (dirty)
                        mark(a);
                }
                else if (best >= 0)
                {
                    const QPoint atBest = places.Corner(best);
                    if (bestToA == atBest && bestToB == atA)
                        places.Exchange(a, best);
                    else
                    {
                        places.Move(a, bestToA);
                        places.Move(best, bestToB);
                    }
                    if (index)
                    {
                        index->Moved(a, atA);
                        index->Moved(best, atBest);
                    }
                    refile(a);
                    refile(best);
                    changedNow(a);
                    changedNow(best);
                    changed = true;
                    if (dirty)
                    {
                        mark(a);
                        mark(best);
                    }
                }
                else
                    settled[k] = 1;
            }
            if (dirty)
                dirty->swap(next);
            if (!changed)
                break;
        }
    };
    improve(nullptr);
    // The exchanges end in a local optimum; annealing leaves it, and the exchanges polish again.
    // The places it gives are kept where they shorten the links in all, both between the boxes'
    // centres and between their rooms' near sides (which the lines run).
    const std::vector<QPoint> before = places.Corners();
    const int64_t lengthBefore = places.TotalLength(), gapBefore = places.TotalGap();
    std::vector<char> dirty(boxes.size(), 0);
    if (Anneal(places, movable, dirty))
    {
        // The boxes the annealing moved and their partners (those marked) are filed again.
        if (index)
            for (int i = 0; i < count; ++i)
            {
                if (places.Corner(i) != before[static_cast<size_t>(i)])
                    index->Moved(i, before[static_cast<size_t>(i)]);
                if (dirty[static_cast<size_t>(i)])
                {
                    index->Leave(i);
                    index->Enter(i, lengthOf(i));
                }
            }
        improve(&dirty);
        if (places.TotalLength() >= lengthBefore || places.TotalGap() > gapBefore)
            for (int i = 0; i < count; ++i)
                if (places.Corner(i) != before[static_cast<size_t>(i)])
                    places.Move(i, before[static_cast<size_t>(i)]);
    }
    return places.Corners();
}
} // namespace Placement
} // namespace Area
