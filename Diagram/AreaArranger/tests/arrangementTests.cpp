/*
 * Runs the placing of autopositioned areas on small trees and checks the corners, sizes and pushes
 * it leaves. The recursive call settles the inside of an area first, so that a grown area has its
 * new size before its parent places it or its fixed siblings are pushed; the non-recursive call
 * places the children of one area. The tests add parents and children to a manager, run one of
 * these calls or a single inner step, and read the handles, which follow the manager's changes.
 */
#include "Diagram/AreaArranger/AreaArranger.h"
#include "Diagram/AreaArranger/tests/areaTestRects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Area;
using namespace AreaTest;

namespace
{
const QRectEx kNone;
const QPoint kOrigin(0, 0);

// Exposes the internal steps of the arrangement.
class CTestAreaManager : public CAreaManager
{
public:
    using CAreaManager::FinishAutopositioning;
    using CAreaManager::MoveAreaTo;
};

// Checks the top-left corner of the box with its outer margins. The message names the area,
// because a failure is reported at a line of this helper, whichever call it came from.
void ExpectCorner(const CArea* area, int left, int top)
{
    EXPECT_EQ(left, area->left) << "area " << area->m_nId;
    EXPECT_EQ(top, area->top) << "area " << area->m_nId;
}
} // namespace

// A null parent starts the walk at the top level, the areas with parent id 0. The grid has two
// columns here, so the third area opens the second row at (0, 50).
TEST(AreaArrangement, TopLevelGridOfThreeAreas)
{
    CAreaManager manager;
    const CArea* a = manager.AddAreaForAutopositioning(1, 0L, 100, 50, kNone, kOrigin, kNone);
    const CArea* b = manager.AddAreaForAutopositioning(2, 0L, 100, 50, kNone, kOrigin, kNone);
    const CArea* c = manager.AddAreaForAutopositioning(3, 0L, 100, 50, kNone, kOrigin, kNone);
    // A request for four cells gets 200 x 150, which holds 2 x 3 = 6 of them, so a space may have
    // more cells than were asked for. No cells need no space.
    EXPECT_EQ(QSize(200, 150), manager.CalculateRequiredFreeSpace(QSize(1, 1), QSize(0, 0), QSize(100, 50), 4));
    EXPECT_EQ(QSize(0, 0), manager.CalculateRequiredFreeSpace(QSize(1, 1), QSize(0, 0), QSize(100, 50), 0));

    manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
    ExpectCorner(a, 0, 0);
    ExpectCorner(b, 100, 0);
    ExpectCorner(c, 0, 50);
    for (const CArea* area : {a, b, c})
    {
        EXPECT_EQ(100, area->right - area->left);
        EXPECT_EQ(50, area->bottom - area->top);
        // m_bAutoposition means that the area still waits for a place, m_bAutopositioned that it
        // was given one; placing changes both.
        EXPECT_FALSE(area->m_bAutoposition);
        EXPECT_TRUE(area->m_bAutopositioned);
    }
    EXPECT_EQ(3u, manager.GetListOfRepositionedAreas().size());
    EXPECT_EQ(6, CalcNewElemsCount(QSize(200, 150), QSize(100, 50)));
}

// The cell takes the largest child's size, 100 x 50, so the box of 80 x 30 in the cell at (0, 50)
// has 20 to spare each way. Flag 1 centres it across (0 + 10), flag 2 down (50 + 10), and 3 does
// both. The box is never stretched to its cell.
TEST(AreaArrangement, CentringFlagsCentreASmallAreaInItsCell)
{
    struct stCase
    {
        int flags, left, top;
    };
    const stCase cases[] = {{0, 0, 50}, {1, 10, 50}, {2, 0, 60}, {3, 10, 60}};
    for (const stCase& c : cases)
    {
        CAreaManager manager;
        manager.AddAreaForAutopositioning(1, 0L, 100, 50, kNone, kOrigin, kNone);
        manager.AddAreaForAutopositioning(2, 0L, 100, 50, kNone, kOrigin, kNone);
        const CArea* small = manager.AddAreaForAutopositioning(3, 0L, 80, 30, kNone, kOrigin, kNone);
        manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, c.flags);
        ExpectCorner(small, c.left, c.top);
        EXPECT_EQ(80, small->right - small->left);
        EXPECT_EQ(30, small->bottom - small->top);
    }
}

