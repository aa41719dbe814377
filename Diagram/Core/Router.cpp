#include "Diagram/Core/Router.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <cmath>
#include <limits>
#include <numeric>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Diagram
{
namespace
{
constexpr float kUnreached = std::numeric_limits<float>::infinity();
// Directions of a move: 0 +x, 1 -y, 2 -x, 3 +y (the y axis grows downwards).
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, -1, 0, 1};
// from values of 4 and more mark a route's first point, leaving in direction value - 4.
constexpr uint8_t kStart = 4;
// Marks a point the search expanded: it is not reached again (the weighted estimate bounds the
// route's cost at its weight times the cheapest anyway).
constexpr uint8_t kClosed = 0x80;
// Open points are filed by their cost estimate in buckets of 1 / kKeyScale units.
constexpr float kKeyScale = 0.1f;
// A route whose ends lie more than this many tiles apart is searched first within a corridor of
// tiles around its way over the grid of tiles, kCorridor tiles to either side of it and
// kCorridorEnds round its two boxes.
constexpr int kCorridorFrom = 6;
constexpr int kCorridor = 1;
constexpr int kCorridorEnds = 3;

// The most track points a grid holds (its tiles' points: 64 MiB of them), some 60 % more than a
// 10,000-entity diagram's; and the most a side, so that a point's place packs into 32 bits.
constexpr size_t kMostPoints = size_t{1} << 25;
constexpr int kMostPointsASide = 65535;

// The track points along a length at the pitch, the outer ring included.
int PointsAlong(double length, double pitch)
{
    return std::min(kMostPointsASide,
                    std::max(3, static_cast<int>(std::min(length / pitch, double{kMostPointsASide})) + 1));
}

// The pitch asked for where the grid over width x height holds its points within the bounds, else
// the least whole pitch above it that does: the tracks of a huge canvas lie further apart, and
// every part of it stays within the grid.
double Pitch(double width, double height, double asked)
{
    auto fits = [width, height](double pitch) {
        const int cols = PointsAlong(width, pitch), rows = PointsAlong(height, pitch);
        return width / pitch < kMostPointsASide && height / pitch < kMostPointsASide &&
               static_cast<size_t>((cols + 7) / 8) * static_cast<size_t>((rows + 7) / 8) * 64 <= kMostPoints;
    };
    const double least = std::max({width / kMostPointsASide, height / kMostPointsASide,
                                   std::sqrt(width * height / static_cast<double>(kMostPoints))});
    if (fits(asked) || !std::isfinite(least))
        return asked;
    // From a little below the least pitch of the bounds up, by whole units.
    double pitch = std::max(std::floor(asked) + 1, std::floor(least));
    while (!fits(pitch))
        pitch = std::max(pitch + 1, pitch * 1.001);
    return pitch;
}

// Zeroed memory straight from the system, on huge pages where the system gives them: a search that
// follows a column of tiles steps to another small page every tile, and the boxes of a large
// diagram mark points in nearly every small page anyway. (A grid is at most 64 MiB.)
void* MapZeroed(size_t bytes)
{
    void* const memory =
        ::mmap(nullptr, std::max<size_t>(1, bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    ::madvise(memory, std::max<size_t>(1, bytes), MADV_HUGEPAGE);
#endif
    return memory;
}

void Unmap(void* memory, size_t bytes)
{
    if (memory)
        ::munmap(memory, std::max<size_t>(1, bytes));
}

// Zeroes a few hundred bytes by as many 16-byte stores, inline: a string store's start-up costs
// more than they at that size.
template <size_t Bytes>
__attribute__((always_inline)) inline void Clear(void* memory)
{
#if defined(__SSE2__)
    static_assert(Bytes % sizeof(__m128i) == 0, "whole stores");
    __m128i* const at = static_cast<__m128i*>(memory);
#pragma GCC unroll 32
    for (size_t k = 0; k < Bytes / sizeof(__m128i); ++k)
        _mm_storeu_si128(at + k, _mm_setzero_si128());
#else
    std::memset(memory, 0, Bytes);
#endif
}

// The value where the condition holds, else zero, without a branch.
__attribute__((always_inline)) inline float Either(bool when, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits &= 0u - static_cast<uint32_t>(when);
    std::memcpy(&value, &bits, sizeof bits);
    return value;
}

int Saturated(int v)
{
    return v == 255 ? v : v + 1;
}

int OutwardOf(int32_t side)
{
    switch (side)
    {
    case 0: return 0;
    case 90: return 1;
    case 180: return 2;
    default: return 3;
    }
}

// Drops the points of a polyline that lie on the straight line of their neighbours.
std::vector<CPosition> Straightened(std::vector<CPosition> const& points)
{
    std::vector<CPosition> result;
    for (CPosition const& p : points)
    {
        if (!result.empty() && result.back() == p)
            continue;
        if (result.size() >= 2)
        {
            CPosition const& a = result[result.size() - 2];
            CPosition const& b = result.back();
            if ((a.x == b.x && b.x == p.x) || (a.y == b.y && b.y == p.y))
            {
                result.back() = p;
                continue;
            }
        }
        result.push_back(p);
    }
    return result;
}
} // namespace

struct CRelationRouter::stPort
{
    uint16_t i, j; // the track point the route continues from
    int16_t side;
    bool used;
    // Its point on the side of its box r, given the place (x, y) of its track point.
    CPosition Point(CRectangle const& r, double x, double y) const
    {
        switch (side)
        {
        case 90: return CPosition(x, r.top);
        case 270: return CPosition(x, r.bottom);
        case 180: return CPosition(r.left, y);
        default: return CPosition(r.right, y);
        }
    }
};

// The track points, kept in tiles of 8 x 8 so that a point's neighbours above and below lie
// near it in memory.
struct CRelationRouter::stGrid
{
    enum : uint8_t
    {
        Blocked = 1,
        AlongHorizontalEdge = 2,
        AlongVerticalEdge = 4,
        Target = 8,
    };
    // One track point: its flags and how many routes hold it horizontally (low four bits) and
    // vertically (high four bits), up to 255 each; kMany stands for a count of kMany or more, kept
    // in many.
    struct stNode
    {
        uint8_t flags;
        uint8_t holds;
    };
    static constexpr int kMany = 15;
    static int HeldH(stNode n) { return n.holds & 15; }
    static int HeldV(stNode n) { return n.holds >> 4; }
    struct stHolds
    {
        uint8_t h, v;
    };
    std::unordered_map<uint32_t, stHolds> many; // by index
    // The point's holds horizontally or vertically, given its node.
    __attribute__((always_inline)) int Holds(stNode n, size_t index, bool horizontal) const
    {
        const int held = horizontal ? HeldH(n) : HeldV(n);
        if (__builtin_expect(held == kMany, 0))
            return ManyHolds(index, horizontal);
        return held;
    }
    __attribute__((noinline)) int ManyHolds(size_t index, bool horizontal) const
    {
        stHolds const& holds = many.find(static_cast<uint32_t>(index))->second;
        return horizontal ? holds.h : holds.v;
    }
    void SetHolds(size_t index, int h, int v)
    {
        stNode& n = nodes[index];
        n.holds = static_cast<uint8_t>(std::min(h, kMany) | (std::min(v, kMany) << 4));
        if (h >= kMany || v >= kMany)
            many[static_cast<uint32_t>(index)] = {static_cast<uint8_t>(h), static_cast<uint8_t>(v)};
        else if (!many.empty())
            many.erase(static_cast<uint32_t>(index));
    }
    // How a search reached a point (its direction of arrival, kStart and kClosed): no character
    // type, so that writing it lets the compiler keep the search's other values in registers.
    enum class tArrival : uint8_t
    {
    };
    static uint8_t Bits(tArrival a) { return static_cast<uint8_t>(a); }
    static tArrival Arrival(unsigned bits) { return static_cast<tArrival>(bits); }
    // What a search keeps of the points of a tile it reached: their cost (0 while not reached)
    // and direction of arrival.
    struct stState
    {
        float g[64];
        tArrival from[64];
        stState() {} // not cleared here: NewSlot clears a new state
    };
    // An open point of the search: its place, the cost it was reached at, the next of its bucket.
    // (The search over tracks keeps the point's index in the grid too, which fits 32 bits at 8,192
    // x 8,192 tiles, so that taking it reads its track point without working out the index from its
    // place first; its tile's state is looked up beside that read.)
    struct stEntry
    {
        uint32_t at;
        float g;
        int next;
        uint32_t state;
    };

    double x0 = 0, y0 = 0, pitch = 1;
    int cols = 0, rows = 0, tileCols = 0, tileRows = 0;
    // Zeroed memory straight from the system: the points of empty canvas are never touched.
    stNode* nodes = nullptr;
    size_t nodeBytes = 0;
    ~stGrid() { Unmap(nodes, nodeBytes); }
    // What the search over track points keeps of a tile of 8 x 8 points, in one record so that
    // entering a tile reads one place: its state of the tile (-1 where it reached none), the stamp
    // of the present corridor, and how many of the tile's points are blocked; and (in its padding,
    // for the search over tiles) how many holds routes have on its points.
    struct stTile
    {
        int32_t state = -1;
        uint32_t corridor = 0;
        uint8_t blocked = 0;
        uint16_t used = 0;
    };
    std::vector<stTile> tiles;
    // What the search over tiles keeps of a tile, apart so that its records are small (16 bytes):
    // what it pays to enter the tile (its width, more the more of it is blocked, and more the more
    // holds routes have on its points, at most a width more; infinite for a tile blocked whole,
    // which is not entered) and the tile search's state of it, which counts only where reached
    // carries the present stamp (with kTileClosed where it was expanded): the cheapest cost it was
    // reached at and the state it came from.
    struct stTileCost
    {
        float enter = 0;
        uint32_t reached = 0;
        float g = 0;
        int32_t from = -1;
    };
    static constexpr uint32_t kTileClosed = 0x80000000u;
    // The tiles of the present tile search's target ports.
    std::vector<uint32_t> targetTiles;
    std::vector<stTileCost> tileCosts;
    // The present search's states and the tiles it reached.
    std::vector<stState> states;
    std::vector<uint32_t> touched;
    std::vector<uint32_t> walk; // the track points a route holds, while its hold changes
    std::vector<int> heads;
    // Storage for the open points (its size is its capacity; a search counts its own entries).
    std::vector<stEntry> entries;
    // Room for one entry more in storage holding filed entries.
    static stEntry* Grown(std::vector<stEntry>& storage, size_t filed)
    {
        if (filed == storage.size())
            storage.resize(std::max<size_t>(1024, 2 * filed));
        return storage.data();
    }
    // The open points of one search: entries in buckets by key, the lowest filled bucket first and
    // within a bucket the last filed first. An entry taken leaves its place to the next one filed,
    // so that the storage holds the open points and not every point a search filed (a search that
    // floods a large grid files each point it reaches once or more). A search keeps one as a local,
    // so that its counts stay in registers.
    struct stOpenPoints
    {
        std::vector<int>& heads;
        std::vector<stEntry>& storage;
        int* head;
        stEntry* open;
        size_t buckets, lowest, highest = 0, filed = 0, room;
        int vacant = -1; // the places of entries taken, linked by their next
        stOpenPoints(std::vector<int>& h, std::vector<stEntry>& s)
            : heads(h), storage(s), head(h.data()), open(s.data()), buckets(h.size()), lowest(h.size()), room(s.size())
        {
        }
        // A new entry, first in the bucket of key; the buckets and the storage grow where full.
        __attribute__((always_inline)) stEntry& File(size_t key)
        {
            if (key >= buckets)
            {
                heads.resize(key + key / 2 + 64, -1);
                head = heads.data();
                buckets = heads.size();
            }
            int place = vacant;
            if (place >= 0)
                vacant = open[place].next;
            else
            {
                if (filed == room)
                {
                    open = Grown(storage, filed);
                    room = storage.size();
                }
                place = static_cast<int>(filed++);
            }
            stEntry& entry = open[place];
            entry.next = head[key];
            head[key] = place;
            lowest = std::min(lowest, key);
            highest = std::max(highest, key);
            return entry;
        }
        // Moves lowest to the first filled bucket; false where none is left.
        __attribute__((always_inline)) bool Any()
        {
            while (lowest <= highest && head[lowest] < 0)
                ++lowest;
            return lowest <= highest;
        }
        // Takes the first entry of the lowest bucket, which Any found filled.
        __attribute__((always_inline)) stEntry Take()
        {
            const int place = head[lowest];
            const stEntry entry = open[place];
            head[lowest] = entry.next;
            Vacate(place);
            return entry;
        }
        // The place of an entry taken, for the next one filed.
        __attribute__((always_inline)) void Vacate(int place)
        {
            open[place].next = vacant;
            vacant = place;
        }
        int PlaceOf(stEntry const& entry) const { return static_cast<int>(&entry - open); }
    };

    float cross = 0; // the cost of a crossing
    // By a point's holds' bits, along a row (0) or a column (1): a step's cost to it before its
    // bends, crossings and frame edges (the pitch and the overlap for each hold), and what a bend
    // there costs (the bend and the overlap for each hold in the new direction); negative where
    // the direction's count is kept apart.
    float steps[2][256], turns[2][256];
    // A straight step's whole cost, by its axis, whether the point lies along a frame's edge in
    // that axis and the point's holds' bits: the step's cost, then its crossing's and its edge's
    // added, as a search sums them (negative where the direction's count is kept apart).
    float straight[2][2][256];
    void SetSteps(float pitch, float bend, float overlap, float crossing, float edge)
    {
        for (int holds = 0; holds < 256; ++holds)
            for (int d = 0; d < 2; ++d)
            {
                const int held = d == 0 ? (holds & 15) : (holds >> 4);
                const int across = d == 0 ? (holds >> 4) : (holds & 15);
                steps[d][holds] = held == kMany ? -1 : pitch + overlap * static_cast<float>(held);
                turns[d][holds] = held == kMany ? -1 : bend + overlap * static_cast<float>(held);
                for (int along = 0; along < 2; ++along)
                {
                    float step = steps[d][holds];
                    step += Either(across != 0, crossing);
                    step += Either(along != 0, edge);
                    straight[d][along][holds] = held == kMany ? -1 : step;
                }
            }
    }
    // What entering the tile costs, from its blocked points and the holds on its points.
    void SetTileCost(int tx, int ty)
    {
        const size_t t = static_cast<size_t>(ty * tileCols + tx);
        const int points = PointsOf(tx, ty), blocked = tiles[t].blocked;
        const float side = static_cast<float>(8 * pitch);
        const float base =
            blocked >= points ? kUnreached : side * (1 + static_cast<float>(blocked) / static_cast<float>(points));
        const float used = tiles[t].used;
        tileCosts[t].enter = base + std::min(side, cross * used / 8);
    }
    void SetTileCost(size_t tile)
    {
        SetTileCost(static_cast<int>(tile % static_cast<size_t>(tileCols)),
                    static_cast<int>(tile / static_cast<size_t>(tileCols)));
    }
    // The tiles of the present corridor and the targets carry its stamp.
    uint32_t stamp = 0;
    // The search over tiles keeps one state a tile (in its stTileCost), reached by its cheapest
    // arrival; an open state carries the direction it arrived in (the tile's place packed as a
    // track point's, times 4, plus the direction), which the bends of its next steps are charged
    // against.
    static uint32_t TileState(int tx, int ty, int direction)
    {
        return (Pack(tx, ty) << 2) | static_cast<uint32_t>(direction);
    }
    size_t TileOfState(uint32_t state) const
    {
        return static_cast<size_t>(static_cast<int>(state >> 18) * tileCols + static_cast<int>((state >> 2) & 0xFFFF));
    }
    // Its open states, filed in buckets as the search's open points (at = state), and their storage.
    std::vector<int> tileHeads;
    std::vector<stEntry> tileEntries;
    // Gives back what the searches keep from one to the next (their states, open points and
    // buckets, all forgotten by now); a later search makes them again.
    void ReleaseSearches()
    {
        std::vector<stState>().swap(states);
        std::vector<uint32_t>().swap(touched);
        std::vector<int>().swap(heads);
        std::vector<stEntry>().swap(entries);
        std::vector<int>().swap(tileHeads);
        std::vector<stEntry>().swap(tileEntries);
    }

    // Obstacles by bucket, for the checks of ends' straight pieces.
    double bucket = 256;
    int bucketCols = 1, bucketRows = 1;
    std::vector<std::vector<int>> buckets; // indexes: boxes, then obstacles (offset by box count)

    double X(int i) const { return x0 + i * pitch; }
    double Y(int j) const { return y0 + j * pitch; }
    size_t Index(int i, int j) const
    {
        return (static_cast<size_t>((j >> 3) * tileCols + (i >> 3)) << 6) |
               static_cast<size_t>(((j & 7) << 3) | (i & 7));
    }
    static uint32_t Pack(int i, int j) { return static_cast<uint32_t>(i) | (static_cast<uint32_t>(j) << 16); }
    static int PackedI(uint32_t at) { return static_cast<int>(at & 0xFFFF); }
    static int PackedJ(uint32_t at) { return static_cast<int>(at >> 16); }
    stNode& At(int i, int j) { return nodes[Index(i, j)]; }
    stNode const& At(int i, int j) const { return nodes[Index(i, j)]; }
    bool IsBlocked(int i, int j) const { return (At(i, j).flags & Blocked) != 0; }
    // The slot of the state of the point at index, made (unreached) where the search has none yet;
    // ahead is the step in tiles from its tile to the one beyond it the search is heading for.
    // Mostly the state is there: that test stays in the search's loop, the making is a call.
    __attribute__((always_inline)) size_t SlotFor(size_t index, std::ptrdiff_t ahead)
    {
        const int32_t s = tiles[index >> 6].state;
        if (__builtin_expect(s >= 0, 1))
            return static_cast<size_t>(s);
        return NewSlot(index, ahead);
    }
    // Makes the state of the tile of the point at index (a tile the search has not reached yet).
    __attribute__((noinline)) size_t NewSlot(size_t index, std::ptrdiff_t ahead)
    {
        const size_t slot = states.size();
        tiles[index >> 6].state = static_cast<int32_t>(slot);
        states.emplace_back();
        Clear<sizeof(stState)>(&states.back());
        touched.push_back(static_cast<uint32_t>(index >> 6));
        // The search goes on in this tile: its track points are read soon, and likely those of
        // the tile beyond (a prefetch of an address beyond the grid is harmless).
        char const* tile = reinterpret_cast<char const*>(nodes + (index & ~size_t(63)));
        for (size_t line = 0; line < 64 * sizeof(stNode); line += 64)
            __builtin_prefetch(tile + line);
        const uintptr_t beyond = reinterpret_cast<uintptr_t>(tile) +
                                 static_cast<uintptr_t>(ahead * static_cast<std::ptrdiff_t>(64 * sizeof(stNode)));
        for (size_t line = 0; line < 64 * sizeof(stNode); line += 64)
            __builtin_prefetch(reinterpret_cast<void const*>(beyond + line));
        return slot;
    }
    static size_t TileOf(size_t index) { return index >> 6; }
    // A step along a row or column (step +1 or -1) moves a track point's index by one place in its
    // tile, or into the next tile where it crosses the tile's edge.
    struct stIndexStep
    {
        int edge = 0; // the coordinate's place in a tile (0 or 7) the step has crossed into
        std::ptrdiff_t within = 0, across = 0;
        stIndexStep() = default;
        stIndexStep(bool horizontal, int step, std::ptrdiff_t tileRow)
            : edge(step > 0 ? 0 : 7), within(horizontal ? step : 8 * step),
              across(horizontal ? step * (64 - 7) : step * (tileRow - 56))
        {
        }
        // The index of the point the step reaches, given its coordinate along the step's axis.
        size_t To(size_t index, int c) const { return index + static_cast<size_t>((c & 7) == edge ? across : within); }
    };
    size_t TileOf(int i, int j) const { return static_cast<size_t>((j >> 3) * tileCols + (i >> 3)); }
    // The grid's points within the tile (fewer than 64 at the right and bottom).
    int PointsOf(int tx, int ty) const { return std::min(8, cols - tx * 8) * std::min(8, rows - ty * 8); }
    void SetFlags(int i, int j, uint8_t flag)
    {
        stNode& n = At(i, j);
        if ((flag & Blocked) && !(n.flags & Blocked))
            ++tiles[TileOf(i, j)].blocked;
        n.flags |= flag;
    }

    // Track points strictly inside r, as a range of columns and rows (empty when first > last).
    void Range(CRectangle const& r, int& i0, int& i1, int& j0, int& j1) const
    {
        i0 = std::max(0, static_cast<int>(std::floor((r.left - x0) / pitch)) + 1);
        i1 = std::min(cols - 1, static_cast<int>(std::ceil((r.right - x0) / pitch)) - 1);
        j0 = std::max(0, static_cast<int>(std::floor((r.top - y0) / pitch)) + 1);
        j1 = std::min(rows - 1, static_cast<int>(std::ceil((r.bottom - y0) / pitch)) - 1);
    }
    void Mark(CRectangle const& r, uint8_t flag)
    {
        int i0, i1, j0, j1;
        Range(r, i0, i1, j0, j1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i)
                SetFlags(i, j, flag);
        if ((flag & Blocked) && i0 <= i1 && j0 <= j1)
            for (int ty = j0 >> 3; ty <= j1 >> 3; ++ty)
                for (int tx = i0 >> 3; tx <= i1 >> 3; ++tx)
                    SetTileCost(tx, ty);
    }
    // The columns c0..c1 and rows r0..r1 of the buckets a rectangle covers (none beyond the grid).
    struct stBucketRange
    {
        int c0, c1, r0, r1;
    };
    stBucketRange BucketsOf(CRectangle const& r) const
    {
        return {std::max(0, static_cast<int>((r.left - x0) / bucket)),
                std::min(bucketCols - 1, static_cast<int>((r.right - x0) / bucket)),
                std::max(0, static_cast<int>((r.top - y0) / bucket)),
                std::min(bucketRows - 1, static_cast<int>((r.bottom - y0) / bucket))};
    }
    void AddToBuckets(CRectangle const& r, int index)
    {
        const stBucketRange range = BucketsOf(r);
        for (int b = range.r0; b <= range.r1; ++b)
            for (int a = range.c0; a <= range.c1; ++a)
                buckets[static_cast<size_t>(b * bucketCols + a)].push_back(index);
    }
};

CRelationRouter::CRelationRouter(CRectangle const& bounds) : CRelationRouter(bounds, stSettings()) {}

CRelationRouter::CRelationRouter(CRectangle const& bounds, stSettings const& settings)
    : m_bounds(bounds), m_settings(settings), m_grid(new stGrid())
{
    stGrid& grid = *m_grid;
    grid.x0 = std::floor(bounds.left);
    grid.y0 = std::floor(bounds.top);
    const double width = std::max(0.0, bounds.right - grid.x0), height = std::max(0.0, bounds.bottom - grid.y0);
    grid.pitch = Pitch(width, height, std::max(1.0, settings.pitch));
    grid.cross = static_cast<float>(settings.cross);
    grid.SetSteps(static_cast<float>(grid.pitch), static_cast<float>(settings.bend),
                  static_cast<float>(settings.overlap), static_cast<float>(settings.cross),
                  static_cast<float>(settings.frame));
    grid.cols = PointsAlong(width, grid.pitch);
    grid.rows = PointsAlong(height, grid.pitch);
    grid.tileCols = (grid.cols + 7) / 8;
    grid.tileRows = (grid.rows + 7) / 8;
    const size_t tiles = static_cast<size_t>(grid.tileCols) * static_cast<size_t>(grid.tileRows);
    grid.nodeBytes = tiles * 64 * sizeof(stGrid::stNode);
    grid.nodes = static_cast<stGrid::stNode*>(MapZeroed(grid.nodeBytes));
    grid.tiles.resize(tiles);
    grid.tileCosts.resize(tiles);
    // The outermost ring is blocked, so that a search needs no test of the grid's edge (the points
    // of the tiles beyond it are never reached).
    for (int i = 0; i < grid.cols; ++i)
    {
        grid.SetFlags(i, 0, stGrid::Blocked);
        grid.SetFlags(i, grid.rows - 1, stGrid::Blocked);
    }
    for (int j = 0; j < grid.rows; ++j)
    {
        grid.SetFlags(0, j, stGrid::Blocked);
        grid.SetFlags(grid.cols - 1, j, stGrid::Blocked);
    }
    for (int ty = 0; ty < grid.tileRows; ++ty)
        for (int tx = 0; tx < grid.tileCols; ++tx)
            grid.SetTileCost(tx, ty);
    // As many buckets a track point as at the asked pitch.
    grid.bucket *= grid.pitch / std::max(1.0, settings.pitch);
    grid.bucketCols = std::max(1, static_cast<int>((bounds.right - grid.x0) / grid.bucket) + 1);
    grid.bucketRows = std::max(1, static_cast<int>((bounds.bottom - grid.y0) / grid.bucket) + 1);
    grid.buckets.resize(static_cast<size_t>(grid.bucketCols) * static_cast<size_t>(grid.bucketRows));
    // No route runs along the diagram's own border.
    const double c = settings.clearance, far = 1e9;
    grid.Mark(CRectangle(-far, -far, bounds.left + c, far), stGrid::Blocked);
    grid.Mark(CRectangle(bounds.right - c, -far, far, far), stGrid::Blocked);
    grid.Mark(CRectangle(-far, -far, far, bounds.top + c), stGrid::Blocked);
    grid.Mark(CRectangle(-far, bounds.bottom - c, far, far), stGrid::Blocked);
}

CRelationRouter::~CRelationRouter()
{
    delete m_grid;
}

double CRelationRouter::GetPitch() const
{
    return m_grid->pitch;
}

size_t CRelationRouter::GetTrackPoints() const
{
    return m_grid->nodeBytes / sizeof(stGrid::stNode);
}

int CRelationRouter::AddBox(CRectangle const& box)
{
    m_boxes.push_back(box);
    CRectangle blocked = box;
    blocked.Inflate(m_settings.clearance, m_settings.clearance);
    m_grid->Mark(blocked, stGrid::Blocked);
    m_ports.clear();
    return static_cast<int>(m_boxes.size()) - 1;
}

void CRelationRouter::AddObstacle(CRectangle const& obstacle)
{
    m_obstacles.push_back(obstacle);
    CRectangle blocked = obstacle;
    blocked.Inflate(m_settings.clearance, m_settings.clearance);
    m_grid->Mark(blocked, stGrid::Blocked);
    m_ports.clear();
}

void CRelationRouter::Block(CRectangle const& r)
{
    m_grid->Mark(r, stGrid::Blocked);
}

void CRelationRouter::AddFrame(CRectangle const& frame)
{
    m_frames.push_back(frame);
    // Track points within a few units of an edge, along that edge.
    const double band = std::min(4.0, m_grid->pitch / 2);
    m_grid->Mark(CRectangle(frame.left, frame.top - band, frame.right, frame.top + band), stGrid::AlongHorizontalEdge);
    m_grid->Mark(CRectangle(frame.left, frame.bottom - band, frame.right, frame.bottom + band),
                 stGrid::AlongHorizontalEdge);
    m_grid->Mark(CRectangle(frame.left - band, frame.top, frame.left + band, frame.bottom), stGrid::AlongVerticalEdge);
    m_grid->Mark(CRectangle(frame.right - band, frame.top, frame.right + band, frame.bottom),
                 stGrid::AlongVerticalEdge);
}

bool CRelationRouter::StubIsFree(CRectangle const& stub, int box) const
{
    stGrid const& grid = *m_grid;
    const stGrid::stBucketRange range = grid.BucketsOf(stub);
    const int boxes = static_cast<int>(m_boxes.size());
    for (int b = range.r0; b <= range.r1; ++b)
        for (int a = range.c0; a <= range.c1; ++a)
            for (int index : grid.buckets[static_cast<size_t>(b * grid.bucketCols + a)])
            {
                if (index == box)
                    continue;
                CRectangle r = index < boxes ? m_boxes[static_cast<size_t>(index)]
                                             : m_obstacles[static_cast<size_t>(index - boxes)];
                r.Inflate(m_settings.clearance / 2, m_settings.clearance / 2);
                if (stub.left < r.right && r.left < stub.right && stub.top < r.bottom && r.top < stub.bottom)
                    return false;
            }
    return true;
}

void CRelationRouter::BuildPorts()
{
    stGrid& grid = *m_grid;
    for (auto& list : grid.buckets)
        list.clear();
    const int boxes = static_cast<int>(m_boxes.size());
    for (int b = 0; b < boxes; ++b)
        grid.AddToBuckets(m_boxes[static_cast<size_t>(b)], b);
    for (size_t o = 0; o < m_obstacles.size(); ++o)
        grid.AddToBuckets(m_obstacles[o], boxes + static_cast<int>(o));

    const double p = grid.pitch, stub = m_settings.stub, corner = m_settings.corner;
    m_ports.assign(m_boxes.size(), std::vector<stPort>());
    for (int b = 0; b < boxes; ++b)
    {
        CRectangle const& r = m_boxes[static_cast<size_t>(b)];
        std::vector<stPort>& ports = m_ports[static_cast<size_t>(b)];
        // Whether the band of a side's straight pieces meets another box: only then is each piece
        // tested on its own.
        bool crowded = false;
        auto band = [&](double l, double t, double rr, double bb) {
            crowded = !StubIsFree(CRectangle(l, t, rr, bb), b);
        };
        auto add = [&](int i, int j, CPosition const& point, int32_t side) {
            if (i < 0 || j < 0 || i >= grid.cols || j >= grid.rows || grid.IsBlocked(i, j))
                return;
            const CPosition at(grid.X(i), grid.Y(j));
            const CRectangle piece(std::min(point.x, at.x) - 0.5, std::min(point.y, at.y) - 0.5,
                                   std::max(point.x, at.x) + 0.5, std::max(point.y, at.y) + 0.5);
            if (crowded && !StubIsFree(piece, b))
                return;
            ports.push_back({static_cast<uint16_t>(i), static_cast<uint16_t>(j), static_cast<int16_t>(side), false});
        };
        const int iFirst = static_cast<int>(std::ceil((r.left + corner - grid.x0) / p));
        const int iLast = static_cast<int>(std::floor((r.right - corner - grid.x0) / p));
        const int jFirst = static_cast<int>(std::ceil((r.top + corner - grid.y0) / p));
        const int jLast = static_cast<int>(std::floor((r.bottom - corner - grid.y0) / p));
        const int jAbove = static_cast<int>(std::floor((r.top - stub - grid.y0) / p));
        const int jBelow = static_cast<int>(std::ceil((r.bottom + stub - grid.y0) / p));
        const int iLeft = static_cast<int>(std::floor((r.left - stub - grid.x0) / p));
        const int iRight = static_cast<int>(std::ceil((r.right + stub - grid.x0) / p));
        const double reach = stub + p + 1;
        ports.reserve(static_cast<size_t>(2 * std::max(0, iLast - iFirst + 1) + 2 * std::max(0, jLast - jFirst + 1)));
        band(r.left, r.top - reach, r.right, r.top);
        for (int i = iFirst; i <= iLast; ++i)
            add(i, jAbove, CPosition(grid.X(i), r.top), 90);
        band(r.left, r.bottom, r.right, r.bottom + reach);
        for (int i = iFirst; i <= iLast; ++i)
            add(i, jBelow, CPosition(grid.X(i), r.bottom), 270);
        band(r.left - reach, r.top, r.left, r.bottom);
        for (int j = jFirst; j <= jLast; ++j)
            add(iLeft, j, CPosition(r.left, grid.Y(j)), 180);
        band(r.right, r.top, r.right + reach, r.bottom);
        for (int j = jFirst; j <= jLast; ++j)
            add(iRight, j, CPosition(r.right, grid.Y(j)), 0);
        ports.shrink_to_fit();
    }
}

void CRelationRouter::Occupy(std::vector<uint32_t> const& corners, int sign)
{
    stGrid& grid = *m_grid;
    // The corners of the way, with the turn between two corners on neither's row nor column
    // (the way goes along the row first).
    std::vector<uint32_t>& way = grid.walk;
    way.clear();
    for (size_t k = 0; k < corners.size(); ++k)
    {
        if (k > 0 && stGrid::PackedI(corners[k]) != stGrid::PackedI(corners[k - 1]) &&
            stGrid::PackedJ(corners[k]) != stGrid::PackedJ(corners[k - 1]))
            way.push_back(stGrid::Pack(stGrid::PackedI(corners[k]), stGrid::PackedJ(corners[k - 1])));
        if (way.empty() || way.back() != corners[k])
            way.push_back(corners[k]);
    }
    // A corner's hold in the directions of the pieces it lies on. (A tile's count of holds never
    // reaches its bounds: 64 points of two holds of at most 255 each.)
    auto change = [&grid, sign](int i, int j, bool h, bool v) {
        const size_t index = grid.Index(i, j);
        const stGrid::stNode node = grid.nodes[index];
        int usedH = grid.Holds(node, index, true), usedV = grid.Holds(node, index, false);
        const int before = usedH + usedV;
        if (sign > 0)
        {
            if (h)
                usedH = Saturated(usedH);
            if (v)
                usedV = Saturated(usedV);
        }
        else
        {
            if (h && usedH > 0 && usedH < 255)
                --usedH;
            if (v && usedV > 0 && usedV < 255)
                --usedV;
        }
        if (usedH + usedV == before)
            return;
        grid.SetHolds(index, usedH, usedV);
        uint16_t& used = grid.tiles[stGrid::TileOf(index)].used;
        used = static_cast<uint16_t>(std::clamp(static_cast<int>(used) + usedH + usedV - before, 0, 65535));
        grid.SetTileCost(stGrid::TileOf(index));
    };
    const size_t n = way.size();
    for (size_t k = 0; k < n; ++k)
    {
        const int i = stGrid::PackedI(way[k]), j = stGrid::PackedJ(way[k]);
        // A corner lies on the pieces before and after it.
        bool h = false, v = false;
        if (k > 0)
            (stGrid::PackedJ(way[k - 1]) == j ? h : v) = true;
        if (k + 1 < n)
            (stGrid::PackedJ(way[k + 1]) == j ? h : v) = true;
        change(i, j, h, v);
        if (k + 1 == n)
            break;
        // The points between it and the next corner lie on one piece: their hold in its direction,
        // and the holds of a tile once for the points in it.
        const int ti = stGrid::PackedI(way[k + 1]), tj = stGrid::PackedJ(way[k + 1]);
        const bool horizontal = tj == j;
        const int di = ti > i ? 1 : (ti < i ? -1 : 0), dj = tj > j ? 1 : (tj < j ? -1 : 0);
        size_t tile = 0;
        int delta = 0;
        auto addToTile = [&grid, &tile, &delta] {
            if (delta == 0)
                return;
            uint16_t& used = grid.tiles[tile].used;
            used = static_cast<uint16_t>(std::clamp(static_cast<int>(used) + delta, 0, 65535));
            grid.SetTileCost(tile);
            delta = 0;
        };
        const int d = horizontal ? di : dj, end = horizontal ? ti : tj;
        const stGrid::stIndexStep step(horizontal, d, static_cast<std::ptrdiff_t>(grid.tileCols) * 64);
        size_t index = grid.Index(i, j);
        for (int c = (horizontal ? i : j) + d; c != end; c += d)
        {
            index = step.To(index, c);
            if (stGrid::TileOf(index) != tile)
            {
                addToTile();
                tile = stGrid::TileOf(index);
            }
            stGrid::stNode& node = grid.nodes[index];
            // A count that stays within its four bits changes there alone (the count kept apart
            // is read only for a direction whose bits are full).
            const int shift = horizontal ? 0 : 4, bits = (node.holds >> shift) & 15;
            if (sign > 0 ? bits < stGrid::kMany - 1 : bits > 0 && bits < stGrid::kMany)
            {
                node.holds = static_cast<uint8_t>(node.holds + sign * (1 << shift));
                delta += sign;
                continue;
            }
            const int usedH = grid.Holds(node, index, true), usedV = grid.Holds(node, index, false);
            const int before = horizontal ? usedH : usedV;
            int hold = before;
            if (sign > 0)
                hold = Saturated(hold);
            else if (hold > 0 && hold < 255)
                --hold;
            if (hold == before)
                continue;
            grid.SetHolds(index, horizontal ? hold : usedH, horizontal ? usedV : hold);
            delta += hold - before;
        }
        addToTile();
    }
}

bool CRelationRouter::Corridor(int from, int to, unsigned sides)
{
    stGrid& grid = *m_grid;
    auto allowed = [sides](stPort const& port) { return (sides & (1u << (OutwardOf(port.side)))) != 0; };
    // The tile bounds (i0, i1, j0, j1) of an end's allowed ports; i1 < 0 where it has none.
    auto tileBounds = [&](int end, int& i0, int& i1, int& j0, int& j1) {
        i0 = grid.tileCols, i1 = -1, j0 = grid.tileRows, j1 = -1;
        for (stPort const& port : m_ports[static_cast<size_t>(end)])
            if (allowed(port))
            {
                i0 = std::min(i0, port.i >> 3);
                i1 = std::max(i1, port.i >> 3);
                j0 = std::min(j0, port.j >> 3);
                j1 = std::max(j1, port.j >> 3);
            }
    };
    int si0, si1, sj0, sj1, ti0, ti1, tj0, tj1;
    tileBounds(from, si0, si1, sj0, sj1);
    tileBounds(to, ti0, ti1, tj0, tj1);
    if (si1 < 0 || ti1 < 0)
        return false;
    const int apart = std::max({0, ti0 - si1, si0 - ti1}) + std::max({0, tj0 - sj1, sj0 - tj1});
    if (apart <= kCorridorFrom)
        return false;
    // The stamp leaves the top bit to the tile search's closed mark.
    if (++grid.stamp == stGrid::kTileClosed)
    {
        for (stGrid::stTile& tile : grid.tiles)
            tile.corridor = 0;
        for (stGrid::stTileCost& tile : grid.tileCosts)
            tile.reached = 0;
        grid.stamp = 1;
    }
    const uint32_t stamp = grid.stamp;
    const uint32_t closed = stamp | stGrid::kTileClosed;
    std::vector<uint32_t>& targets = grid.targetTiles;
    targets.clear();
    for (stPort const& port : m_ports[static_cast<size_t>(to)])
        if (allowed(port))
            targets.push_back(static_cast<uint32_t>(grid.TileOf(port.i, port.j)));

    // A best-first search over the tiles: a tile costs its width, more the more of it is blocked
    // or held by routes, and a bend from the direction the tile was reached in costs as on the
    // grid; a tile blocked whole is not entered. The estimate's weight is low enough that the way
    // keeps to the tiles that are free and not crowded by earlier routes. Within a bucket the last
    // reached comes first.
    const float side = static_cast<float>(8 * grid.pitch);
    const float bend = static_cast<float>(m_settings.bend);
    const float unit = 1.4f * side;
    const int ei0 = ti0, ei1 = ti1, ej0 = tj0, ej1 = tj1;
    std::vector<int>& heads = grid.tileHeads;
    stGrid::stOpenPoints queue(heads, grid.tileEntries);
    const uintptr_t rowBytes = static_cast<uintptr_t>(grid.tileCols) * sizeof(stGrid::stTileCost);
    // Reaches the tile (tx, ty) in the direction of state.
    auto reach = [&](uint32_t tile, uint32_t state, int tx, int ty, float g, int32_t previous) {
        stGrid::stTileCost& t = grid.tileCosts[tile];
        // A tile the present search has not reached counts as reached at infinite cost.
        if ((t.reached & ~stGrid::kTileClosed) != stamp)
            t.reached = stamp;
        else if (t.reached == closed || !(g < t.g))
            return;
        t.g = g;
        t.from = previous;
        const int dx = std::max(ei0 - tx, 0) + std::max(tx - ei1, 0);
        const int dy = std::max(ej0 - ty, 0) + std::max(ty - ej1, 0);
        const size_t key =
            static_cast<size_t>(static_cast<int64_t>((g + unit * static_cast<float>(dx + dy)) * kKeyScale));
        stGrid::stEntry& entry = queue.File(key);
        entry.at = state;
        entry.g = g;
        // Most tiles filed are expanded soon: the tiles above and below it are read then (a
        // prefetch of an address beyond the tiles is harmless).
        __builtin_prefetch(reinterpret_cast<void const*>(reinterpret_cast<uintptr_t>(&t) - rowBytes));
        __builtin_prefetch(reinterpret_cast<void const*>(reinterpret_cast<uintptr_t>(&t) + rowBytes));
    };
    for (stPort const& port : m_ports[static_cast<size_t>(from)])
        if (allowed(port))
            reach(static_cast<uint32_t>(grid.TileOf(port.i, port.j)),
                  stGrid::TileState(port.i >> 3, port.j >> 3, OutwardOf(port.side)), port.i >> 3, port.j >> 3, 0, -1);
    int32_t found = -1;
    const int tileCols = grid.tileCols, tileRows = grid.tileRows;
    while (queue.Any())
    {
        const stGrid::stEntry entry = queue.Take();
        const uint32_t state = entry.at;
        const float g = entry.g;
        const int tx = static_cast<int>((state >> 2) & 0xFFFF), ty = static_cast<int>(state >> 18);
        const size_t tile = static_cast<size_t>(ty * tileCols + tx);
        const int arrival = static_cast<int>(state & 3);
        // A tile reached again more cheaply was filed again; one expanded is not reached again.
        stGrid::stTileCost& at = grid.tileCosts[tile];
        if (g != at.g || at.reached == closed)
            continue;
        at.reached = closed;
        // The tiles above and below are read next, from rows of their own, and the way likely goes
        // on ahead: the tile two steps on in the direction of arrival (a prefetch of an address
        // beyond the tiles is harmless).
        __builtin_prefetch(&at - tileCols);
        __builtin_prefetch(&at + tileCols);
        __builtin_prefetch(reinterpret_cast<void const*>(
            reinterpret_cast<uintptr_t>(&at) +
            static_cast<uintptr_t>(2 * (kDx[arrival] + kDy[arrival] * static_cast<std::ptrdiff_t>(tileCols)) *
                                   static_cast<std::ptrdiff_t>(sizeof at))));
        if (tx >= ti0 && tx <= ti1 && ty >= tj0 && ty <= tj1 &&
            std::find(targets.begin(), targets.end(), static_cast<uint32_t>(tile)) != targets.end())
        {
            found = static_cast<int32_t>(state);
            break;
        }
#pragma GCC unroll 4
        for (int d = 0; d < 4; ++d)
        {
            // Only the coordinate that moves can leave the grid of tiles.
            const int nx = tx + kDx[d], ny = ty + kDy[d];
            if (d == ((arrival + 2) & 3) || (d == 0 && nx >= tileCols) || (d == 1 && ny < 0) || (d == 2 && nx < 0) ||
                (d == 3 && ny >= tileRows))
                continue;
            const uint32_t next = static_cast<uint32_t>(ny * tileCols + nx);
            stGrid::stTileCost const& there = grid.tileCosts[next];
            const float cost = there.enter;
            if (cost == kUnreached)
                continue;
            reach(next, stGrid::TileState(nx, ny, d), nx, ny, g + cost + (d != arrival ? bend : 0),
                  static_cast<int32_t>(state));
        }
    }
    // The buckets below are empty, those above never filled.
    if (queue.lowest <= queue.highest)
        std::fill(queue.head + queue.lowest, queue.head + queue.highest + 1, -1);
    std::vector<uint32_t> way;
    for (int32_t state = found; state >= 0;)
    {
        const size_t tile = grid.TileOfState(static_cast<uint32_t>(state));
        way.push_back(static_cast<uint32_t>(tile));
        state = grid.tileCosts[tile].from;
    }
    if (found < 0)
        return false;

    // The corridor: the tiles of the way and of the two boxes, and those beside them.
    auto stampTiles = [&grid, stamp](int x0, int x1, int y0, int y1) {
        for (int y = std::max(0, y0); y <= std::min(grid.tileRows - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(grid.tileCols - 1, x1); ++x)
                grid.tiles[static_cast<size_t>(y * grid.tileCols + x)].corridor = stamp;
    };
    auto stampAround = [&stampTiles](int x0, int x1, int y0, int y1) {
        stampTiles(x0 - kCorridor, x1 + kCorridor, y0 - kCorridor, y1 + kCorridor);
    };
    // A step of the way to a neighbouring tile adds only the row or column of tiles ahead.
    int px = -1, py = -1;
    for (uint32_t tile : way)
    {
        const int tx = static_cast<int>(tile) % grid.tileCols, ty = static_cast<int>(tile) / grid.tileCols;
        if (std::abs(tx - px) + std::abs(ty - py) != 1)
            stampAround(tx, tx, ty, ty);
        else if (tx != px)
        {
            const int x = tx + (tx > px ? kCorridor : -kCorridor);
            stampTiles(x, x, ty - kCorridor, ty + kCorridor);
        }
        else
        {
            const int y = ty + (ty > py ? kCorridor : -kCorridor);
            stampTiles(tx - kCorridor, tx + kCorridor, y, y);
        }
        px = tx;
        py = ty;
    }
    for (int box : {from, to})
    {
        int i0, i1, j0, j1;
        CRectangle r = m_boxes[static_cast<size_t>(box)];
        r.Inflate(m_settings.stub + grid.pitch, m_settings.stub + grid.pitch);
        grid.Range(r, i0, i1, j0, j1);
        stampTiles((std::max(0, i0) >> 3) - kCorridorEnds, (std::max(0, i1) >> 3) + kCorridorEnds,
                   (std::max(0, j0) >> 3) - kCorridorEnds, (std::max(0, j1) >> 3) + kCorridorEnds);
    }
    return true;
}

CRelationRouter::stRoute CRelationRouter::RouteOne(int from, int to, unsigned sides, stHeld* heldOut)
{
    stGrid& grid = *m_grid;
    std::vector<stPort>& sources = m_ports[static_cast<size_t>(from)];
    std::vector<stPort>& targets = m_ports[static_cast<size_t>(to)];
    stRoute route;
    if (sources.empty() || targets.empty())
        return route;
    const float p = static_cast<float>(grid.pitch);
    const float bend = static_cast<float>(m_settings.bend);
    const float overlap = static_cast<float>(m_settings.overlap);
    const float cross = static_cast<float>(m_settings.cross);
    const float frame = static_cast<float>(m_settings.frame);
    const float weight = static_cast<float>(m_settings.weight) * p;
    CRectangle const& fromBox = m_boxes[static_cast<size_t>(from)];
    CRectangle const& toBox = m_boxes[static_cast<size_t>(to)];
    // A port's point on its box's side and the length of its straight piece to its track point.
    auto pointOf = [&grid](stPort const& port, CRectangle const& box) {
        return port.Point(box, grid.X(port.i), grid.Y(port.j));
    };
    auto stubOf = [&grid, &pointOf](stPort const& port, CRectangle const& box) {
        const CPosition point = pointOf(port, box);
        return std::abs(point.x - grid.X(port.i)) + std::abs(point.y - grid.Y(port.j));
    };

    std::vector<std::pair<uint32_t, int>> targetAt; // (place, port)
    int ti0 = grid.cols, ti1 = -1, tj0 = grid.rows, tj1 = -1;
    auto allowed = [sides](stPort const& port) { return (sides & (1u << (OutwardOf(port.side)))) != 0; };
    for (size_t k = 0; k < targets.size(); ++k)
    {
        stPort const& port = targets[k];
        if (!allowed(port))
            continue;
        grid.At(port.i, port.j).flags |= stGrid::Target;
        targetAt.emplace_back(stGrid::Pack(port.i, port.j), static_cast<int>(k));
        ti0 = std::min(ti0, static_cast<int>(port.i));
        ti1 = std::max(ti1, static_cast<int>(port.i));
        tj0 = std::min(tj0, static_cast<int>(port.j));
        tj1 = std::max(tj1, static_cast<int>(port.j));
    }
    // No port left to end at: nothing to search for.
    if (targetAt.empty())
        return route;
    std::sort(targetAt.begin(), targetAt.end());
    // The open points in buckets by whole cost estimate (every cost is a whole number but the
    // ends' straight pieces); within a bucket the last reached comes first.
    std::vector<int>& heads = grid.heads;
    std::vector<stGrid::stEntry>& entries = grid.entries;
    size_t reachedCount = 0;
    const size_t rowOfTiles = static_cast<size_t>(grid.tileCols) * 64;
    float best = kUnreached;
    uint32_t bestAt = 0;
    int bestPort = -1;
    // The buckets a search may have left filled: those below are empty, those above never filled.
    size_t openFrom = 0, openTo = 0;
    // Forgets a search: the points it reached and its open points.
    auto forget = [&] {
        for (uint32_t tile : grid.touched)
            grid.tiles[tile].state = -1;
        grid.touched.clear();
        grid.states.clear();
        std::fill(heads.begin() + static_cast<std::ptrdiff_t>(openFrom),
                  heads.begin() + static_cast<std::ptrdiff_t>(openTo), -1);
        openFrom = openTo = 0;
    };
    // The search, within the corridor's tiles where bounded.
    auto search = [&](bool bounded) {
        // What the loop reads and changes is kept in its own locals, so that it stays in registers.
        std::vector<stGrid::stState>& states = grid.states;
        stGrid::stOpenPoints queue(heads, entries);
        size_t reached = 0;
        const int ei0 = ti0, ei1 = ti1, ej0 = tj0, ej1 = tj1;
        const float w = weight, pitch = p, bendCost = bend, overlapCost = overlap, crossCost = cross, frameCost = frame;
        const size_t tileRow = rowOfTiles;
        // The bucket from which on no open point can end more cheaply than the best end so far.
        float stop = best * kKeyScale;
        // The entry filed last in the lowest bucket filed into since the last take. Where that bucket
        // is the lowest filled one, the entry heads it and is taken next: taken from here, without
        // reading back the bucket's head and the entry just stored (the next take waits on them).
        size_t carryKey = SIZE_MAX;
        stGrid::stEntry carry{};
        int carryPlace = -1;
        // Reaches the point at index (place i, j) of the tile whose state is in slot at cost g,
        // unless it was reached as cheaply or expanded already.
        auto reach = [&](size_t slot, size_t index, int i, int j, float g, uint8_t direction)
            __attribute__((always_inline))
        {
            stGrid::stState& state = states[slot];
            float& was = state.g[index & 63];
            stGrid::tArrival& arrival = state.from[index & 63];
            if (was != 0 && (!(g < was) || (stGrid::Bits(arrival) & kClosed)))
                return;
            if (was == 0)
                ++reached;
            was = g;
            arrival = stGrid::Arrival(direction);
            // The distances outside the targets' bounds, without branches (ei0 <= ei1, ej0 <= ej1).
            const int di = std::max(ei0 - i, 0) + std::max(i - ei1, 0);
            const int dj = std::max(ej0 - j, 0) + std::max(j - ej1, 0);
            // Through a signed conversion, one instruction (a key is never negative).
            const size_t key =
                static_cast<size_t>(static_cast<int64_t>((g + w * static_cast<float>(di + dj)) * kKeyScale));
            stGrid::stEntry& entry = queue.File(key);
            entry.at = stGrid::Pack(i, j);
            entry.g = g;
            entry.state = static_cast<uint32_t>(index);
            if (key <= carryKey)
            {
                carryKey = key;
                carry = entry;
                carryPlace = queue.PlaceOf(entry);
            }
        };
        for (stPort const& port : sources)
            if (allowed(port))
            {
                const size_t index = grid.Index(port.i, port.j);
                reach(grid.SlotFor(index, 0), index, port.i, port.j,
                      static_cast<float>(stubOf(port, fromBox) + (port.used ? m_settings.sharedPort : 0)),
                      static_cast<uint8_t>(kStart + OutwardOf(port.side)));
            }
        const uint32_t corridor = grid.stamp;
        stGrid::stNode const* const nodes = grid.nodes;
        stGrid::stTile const* const tiles = grid.tiles.data();
        const float(&steps)[2][256] = grid.steps;
        const float(&turns)[2][256] = grid.turns;
        const float(&straight)[2][2][256] = grid.straight;
        const std::ptrdiff_t tileStep = grid.tileCols;
        for (;;)
        {
            stGrid::stEntry entry;
            if (carryKey == queue.lowest)
            {
                if (!(static_cast<float>(queue.lowest) < stop))
                    break;
                entry = carry;
                queue.head[queue.lowest] = entry.next;
                queue.Vacate(carryPlace);
            }
            else
            {
                if (!(queue.Any() && static_cast<float>(queue.lowest) < stop))
                    break;
                entry = queue.Take();
            }
            carryKey = SIZE_MAX;
            const int i = stGrid::PackedI(entry.at), j = stGrid::PackedJ(entry.at);
            const size_t here = entry.state, place = here & 63;
            const stGrid::stNode current = nodes[here];
            const size_t own = static_cast<size_t>(tiles[here >> 6].state);
            stGrid::stState& state = states[own];
            // A point reached again more cheaply was filed again.
            if (entry.g != state.g[place])
                continue;
            const float g = entry.g;
            const int arrival = stGrid::Bits(state.from[place]) & 3;
            state.from[place] = stGrid::Arrival(stGrid::Bits(state.from[place]) | kClosed);
            if (current.flags & stGrid::Target)
            {
                auto range = std::equal_range(targetAt.begin(), targetAt.end(), std::make_pair(entry.at, 0),
                                              [](std::pair<uint32_t, int> const& a, std::pair<uint32_t, int> const& b) {
                                                  return a.first < b.first;
                                              });
                for (auto it = range.first; it != range.second; ++it)
                {
                    stPort const& port = targets[static_cast<size_t>(it->second)];
                    const int inward = (OutwardOf(port.side) + 2) % 4;
                    const float finish =
                        g + static_cast<float>(stubOf(port, toBox) + (arrival != inward ? m_settings.bend : 0) +
                                               (port.used ? m_settings.sharedPort : 0));
                    if (finish < best)
                    {
                        best = finish;
                        stop = best * kKeyScale;
                        bestAt = entry.at;
                        bestPort = it->second;
                    }
                }
            }
            // The four neighbours, the one behind left out: the same tile or across its edge. A
            // neighbour in this tile shares its state; a bounded search starts at ports whose
            // tiles lie in the corridor, so only a neighbour across the edge may lie outside it.
            // Bending here holds this point in the new direction too: one across the arrival's, as
            // the way behind is left out.
            const bool turnsHorizontal = (arrival & 1) != 0;
            float turn = turns[turnsHorizontal ? 0 : 1][current.holds];
            // A negative entry is a count kept apart only where the bits say so: costs of other
            // settings may be negative too.
            if (__builtin_expect(turn < 0, 0) &&
                (turnsHorizontal ? stGrid::HeldH(current) : stGrid::HeldV(current)) == stGrid::kMany)
                turn = bendCost + overlapCost * static_cast<float>(grid.ManyHolds(here, turnsHorizontal));
            // The neighbour in a direction, known with whether the way turns there, so that its
            // constants are known and its tests are branches of their own.
            auto neighbour = [&](auto direction, auto turning) __attribute__((always_inline))
            {
                constexpr int d = decltype(direction)::value;
                const bool across =
                    d == 0 ? (i & 7) == 7 : (d == 1 ? (j & 7) == 0 : (d == 2 ? (i & 7) == 0 : (j & 7) == 7));
                const size_t move = (d & 1) == 0 ? (!across ? 1 : 64 - 7) : (!across ? 8 : tileRow - 56);
                const size_t next = d == 0 || d == 3 ? here + move : here - move;
                stGrid::stNode const n = nodes[next];
                const uint8_t flags = n.flags;
                if (flags & stGrid::Blocked)
                    return;
                if (across && bounded && tiles[next >> 6].corridor != corridor)
                    return;
                constexpr bool horizontal = (d & 1) == 0;
                constexpr std::ptrdiff_t sign = d == 0 || d == 3 ? 1 : -1;
                const uint8_t edgeBit = horizontal ? stGrid::AlongHorizontalEdge : stGrid::AlongVerticalEdge;
                if (!decltype(turning)::value)
                {
                    // Straight on: the whole cost from one table (the same sums).
                    float cost = straight[d & 1][(flags & edgeBit) != 0][n.holds];
                    if (__builtin_expect(cost < 0, 0) &&
                        (horizontal ? stGrid::HeldH(n) : stGrid::HeldV(n)) == stGrid::kMany)
                    {
                        cost = pitch + overlapCost * static_cast<float>(grid.ManyHolds(next, horizontal));
                        cost += Either((horizontal ? stGrid::HeldV(n) : stGrid::HeldH(n)) != 0, crossCost);
                        cost += Either((flags & edgeBit) != 0, frameCost);
                    }
                    reach(across ? grid.SlotFor(next, sign * ((d & 1) == 0 ? 1 : tileStep)) : own, next, i + kDx[d],
                          j + kDy[d], g + cost, static_cast<uint8_t>(d));
                    return;
                }
                float step = steps[d & 1][n.holds];
                if (__builtin_expect(step < 0, 0) &&
                    (horizontal ? stGrid::HeldH(n) : stGrid::HeldV(n)) == stGrid::kMany)
                    step = pitch + overlapCost * static_cast<float>(grid.ManyHolds(next, horizontal));
                // Turning here (straight on is done above).
                step += turn;
                // The crossing and the frame's edge, each added or nothing (zero) added, without
                // branches: which apply differs from point to point.
                step += Either((horizontal ? stGrid::HeldV(n) : stGrid::HeldH(n)) != 0, crossCost);
                step += Either((flags & edgeBit) != 0, frameCost);
                reach(across ? grid.SlotFor(next, sign * ((d & 1) == 0 ? 1 : tileStep)) : own, next, i + kDx[d],
                      j + kDy[d], g + step, static_cast<uint8_t>(d));
            };
            using Straight = std::false_type;
            using Turning = std::true_type;
            // The directions in their order, the one behind left out.
            switch (arrival)
            {
            case 0:
                neighbour(std::integral_constant<int, 0>(), Straight());
                neighbour(std::integral_constant<int, 1>(), Turning());
                neighbour(std::integral_constant<int, 3>(), Turning());
                break;
            case 1:
                neighbour(std::integral_constant<int, 0>(), Turning());
                neighbour(std::integral_constant<int, 1>(), Straight());
                neighbour(std::integral_constant<int, 2>(), Turning());
                break;
            case 2:
                neighbour(std::integral_constant<int, 1>(), Turning());
                neighbour(std::integral_constant<int, 2>(), Straight());
                neighbour(std::integral_constant<int, 3>(), Turning());
                break;
            default:
                neighbour(std::integral_constant<int, 0>(), Turning());
                neighbour(std::integral_constant<int, 2>(), Turning());
                neighbour(std::integral_constant<int, 3>(), Straight());
                break;
            }
        }
        reachedCount += reached;
        if (queue.lowest <= queue.highest)
        {
            openFrom = queue.lowest;
            openTo = queue.highest + 1;
        }
    };
    const bool bounded = Corridor(from, to, sides);
    search(bounded);
    if (bestPort < 0 && bounded)
    {
        // No way within the corridor: over the whole grid.
        forget();
        search(false);
    }

    // One walk back from the end: the track points where the way turns (its first and last
    // included), the directions of its first and last steps, and its steps along a track that
    // routes hold at both ends (the holds are read before this route's own).
    std::vector<uint32_t> turns;
    int firstStep = -1, lastStep = -1;
    if (bestPort >= 0)
    {
        int i = stGrid::PackedI(bestAt), j = stGrid::PackedJ(bestAt);
        int after = -1; // the direction of the step from (i, j) to the point after it
        // The step back and the bits of the holds along it change only where the way turns, so
        // that the next point's place does not wait for this one's arrival to be read; its tile's
        // state is looked up only where the walk enters another tile.
        int di = 0, dj = 0, shift = 0;
        bool horizontal = true;
        stGrid::stIndexStep step;
        const std::ptrdiff_t tileRow = static_cast<std::ptrdiff_t>(rowOfTiles);
        size_t index = grid.Index(i, j), tile = index >> 6;
        stGrid::stState const* state = &grid.states[static_cast<size_t>(grid.tiles[tile].state)];
        stGrid::stNode node = grid.nodes[index];
        for (;;)
        {
            const uint8_t d = stGrid::Bits(state->from[index & 63]) & static_cast<uint8_t>(~kClosed);
            if (d != after)
            {
                turns.push_back(stGrid::Pack(i, j));
                if (d >= kStart)
                    break;
                if (after < 0)
                    lastStep = d;
                after = d;
                di = kDx[d];
                dj = kDy[d];
                shift = (d & 1) * 4;
                horizontal = (d & 1) == 0;
                step = stGrid::stIndexStep(horizontal, horizontal ? -di : -dj, tileRow);
            }
            i -= di;
            j -= dj;
            index = step.To(index, horizontal ? i : j);
            if (index >> 6 != tile)
            {
                tile = index >> 6;
                state = &grid.states[static_cast<size_t>(grid.tiles[tile].state)];
            }
            const stGrid::stNode previous = grid.nodes[index];
            route.overlaps +=
                static_cast<int>((((previous.holds >> shift) & 15) != 0) & (((node.holds >> shift) & 15) != 0));
            node = previous;
        }
        firstStep = after;
        std::reverse(turns.begin(), turns.end());
    }
    route.reached = reachedCount;
    forget();
    for (auto const& target : targetAt)
        grid.At(stGrid::PackedI(target.first), stGrid::PackedJ(target.first)).flags &=
            static_cast<uint8_t>(~stGrid::Target);
    if (bestPort < 0)
        return route;

    stPort* start = nullptr;
    for (stPort& port : sources)
        if (allowed(port) && stGrid::Pack(port.i, port.j) == turns.front() && (!start || (start->used && !port.used)))
            start = &port;
    stPort& end = targets[static_cast<size_t>(bestPort)];
    // The polyline through the ends and the turns (Straightened drops what lies on a line).
    std::vector<CPosition> polyline;
    polyline.reserve(turns.size() + 2);
    polyline.push_back(pointOf(*start, fromBox));
    for (uint32_t at : turns)
        polyline.emplace_back(grid.X(stGrid::PackedI(at)), grid.Y(stGrid::PackedJ(at)));
    polyline.push_back(pointOf(end, toBox));
    route.points = Straightened(polyline);
    route.startSide = start->side;
    route.endSide = end.side;
    start->used = true;
    end.used = true;
    // The straight pieces at the ends hold their track points in their direction: the hold is
    // kept by the corners of the way from the point inside each stub, where a stub turns into
    // the way and where the way turns.
    const int so = OutwardOf(start->side), eo = OutwardOf(end.side);
    const int inward = (eo + 2) & 3;
    std::vector<uint32_t> held;
    held.reserve(turns.size() + 2);
    held.push_back(stGrid::Pack(start->i - kDx[so], start->j - kDy[so]));
    const size_t last = turns.size() - 1;
    for (size_t k = 0; k <= last; ++k)
    {
        // An end of the way is a corner where its stub does not run on straight.
        const int before = k == 0 ? so : (k == last ? lastStep : -1);
        const int after = k == last ? inward : (k == 0 ? firstStep : -2);
        if (before != after)
            held.push_back(turns[k]);
    }
    held.push_back(stGrid::Pack(end.i - kDx[eo], end.j - kDy[eo]));
    stHeld* record = heldOut;
    Occupy(held, 1);
    if (record)
    {
        record->points = std::move(held);
        record->start = start;
        record->end = &end;
    }
    return route;
}

CRelationRouter::stRoute CRelationRouter::RouteLoop(int box)
{
    stGrid& grid = *m_grid;
    std::vector<stPort>& ports = m_ports[static_cast<size_t>(box)];
    stRoute route;
    // Two free ports of one side, three tracks apart, nearest to the side's middle, whose track
    // points between are free; where no side has them, two tracks apart, else one: the ports left
    // beside a side's loops still take one each.
    for (int gap : {3, 2, 1})
        for (int32_t side : {90, 0, 270, 180})
        {
            std::vector<size_t> onSide;
            for (size_t k = 0; k < ports.size(); ++k)
                if (ports[k].side == side)
                    onSide.push_back(k);
            if (onSide.size() < static_cast<size_t>(gap + 1))
                continue;
            const long middle = static_cast<long>(onSide.size() / 2);
            for (long shift = 0; shift < static_cast<long>(onSide.size()); ++shift)
                for (int sign : {1, -1})
                {
                    const long firstPort = middle - gap / 2 + sign * shift;
                    if (firstPort < 0 || firstPort + gap >= static_cast<long>(onSide.size()))
                        continue;
                    stPort& a = ports[onSide[static_cast<size_t>(firstPort)]];
                    stPort& b = ports[onSide[static_cast<size_t>(firstPort + gap)]];
                    if (a.used || b.used || (a.i != b.i && a.j != b.j))
                        continue;
                    std::vector<uint32_t> points;
                    bool free = true;
                    const int di = b.i > a.i ? 1 : (b.i < a.i ? -1 : 0), dj = b.j > a.j ? 1 : (b.j < a.j ? -1 : 0);
                    for (int i = a.i, j = a.j;; i += di, j += dj)
                    {
                        stGrid::stNode const& n = grid.At(i, j);
                        if ((n.flags & stGrid::Blocked) || n.holds)
                            free = false;
                        points.push_back(stGrid::Pack(i, j));
                        if ((i == b.i && j == b.j) || !free)
                            break;
                    }
                    if (!free)
                        continue;
                    CRectangle const& r = m_boxes[static_cast<size_t>(box)];
                    route.points = {a.Point(r, grid.X(a.i), grid.Y(a.j)), CPosition(grid.X(a.i), grid.Y(a.j)),
                                    CPosition(grid.X(b.i), grid.Y(b.j)), b.Point(r, grid.X(b.i), grid.Y(b.j))};
                    route.startSide = side;
                    route.endSide = side;
                    a.used = b.used = true;
                    Occupy(points, 1);
                    return route;
                }
        }
    return route;
}

void CRelationRouter::Straighten(stRoute& route, int from, int to) const
{
    std::vector<CPosition>& p = route.points;
    if (p.size() < 4)
        return;
    const int32_t a = route.startSide, b = route.endSide;
    const bool vertical = (a == 270 && b == 90) || (a == 90 && b == 270);
    const bool horizontal = (a == 0 && b == 180) || (a == 180 && b == 0);
    if (!vertical && !horizontal)
        return;
    CPosition const s = p.front(), e = p.back();
    // The way the ends face each other along the axis, and the gap between them.
    const double direction = vertical ? (a == 270 ? 1 : -1) : (a == 0 ? 1 : -1);
    const double gap = direction * (vertical ? e.y - s.y : e.x - s.x);
    if (gap < 2 * m_settings.stub)
        return;
    bool back = false;
    for (size_t k = 1; k < p.size() && !back; ++k)
        back = direction * (vertical ? p[k].y - p[k - 1].y : p[k].x - p[k - 1].x) < 0;
    if (!back)
        return;
    std::vector<CPosition> q;
    if (vertical ? s.x == e.x : s.y == e.y)
        q = {s, e};
    else if (vertical)
        q = {s, CPosition(s.x, (s.y + e.y) / 2), CPosition(e.x, (s.y + e.y) / 2), e};
    else
        q = {s, CPosition((s.x + e.x) / 2, s.y), CPosition((s.x + e.x) / 2, e.y), e};
    const double c = m_settings.clearance;
    CRectangle pieces[3];
    const size_t count = q.size() - 1;
    for (size_t k = 0; k < count; ++k)
        pieces[k] = CRectangle(q[k], q[k + 1], 0);
    auto meets = [&pieces, count, c](CRectangle const& r) {
        for (size_t k = 0; k < count; ++k)
        {
            CRectangle const& piece = pieces[k];
            if (piece.left < r.right + c && r.left - c < piece.right && piece.top < r.bottom + c &&
                r.top - c < piece.bottom)
                return true;
        }
        return false;
    };
    stGrid const& grid = *m_grid;
    const int boxes = static_cast<int>(m_boxes.size());
    auto other = [&](int index) -> CRectangle const* {
        if (index >= boxes)
            return &m_obstacles[static_cast<size_t>(index - boxes)];
        return index == from || index == to ? nullptr : &m_boxes[static_cast<size_t>(index)];
    };
    if (m_ports.size() != m_boxes.size())
    {
        // The buckets are older than the last box or obstacle: every one is looked at.
        for (int index = 0; index < boxes + static_cast<int>(m_obstacles.size()); ++index)
            if (CRectangle const* r = other(index); r && meets(*r))
                return;
    }
    else
        // Only the boxes and obstacles filed in the buckets the pieces come within the clearance
        // of (a unit more, against rounding).
        for (size_t k = 0; k < count; ++k)
        {
            CRectangle near = pieces[k];
            near.Inflate(std::abs(c) + 1, std::abs(c) + 1);
            const stGrid::stBucketRange range = grid.BucketsOf(near);
            for (int b = range.r0; b <= range.r1; ++b)
                for (int a = range.c0; a <= range.c1; ++a)
                    for (int index : grid.buckets[static_cast<size_t>(b * grid.bucketCols + a)])
                        if (CRectangle const* r = other(index); r && meets(*r))
                            return;
        }
    p = std::move(q);
}

std::vector<CRelationRouter::stRoute> CRelationRouter::Route(std::vector<std::pair<int, int>> const& pairs)
{
    if (m_ports.size() != m_boxes.size())
        BuildPorts();
    std::vector<stRoute> routes(pairs.size());
    m_pairs = pairs;
    m_held.assign(pairs.size(), stHeld());
    std::vector<double> length(pairs.size(), 0);
    const int boxes = static_cast<int>(m_boxes.size());
    auto valid = [boxes](std::pair<int, int> const& pair) {
        return pair.first >= 0 && pair.second >= 0 && pair.first < boxes && pair.second < boxes;
    };
    for (size_t k = 0; k < pairs.size(); ++k)
        if (valid(pairs[k]))
        {
            CPosition const a = m_boxes[static_cast<size_t>(pairs[k].first)].GetMiddle();
            CPosition const b = m_boxes[static_cast<size_t>(pairs[k].second)].GetMiddle();
            length[k] = std::abs(a.x - b.x) + std::abs(a.y - b.y);
        }
    // The shorter routes first: they have the fewest ways.
    std::vector<size_t> order(pairs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&length](size_t a, size_t b) { return length[a] < length[b]; });
    for (size_t k : order)
    {
        if (!valid(pairs[k]))
            continue;
        const int a = pairs[k].first, b = pairs[k].second;
        if (a == b)
        {
            routes[k] = RouteLoop(a);
            continue;
        }
        routes[k] = RouteOne(a, b, kAllSides, &m_held[k]);
        Straighten(routes[k], a, b);
    }
    Nudge(routes);
    // The few routes searched again for captions need little of it.
    m_grid->ReleaseSearches();
    return routes;
}

CRelationRouter::stRoute CRelationRouter::Reroute(size_t pair, unsigned sides)
{
    stRoute route;
    if (pair >= m_pairs.size() || m_pairs[pair].first == m_pairs[pair].second || !m_held[pair].start)
        return route;
    stHeld& held = m_held[pair];
    Occupy(held.points, -1);
    held.start->used = held.end->used = false;
    stHeld previous = held;
    route = RouteOne(m_pairs[pair].first, m_pairs[pair].second, sides, &held);
    Straighten(route, m_pairs[pair].first, m_pairs[pair].second);
    if (route.points.empty())
    {
        // No way by those sides: the route stays as it was.
        held = previous;
        Occupy(held.points, 1);
        held.start->used = held.end->used = true;
    }
    return route;
}

void CRelationRouter::Nudge(std::vector<stRoute>& routes) const
{
    // Every straight piece of every route lies on a track; pieces of one track that share part of
    // their length take places of their own across it, closer together the more they are.
    struct stPiece
    {
        long long track; // place across times 8, twice, plus 1 for a vertical track
        double from, to; // along the track
        size_t route, piece;
    };
    std::vector<stPiece> pieces;
    for (size_t r = 0; r < routes.size(); ++r)
    {
        std::vector<CPosition> const& p = routes[r].points;
        for (size_t k = 1; k < p.size(); ++k)
        {
            const bool vertical = p[k - 1].x == p[k].x;
            const double across = vertical ? p[k].x : p[k].y;
            const double a = vertical ? p[k - 1].y : p[k - 1].x, b = vertical ? p[k].y : p[k].x;
            if (a == b)
                continue;
            pieces.push_back(
                {2 * std::llround(across * 8) + (vertical ? 1 : 0), std::min(a, b), std::max(a, b), r, k - 1});
        }
    }
    // By track, along it, then by route (a route's pieces on one track never start at one place).
    std::sort(pieces.begin(), pieces.end(), [](stPiece const& a, stPiece const& b) {
        if (a.track != b.track)
            return a.track < b.track;
        if (a.from != b.from)
            return a.from < b.from;
        return a.route < b.route;
    });
    std::vector<std::vector<double>> shift(routes.size());
    for (size_t r = 0; r < routes.size(); ++r)
        shift[r].assign(routes[r].points.size() > 1 ? routes[r].points.size() - 1 : 0, 0.0);
    const double room = m_grid->pitch / 2 - 0.5;
    std::vector<double> laneEnd;
    std::vector<size_t> lane;
    for (size_t first = 0, next = 0; first < pieces.size(); first = next)
    {
        next = first + 1;
        while (next < pieces.size() && pieces[next].track == pieces[first].track)
            ++next;
        if (next - first < 2)
            continue;
        // The left-edge rule: each piece on the first lane free where it starts (touching ends
        // share a point, so they take two lanes).
        laneEnd.clear();
        lane.assign(next - first, 0);
        for (size_t k = first; k < next; ++k)
        {
            size_t l = 0;
            while (l < laneEnd.size() && laneEnd[l] >= pieces[k].from)
                ++l;
            if (l == laneEnd.size())
                laneEnd.push_back(pieces[k].to);
            else
                laneEnd[l] = pieces[k].to;
            lane[k - first] = l;
        }
        const size_t lanes = laneEnd.size();
        if (lanes < 2)
            continue;
        const double spacing = std::min(4.0, 2 * room / static_cast<double>(lanes - 1));
        for (size_t k = first; k < next; ++k)
            shift[pieces[k].route][pieces[k].piece] =
                (static_cast<double>(lane[k - first]) - static_cast<double>(lanes - 1) / 2) * spacing;
    }
    // A point moves with the pieces it joins: across each of them by its shift.
    for (size_t r = 0; r < routes.size(); ++r)
    {
        std::vector<CPosition>& p = routes[r].points;
        if (p.size() < 2)
            continue;
        std::vector<CPosition> moved = p;
        for (size_t k = 0; k + 1 < p.size(); ++k)
        {
            const double d = shift[r][k];
            if (d == 0)
                continue;
            const bool vertical = p[k].x == p[k + 1].x;
            for (size_t e : {k, k + 1})
                (vertical ? moved[e].x : moved[e].y) = (vertical ? p[e].x : p[e].y) + d;
        }
        p = moved;
    }
}
} // namespace Diagram
