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

    explicit stGraph(int count) : keys(static_cast<size_t>(count)), neighbours(count), ends(count, 0) {}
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
// their placed neighbours, groups and unrelated children as the grid does: the corner of each
// child relative to the packing's corner (all coordinates at least 0). A child wider than a
// column takes several columns. aspect is the wanted width / height of the whole.
std::vector<QPoint> PackInColumns(const stGraph& graph, const std::vector<int>& order, const std::vector<QSize>& sizes,
                                  double aspect);
} // namespace Placement
} // namespace Area