TEST(AreaArrangement, ChildrenTakeGridCellsInTheirOrderOfEntry)
{
    // Equal keys keep their order of entry: unplaced children all have the same key, so the grid
    // takes them as they were added, whatever their ids.
    CAreaManager manager;
    const CArea* parent = manager.AddArea(1000, 0L, Ltrb(0, 0, 400, 400), kNone, kOrigin, kNone);
    // The ids are out of order, so a sort by id would put 2 in the first cell instead of 57. Id
    // 401, at index 5, belongs in column 1 of row 1, at (100, 100).
    const long ids[] = {57, 3, 999, 12, 8, 401, 2, 77, 5, 300, 41, 6};
    std::vector<const CArea*> children;
    for (long id : ids)
        children.push_back(manager.AddAreaForAutopositioning(id, 1000, 100, 100, kNone, kOrigin, kNone));
    manager.CalculateAndChangePositionForPreparedAreas(parent, 0);
    for (size_t i = 0; i < children.size(); ++i)
    {
        ExpectCorner(children[i], static_cast<int>(i % 4) * 100, static_cast<int>(i / 4) * 100);
        EXPECT_FALSE(children[i]->m_bAutoposition);
    }
}

TEST(AreaArrangement, AnAreaWithoutAutopositionedChildrenIsNotTouchedByThePlacingStep)
{
    CAreaManager manager;
    const CArea* parent = manager.AddArea(1, 0L, Ltrb(0, 0, 100, 100), kNone, kOrigin, kNone);
    manager.AddArea(2, 1L, Ltrb(10, 10, 50, 50), kNone, kOrigin, kNone);
    // With no child waiting for a place the step changes nothing, even with both centring flags
    // set; a marked parent would turn up in the list of repositioned areas without having changed.
    manager.CalculateAndChangePositionForPreparedAreas(parent, 3);
    EXPECT_FALSE(parent->m_bRepositioned);
    EXPECT_EQ(100, parent->right);
}

TEST(AreaArrangement, AFixedRegionGrowsToAFixedChildThatPassesItsWidth)
{
    CAreaManager manager;
    const CArea* region = manager.AddArea(1, 0L, Ltrb(0, 0, 100, 100), AllSides(5), kOrigin, kNone);
    manager.AddArea(2, 1L, Ltrb(50, 10, 150, 40), kNone, kOrigin, kNone);
    manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
    // rectangle (-5, -5, 105, 105): width 110 < 150, grown by 150 - 110 + 10
    EXPECT_EQ(155, region->right);
    EXPECT_EQ(105, region->bottom);
    EXPECT_TRUE(region->m_bRepositioned);
    EXPECT_EQ(QSize(50, 0), region->m_sizeResized);
}

TEST(AreaArrangement, ANestedAreaGrowsBeforeItsParentPlacesIt)
{
    CAreaManager manager;
    const CArea* module = manager.AddAreaForAutopositioning(1, 0L, 100, 100, AllSides(50), kOrigin, Ltrb(0, 20, 0, 0));
    const CArea* e1 = manager.AddAreaForAutopositioning(2, 1L, 180, 120, AllSides(20), kOrigin, kNone);
    const CArea* e2 = manager.AddAreaForAutopositioning(3, 1L, 180, 120, AllSides(20), kOrigin, kNone);
    // Sizes flow upwards: the entities must be placed in the module before its size is known, and
    // only then can the top level place the module.
    manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
    // The entities sit in the module's coordinates, below its inner top margin, in cells of 220 x 160.
    ExpectCorner(e1, 0, 20);
    EXPECT_EQ(220, e1->right - e1->left);
    // Boxes overlap only if they do so on both axes, and the strict comparisons allow shared
    // edges. The check leaves open whether the entities stand side by side or one above the other.
    EXPECT_FALSE(e2->left < e1->right && e1->left < e2->right && e2->top < e1->bottom && e1->top < e2->bottom);
    // The module took the size its children needed, then its margins.
    ExpectCorner(module, 0, 0);
    // The lower bounds are one entity's cell plus the module's outer margins of 50 on each side
    // and its inner top margin of 20: 320 x 280.
    EXPECT_GE(module->right - module->left, 100 + 220);
    EXPECT_GE(module->bottom - module->top, 100 + 20 + 160);
    EXPECT_FALSE(module->m_bAutoposition);
}

