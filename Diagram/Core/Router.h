#pragma once

// Orthogonal routes between boxes that go around every other box: a grid of tracks over the
// diagram, boxes and their clearance blocked, each route found by a best-first search with
// penalties for bends, for running along a track another route holds and for running along a
// frame's edge. Every end takes a port of its own on a side of its box where ports are left.

#include "Diagram/Core/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Diagram
{
class CRelationRouter
{
public:
    struct stSettings
    {
        double pitch = 10.0;     // distance between neighbouring tracks
        double clearance = 8.0;  // least distance of a route from a box it does not end at
        double stub = 16.0;      // least straight piece at an end, for the end symbol
        double corner = 8.0;     // least distance of a port from its side's corners
        double bend = 30.0;      // cost of a bend, in units of length
        double overlap = 20.0;   // cost per track point shared with another route in one direction
        double cross = 4.0;      // cost per crossing of another route
        double frame = 40.0;     // cost per track point along a frame's edge
        double sharedPort = 400; // cost of an end on a port another end holds already
        double weight = 2.5;     // weight of the distance estimate (1 finds the cheapest route)
    };
    struct stRoute
    {
        std::vector<CPosition> points; // from the first box's side to the second box's side
        int32_t startSide = -1;        // 0 right, 90 top, 180 left, 270 bottom
        int32_t endSide = -1;
        int overlaps = 0;   // track points shared with earlier routes in one direction
        size_t reached = 0; // track points its search reached
    };

    CRelationRouter(CRectangle const& bounds, stSettings const& settings);
    explicit CRelationRouter(CRectangle const& bounds);
    ~CRelationRouter();
    CRelationRouter(CRelationRouter const&) = delete;
    CRelationRouter& operator=(CRelationRouter const&) = delete;

    // A box that routes may end at; every box is an obstacle to the routes of others. Its index.
    int AddBox(CRectangle const& box);
    // A rectangle no route may enter (a frame's caption).
    void AddObstacle(CRectangle const& obstacle);
    // A frame: routes cross its edges but do not run along them.
    void AddFrame(CRectangle const& frame);
    // Keeps the routes searched from now on (Reroute) out of a rectangle, a placed caption.
    void Block(CRectangle const& r);

    // Routes between the boxes of each pair (indexes of AddBox), the shorter ones first; the
    // result in the order of the pairs. A pair of one box loops out of one side and back.
    std::vector<stRoute> Route(std::vector<std::pair<int, int>> const& pairs);
    // Routes one pair of the last Route again, leaving and entering its boxes only by the given
    // sides (bits: 1 right, 2 top, 4 left, 8 bottom); empty, with the old route kept, when none.
    stRoute Reroute(size_t pair, unsigned sides);
    static constexpr unsigned kAllSides = 15;
    static constexpr unsigned kTopAndBottom = 2 | 8;

    CRectangle const& GetBounds() const { return m_bounds; }
    // The distance between neighbouring tracks: the settings' where the grid holds the canvas within
    // its bounds (32 Mi track points, 65,535 a side), else the least whole one above it that does.
    double GetPitch() const;
    // The track points the grid keeps, its tiles' whole.
    size_t GetTrackPoints() const;

private:
    struct stPort;
    struct stGrid;
    void BuildPorts();
    bool StubIsFree(CRectangle const& stub, int box) const;
    // What a route holds: the track points where its way turns (its first and last included) and
    // its two ports.
    struct stHeld
    {
        std::vector<uint32_t> points;
        stPort* start = nullptr;
        stPort* end = nullptr;
    };
    stRoute RouteOne(int from, int to, unsigned sides, stHeld* held);
    // Marks the corridor of tiles a long route between the boxes is searched in first; false for
    // a short route and where the search over tiles finds no way.
    bool Corridor(int from, int to, unsigned sides);
    stRoute RouteLoop(int box);
    // Adds (sign 1) or takes away (-1) a route's hold on the track points of its way, given by the
    // points where it turns.
    void Occupy(std::vector<uint32_t> const& corners, int sign);
    // A route between facing sides of two boxes too close for their ports turns back on itself: it
    // runs across the gap instead, with a step in its middle where its ends are not in line, unless
    // that meets another box or an obstacle.
    void Straighten(stRoute& route, int from, int to) const;
    // Spreads the pieces of routes that share a track over places of their own beside it.
    void Nudge(std::vector<stRoute>& routes) const;

    CRectangle m_bounds;
    stSettings m_settings;
    std::vector<CRectangle> m_boxes;
    std::vector<CRectangle> m_obstacles;
    std::vector<CRectangle> m_frames;
    std::vector<std::vector<stPort>> m_ports;
    std::vector<std::pair<int, int>> m_pairs;
    std::vector<stHeld> m_held;
    stGrid* m_grid = nullptr;
};
} // namespace Diagram
