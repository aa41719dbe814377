#pragma once

// Placement of an area's children that follows the relations between them: the order in which
// they are placed, their cells in a grid, and a packing of children of mixed sizes into columns.
// Everything here is deterministic: ties are broken by the children's keys, then by their
// index, never by addresses or hash order.

#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

namespace Area
{
namespace Placement
{
// The children of one area and the relations between them.
struct stGraph
{
    // Per child: the key that orders unrelated children (an object name), its neighbours with
    // the number of relations to each, and the number of relation ends it holds at any depth
    // (the lines that leave it, also those that go out of the area).
    std::vector<QString> keys;
    std::vector<std::vector<std::pair<int, int>>> neighbours;
    std::vector<int> ends;
    // Per child, where its relations meet it and their other ends: points relative to the corners
    // of the two children's rooms (a box inside a child frame, at its place there). A child
    // without anchors is pulled by its neighbours' centres.
    struct stAnchor
    {
        int other;
        QPoint self, partner;
        // The partner's box lies inside a frame (the other child holds boxes).
        bool framed = false;
    };
    std::vector<std::vector<stAnchor>> anchors;

    explicit stGraph(int count)
        : keys(static_cast<size_t>(count)), neighbours(count), ends(count, 0), anchors(static_cast<size_t>(count))
    {
    }
    int Count() const { return static_cast<int>(neighbours.size()); }
    // Adds weight relations between a and b (a != b); the lists stay sorted by neighbour.
    void AddEdge(int a, int b, int weight);
    bool HasEdges() const;
};

// The order of placing: connected groups, the largest first; within a group breadth-first from
// its most connected child, taking next the child with the most relations into the placed ones;
// children without relations last. Ties go by key, then by index.
std::vector<int> PlacingOrder(const stGraph& graph);

// Cells (row * cols + column) of a cols x rows grid for every child, -1 for a child that found
// no cell: each child in the placing order takes the free cell nearest to its placed
// neighbours (Manhattan distance in units of the cell size), a group's first child the free
// cell nearest to the grid's centre, a child without relations the first free cell row by row.
std::vector<int> AssignGridCells(const stGraph& graph, const std::vector<int>& order, int cols, int rows, QSize cell);

// Places children of mixed sizes (each size with its margins) into columns of one width near
// their placed neighbours (a child with anchors so that its anchors come near their partners',
// with several of them beside one partner, one inside a frame first, rather than between them),
// groups and unrelated children as the grid does: the corner of each
// child relative to the packing's corner (all coordinates at least 0). A child wider than a
// column takes several columns. aspect is the wanted width / height of the whole; spread (1 or more)
// times the columns of that whole are open to the children, and past 1 the band of wanted height
// around the first child is half as tall again, so that children also go above and below it.
std::vector<QPoint> PackInColumns(const stGraph& graph, const std::vector<int>& order, const std::vector<QSize>& sizes,
                                  double aspect, double spread = 1.0);

// A box laid out in a group (the children of one area): its room (the box with the room it keeps
// for its lines) in the group's coordinates, its group, the canvas point of the group's origin,
// whether it was placed anew, and whether it may change places with another (a box placed anew
// without boxes of its own).
struct stPlacedBox
{
    int left = 0, top = 0, right = 0, bottom = 0;
    int group = 0;
    QPoint origin;
    bool placed = false;
    bool movable = false;
    // A movable box that may also leave its place for a free one (not a grid's cell).
    bool loose = false;
    // How far the room reaches on every side beyond what its area holds for it (room for lines
    // that its placement kept none for): the group's bounds leave it out.
    int spare = 0;
};

// Shortens the links, measured on the canvas as the gap between the boxes' rooms and a fifth of
// what the distance between their centres adds to it (Manhattan; past its reach a link counts an
// eighth of the rest: 0.54 times the square root of the boxes in the frame its ends lie in below
// the top level's (a module), from 2.7 to 5.4, in box sizes, the median of the movable rooms' mean
// sides, or the median link's length between the centres where that is longer), by moving boxes
// within their groups; owners gives, per group, the box whose boxes it holds (-1 for one held by
// none), so that a box moves with its owner. First every group whose
// boxes were all placed anew, the holders before the held, is mirrored across, up and down or both within its rooms'
// bounds, where that gives the links under it the least length; then, in passes over the boxes in their order, each
// movable box exchanges its place (the top-left corners of the rooms; for rooms of other sizes that don't fit so, each
// flush with the other's right or bottom side or both, within the room the other leaves) with the movable box of its
// group that shortens its links and that box's the most, or (a loose box) moves to a free place beside one of its
// partners (beside the member of its group that is or holds the partner, level with the partner's box or one or two of
// its own sizes along that side) where that shortens its links more, where the rooms then stay within the group's
// bounds and meet no other room. Then random pairs of movable boxes of a group are exchanged by simulated annealing (a
// pair that lengthens the links taken with a chance that falls step by step; a fixed sequence of
// numbers, the boxes in their order) and the passes run again over the boxes that moved and their
// partners; those places are kept where they shorten the links in all, both between the boxes'
// centres and between the near sides of their rooms. The rooms' new top-left corners.
// The short cuts of the exchanges' search, which give the places of the full search faster; a test
// turns them off to compare.
struct stExchangeShortCuts
{
    // A pair or a free place that can't gain more than the best so far is passed over unmeasured;
    // in a large group the pairs are found by place.
    bool pairBound = true;
    // A fit in a large group looks only at the rooms in the cells it covers.
    bool roomGrid = true;
    // A box whose last look found nothing looks again only at the boxes that changed since.
    bool settled = true;
};
std::vector<QPoint> ExchangePlaces(const std::vector<stPlacedBox>& boxes, const std::vector<int>& owners,
                                   const std::vector<std::pair<int, int>>& links, int passes,
                                   stExchangeShortCuts shortCuts = stExchangeShortCuts());
} // namespace Placement
} // namespace Area