TEST(AreaArrangement, BinPackingRetriesWithLargerBinsUntilOneHoldsAll)
{
    // Three 60 x 60 children: the square estimate 114 holds one a bin, 159 holds all three.
    CAreaManager manager;
    const CArea* area = manager.AddArea(1, 0L, Ltrb(0, 0, 10, 10), kNone, kOrigin, Ltrb(0, 7, 3, 4));
    manager.SetAreaToBinPackingMode(area);
    // A null area must be accepted here.
    manager.SetAreaToBinPackingMode(nullptr);
    std::vector<const CArea*> children;
    for (long id = 2; id <= 4; ++id)
        children.push_back(manager.AddAreaForAutopositioning(id, 1L, 60, 60, kNone, kOrigin, kNone));
    // Two boxes side by side need 120, more than 114, so this first bin is too small. A bin that
    // holds only some of the children won't do: all three have to fit in one.
    EXPECT_EQ(QSize(114, 114), manager.GetEstimatedOccupiedSpace(area, true));
    manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
    // The free space starts at the inner margins (left 0, top 7).
    ExpectCorner(children[0], 0, 7);
    ExpectCorner(children[1], 0, 67);
    // The third child stands right of the second, not of the first, so the children end at 60 + 60
    // = 120 across and 7 + 60 + 60 = 127 down.
    ExpectCorner(children[2], 60, 67);
    // Shrunk to the inner right and bottom margins by the placing step, grown back to the children.
    EXPECT_EQ(120, area->right);
    EXPECT_EQ(127, area->bottom);
}

// Small sides test that the retries end. Five boxes of side 2 have a summed area of 20, and its
// root plus a tenth, cut to an integer, is 4: such a bin holds four of them. Each retry must
// really enlarge the bin; a side of 1 grown by less than double and cut to an integer would stay
// 1, and the same bin would be tried forever.
TEST(AreaArrangement, BinPackingOfTinyChildrenEnds)
{
    struct stCase
    {
        std::vector<int> sides;
    };
    const stCase cases[] = {{{1, 1, 1}}, {{2, 1}}, {{2, 2, 2, 2, 2}}, {{1}}};
    for (const stCase& c : cases)
    {
        CAreaManager manager;
        const CArea* area = manager.AddArea(1, 0L, Ltrb(0, 0, 1, 1), kNone, kOrigin, kNone);
        manager.SetAreaToBinPackingMode(area);
        std::vector<const CArea*> children;
        long id = 2;
        for (int side : c.sides)
            children.push_back(manager.AddAreaForAutopositioning(id++, 1L, side, side, kNone, kOrigin, kNone));
        manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
        for (size_t i = 0; i < children.size(); ++i)
        {
            EXPECT_FALSE(children[i]->m_bAutoposition);
            // Each pair is compared once; boxes may share an edge.
            for (size_t j = 0; j < i; ++j)
            {
                const CArea* p = children[i];
                const CArea* q = children[j];
                EXPECT_FALSE(p->left < q->right && q->left < p->right && p->top < q->bottom && q->top < p->bottom);
            }
        }
    }
}

// Only siblings in the strips right of and below the grown area are pushed. The right one spans
// 10-60 down, within the area's 0-100, and moves by the added width; the lower one spans 10-60
// across and moves by the added height. The area at 500 lies in neither strip and is not even
// marked.
TEST(AreaArrangement, AGrownSiblingPushesTheFixedSiblingsInItsStrips)
{
    CAreaManager manager;
    const CArea* parent = manager.AddArea(1, 0L, Ltrb(0, 0, 1000, 1000), kNone, kOrigin, kNone);
    const CArea* grows = manager.AddArea(2, 1L, Ltrb(0, 0, 100, 100), kNone, kOrigin, kNone);
    manager.AddAreaForAutopositioning(20, 2L, 150, 40, kNone, kOrigin, kNone);
    manager.AddAreaForAutopositioning(21, 2L, 150, 40, kNone, kOrigin, kNone);
    const CArea* right = manager.AddArea(3, 1L, Ltrb(100, 10, 200, 60), kNone, kOrigin, kNone);
    const CArea* below = manager.AddArea(4, 1L, Ltrb(10, 110, 60, 160), kNone, kOrigin, kNone);
    const CArea* away = manager.AddArea(5, 1L, Ltrb(500, 500, 600, 600), kNone, kOrigin, kNone);
    const CArea* placed = manager.AddAreaForAutopositioning(6, 1L, 50, 50, kNone, kOrigin, kNone);

    manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
    // The grown area: two rows of 150 x 40 children in a space of 150 x 120.
    EXPECT_EQ(QSize(50, 20), grows->m_sizeResized);
    EXPECT_EQ(150, right->left);
    EXPECT_EQ(QSize(50, 0), right->m_sizeMoved);
    EXPECT_EQ(130, below->top);
    EXPECT_EQ(QSize(0, 20), below->m_sizeMoved);
    EXPECT_EQ(500, away->left);
    EXPECT_FALSE(away->m_bRepositioned);
    // Placed right of all fixed children as they were before the push.
    ExpectCorner(placed, 600, 0);
    EXPECT_FALSE(parent->m_bAutoposition);

    // A placed area is never pushed; fixed ones in the rectangle are, except the one named.
    manager.MoveAllChildsInRectangleBy(parent, Ltrb(0, 0, 2000, 2000), QSize(7, 0), right);
    ExpectCorner(placed, 600, 0);
    EXPECT_EQ(150, right->left);
    EXPECT_EQ(507, away->left);
    EXPECT_EQ(7, grows->left);
}

// The rectangle's border counts as inside: the first child shares just the point (100, 100) with
// it and still moves. The other starts at 102, one below the rectangle's bottom of 101. A null
// last argument excludes no child.
TEST(AreaArrangement, EdgesTouchingTheRectangleCount)
{
    CAreaManager manager;
    const CArea* parent = manager.AddArea(1, 0L, Ltrb(0, 0, 1000, 1000), kNone, kOrigin, kNone);
    const CArea* touching = manager.AddArea(2, 1L, Ltrb(0, 0, 100, 100), kNone, kOrigin, kNone);
    const CArea* apart = manager.AddArea(3, 1L, Ltrb(0, 102, 100, 200), kNone, kOrigin, kNone);
    manager.MoveAllChildsInRectangleBy(parent, Ltrb(100, 100, 150, 101), QSize(0, 5), nullptr);
    EXPECT_EQ(5, touching->top);
    EXPECT_EQ(102, apart->top);
}

// A space of 100 x 50 has two cells of 50 x 50. The third child is not laid over another one; it
// keeps its waiting flag and still counts as an autopositioned child.
TEST(AreaArrangement, GridWithMoreChildrenThanCellsLeavesTheRestUnplaced)
{
    CTestAreaManager manager;
    const CArea* parent = manager.AddArea(1, 0L, Ltrb(0, 0, 100, 100), kNone, kOrigin, kNone);
    std::list<const CArea*> children;
    for (long id = 2; id <= 4; ++id)
        children.push_back(manager.AddAreaForAutopositioning(id, 1L, 50, 50, kNone, kOrigin, kNone));
    QSize space(100, 50);
    manager.ArrangeAreasToNewFreeSpace_Symetric(parent, children, QPoint(5, 5), space, QSize(50, 50), 0);
    // The space comes back as it went in, not enlarged for the third child.
    EXPECT_EQ(QSize(100, 50), space);
    std::vector<const CArea*> list(children.begin(), children.end());
    ExpectCorner(list[0], 5, 5);
    ExpectCorner(list[1], 55, 5);
    EXPECT_TRUE(list[2]->m_bAutoposition);
    EXPECT_EQ(1, manager.GetAutoposObjectsCount(parent));
}

TEST(AreaArrangement, MoveToAndFinishingOfAFixedArea)
{
    CTestAreaManager manager;
    const CArea* area = manager.AddArea(1, 0L, Ltrb(10, 10, 30, 40), kNone, kOrigin, kNone);
    // The numbers are a target, not a distance; the difference, 100 - 10 and 200 - 10, is what
    // m_sizeMoved records. The size of 20 x 30 is kept.
    manager.MoveAreaTo(area, 100, 200);
    ExpectCorner(area, 100, 200);
    EXPECT_EQ(120, area->right);
    EXPECT_EQ(230, area->bottom);
    EXPECT_EQ(QSize(90, 190), area->m_sizeMoved);
    // Finishing must leave a fixed area as it is. If it set m_bAutopositioned, later pushes would
    // pass over this area.
    manager.FinishAutopositioning(area);
    EXPECT_EQ(120, area->right);
    EXPECT_FALSE(area->m_bAutopositioned);
}

// Each axis is judged separately against the point (40, 40): the box at (50, 0) is beyond it only
// across, so it moves by 5 but not down by 6, while the one at (50, 50) moves both ways. The area
// given last stays, although it lies beyond the point on both axes.
TEST(AreaArrangement, MoveAreasByShiftsChildrenBeyondAPoint)
{
    CAreaManager manager;
    const CArea* parent = manager.AddArea(1, 0L, Ltrb(0, 0, 1000, 1000), kNone, kOrigin, kNone);
    const CArea* before = manager.AddArea(2, 1L, Ltrb(0, 0, 10, 10), kNone, kOrigin, kNone);
    const CArea* beyond = manager.AddArea(3, 1L, Ltrb(50, 50, 60, 60), kNone, kOrigin, kNone);
    const CArea* right = manager.AddArea(4, 1L, Ltrb(50, 0, 60, 10), kNone, kOrigin, kNone);
    const CArea* except = manager.AddArea(5, 1L, Ltrb(70, 70, 80, 80), kNone, kOrigin, kNone);
    manager.MoveAreasBy(parent, QPoint(40, 40), QSize(5, 6), true, except);
    ExpectCorner(before, 0, 0);
    ExpectCorner(beyond, 55, 56);
    ExpectCorner(right, 55, 0);
    ExpectCorner(except, 70, 70);
    EXPECT_FALSE(before->m_bRepositioned);
}

// Parent id 0 is the top level, so an area with id 0 under parent 0 is its own child. A walk that
// entered it again would never end. Area 5 must still get its place in the same run.
TEST(AreaArrangement, AnAreaUnderItselfIsNotWalkedAgain)
{
    CAreaManager manager;
    manager.AddAreaForAutopositioning(0, 0L, 10, 10, kNone, kOrigin, kNone);
    const CArea* a = manager.AddAreaForAutopositioning(5, 0L, 10, 10, kNone, kOrigin, kNone);
    manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
    EXPECT_FALSE(a->m_bAutoposition);
}

TEST(AreaArrangement, APushedFixedSiblingDoesNotLandOnThePlacedOnes)
{
    // The region grows by 50 to the right and pushes its fixed neighbour from 100-200 to 150-250;
    // the new box goes right of the neighbour's new place, not over it.
    CAreaManager manager;
    manager.AddArea(1, 0L, Ltrb(0, 0, 1000, 1000), kNone, kOrigin, kNone);
    const CArea* region = manager.AddArea(2, 1L, Ltrb(0, 0, 100, 100), kNone, kOrigin, kNone);
    manager.AddAreaForAutopositioning(20, 2L, 150, 40, kNone, kOrigin, kNone);
    manager.AddAreaForAutopositioning(21, 2L, 150, 40, kNone, kOrigin, kNone);
    const CArea* neighbour = manager.AddArea(3, 1L, Ltrb(100, 10, 200, 60), kNone, kOrigin, kNone);
    const CArea* placed = manager.AddAreaForAutopositioning(4, 1L, 50, 50, kNone, kOrigin, kNone);
    // The order matters: the neighbour has to be pushed before the space for the new box is
    // measured. Measured earlier, the space would begin at 200, and the box at 200-250 would lie
    // over the neighbour's new 150-250.
    manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
    EXPECT_EQ(150, region->right);
    EXPECT_EQ(150, neighbour->left);
    ExpectCorner(placed, 250, 0);
}

namespace
{
// The outer size of a module holding a chain of `depth` empty regions, all autopositioned.
int NestedRegionsWidth(int depth, int* height)
{
    // Area 1 is an empty fixed area in bin packing mode that holds the module, id 10. The regions
    // are 11, 12 and so on; level 2, id 12, has the parent 9 + 2 = 11, so each region lies in the
    // one before it and parents are added first.
    CAreaManager manager;
    manager.AddArea(1, 0L, Ltrb(0, 0, 0, 0), kNone, kOrigin, kNone);
    manager.SetAreaToBinPackingMode(manager.GetArea(1));
    const QRectEx caption = Ltrb(0, 20, 0, 0);
    manager.AddAreaForAutopositioning(10, 1L, 100, 100, AllSides(10), kOrigin, caption);
    for (int level = 1; level <= depth; ++level)
        manager.AddAreaForAutopositioning(10 + level, 9L + level, 50, 50, AllSides(10), kOrigin, caption);
    manager.RecursiveCalculateAndChangePositionForPreparedAreas(nullptr, 0);
    const CArea* module = manager.GetArea(10);
    *height = module->bottom - module->top;
    return module->right - module->left;
}
} // namespace

TEST(AreaArrangement, NestedEmptyRegionsGrowTheirModuleLinearly)
{
    // Each level adds at most its margins and caption (10 + 10 + 20) to the module, not a doubling.
    int height = 0;
    int width = NestedRegionsWidth(0, &height);
    for (int depth = 1; depth <= 12; ++depth)
    {
        // A size that doubled with each level would reach 120 * 4096 = 491520 at depth 12, against
        // a limit of 600. Comparing each depth with the one before shows at which level a jump
        // begins.
        int deeperHeight = 0;
        const int deeperWidth = NestedRegionsWidth(depth, &deeperHeight);
        EXPECT_LE(deeperWidth - width, 40) << "depth " << depth;
        EXPECT_LE(deeperHeight - height, 40) << "depth " << depth;
        width = deeperWidth;
        height = deeperHeight;
    }
    // The step checks alone would pass with a module that is too large from the start; these
    // limits bound the total.
    EXPECT_LE(width, 120 + 12 * 40);
    EXPECT_LE(height, 120 + 12 * 40);
}
