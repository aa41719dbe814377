/*
 * Checks how the area manager stores areas and what its basic queries and changes return. The
 * tests that need a manager build their own, add areas by id and parent id, and read the results
 * through the handles that the adding calls return. A handle stays tied to the manager's data, so
 * a later add, move or resize shows in a handle taken before it. Children's rectangles are in
 * their parent's inner coordinates. Only the free space tests go on to place a box.
 */
#include "Diagram/AreaArranger/AreaArranger.h"
#include "Diagram/AreaArranger/tests/areaTestRects.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"

#include <gtest/gtest.h>

#include <string>

using namespace Area;
using namespace AreaTest;

namespace
{
// A default QRectEx has four zero edges; the dump test prints these margins as [0,0,0,0].
const QRectEx kNoMargins;
const QPoint kNoOffset(0, 0);

// Takes the edges as left, top, right, bottom, while QRectEx itself is filled top, left, bottom,
// right. An area passed here stands for its box with the outer margins. The checks don't stop the
// test, so one run reports each wrong edge, but at a line of this helper and not of the caller.
void ExpectRect(const QRectEx& rect, int left, int top, int right, int bottom)
{
    EXPECT_EQ(left, rect.left);
    EXPECT_EQ(top, rect.top);
    EXPECT_EQ(right, rect.right);
    EXPECT_EQ(bottom, rect.bottom);
}
} // namespace

// A child may arrive before its parent: its add also creates an empty top-level parent, so one
// call gives a count of 2. The later add must fill that same object, because the child already
// points to it.
TEST(AreaStore, ChildUnderUnknownParentCreatesEmptyParentThatALaterAddReplaces)
{
    CAreaManager manager;
    const CArea* child = manager.AddArea(2, 1, Ltrb(10, 10, 50, 40), kNoMargins, kNoOffset, kNoMargins);
    const CArea* parent = manager.GetArea(1);
    ASSERT_NE(nullptr, parent);
    EXPECT_EQ(0, parent->m_nParentId);
    ExpectRect(*parent, 0, 0, 0, 0);
    EXPECT_EQ(parent, child->m_pParent);
    EXPECT_EQ(1, child->m_nParentId);
    EXPECT_EQ(2, manager.GetCount());

    const CArea* replaced = manager.AddArea(1, 0, Ltrb(0, 0, 300, 200), Tlbr(5, 5, 5, 5), kNoOffset, kNoMargins);
    EXPECT_EQ(parent, replaced);
    ExpectRect(*parent, -5, -5, 305, 205);
    EXPECT_EQ(child, manager.GetArea(2));
    EXPECT_EQ(parent, child->m_pParent);
    EXPECT_EQ(2, manager.GetCount());
}

// Adding a known id overwrites the record in place, so the old handle stays valid while the move
// and the bin packing mode are dropped. If m_bRepositioned survived, the list of repositioned
// areas would still name an area that has no place yet.
TEST(AreaStore, AnIdAddedTwiceKeepsItsHandleWithTheSecondDataAndFreshFlags)
{
    CAreaManager manager;
    const CArea* first = manager.AddArea(7, 0, Ltrb(0, 0, 100, 100), kNoMargins, kNoOffset, kNoMargins);
    manager.MoveArea(first, QSize(5, 6));
    manager.SetAreaToBinPackingMode(first);
    ASSERT_TRUE(first->m_bRepositioned);

    const CArea* second =
        manager.AddAreaForAutopositioning(7, 0L, 40, 30, Tlbr(1, 2, 3, 4), QPoint(3, 4), Tlbr(9, 9, 9, 9));
    EXPECT_EQ(first, second);
    EXPECT_EQ(1, manager.GetCount());
    EXPECT_TRUE(second->m_bAutoposition);
    EXPECT_FALSE(second->m_bRepositioned);
    EXPECT_FALSE(second->m_bBinPacking);
    EXPECT_TRUE(second->m_sizeMoved.isNull());
    // The rectangle stays empty until the area is placed, and the requested size is kept without
    // the outer margins: 40 x 30, not 46 x 34.
    ExpectRect(*second, 0, 0, 0, 0);
    EXPECT_EQ(QSize(40, 30), second->m_sizeRequested);
    EXPECT_EQ(QSize(0, 0), second->m_sizeAutopos);
    EXPECT_EQ(QPoint(3, 4), second->m_ptOffset);
    EXPECT_TRUE(manager.GetListOfRepositionedAreas().empty());
}

// A box with four zero edges stays empty whatever its margins. One non-zero edge makes it count:
// with bottom 10 the second case becomes 0 - 2, 0 - 1, 0 + 4 and 10 + 3.
TEST(AreaStore, OuterMarginsApplyOnlyToABoxWithANonZeroEdge)
{
    struct stCase
    {
        QRectEx box;
        int left, top, right, bottom;
    };
    const stCase cases[] = {
        {Ltrb(0, 0, 0, 0), 0, 0, 0, 0},
        {Ltrb(0, 0, 0, 10), -2, -1, 4, 13},
        {Ltrb(100, 50, 280, 170), 98, 49, 284, 173},
    };
    long id = 1;
    for (const stCase& c : cases)
    {
        CAreaManager manager;
        const CArea* area = manager.AddArea(id++, 0, c.box, Tlbr(1, 2, 3, 4), kNoOffset, kNoMargins);
        ExpectRect(*area, c.left, c.top, c.right, c.bottom);
        EXPECT_FALSE(area->m_bAutoposition);
    }
}

// The expected estimates fit the square root of the children's summed areas plus a tenth: four
// boxes of 10 x 10 give 400, then 20, then 22. Without autopositioned children both sizes are 1 x
// 1, not 0.
TEST(AreaStore, EstimatesAndCellSizesOfAutopositionedChildren)
{
    CAreaManager manager;
    const CArea* parent = manager.AddArea(1, 0, Ltrb(0, 0, 500, 500), kNoMargins, kNoOffset, kNoMargins);
    EXPECT_EQ(QSize(1, 1), manager.GetMaximumObjectSizeFromAutoposObjects(parent));
    EXPECT_EQ(QSize(1, 1), manager.GetEstimatedOccupiedSpace(parent, true));
    // Fixed children do not count.
    manager.AddArea(2, 1, Ltrb(0, 0, 400, 400), kNoMargins, kNoOffset, kNoMargins);
    EXPECT_EQ(QSize(1, 1), manager.GetMaximumObjectSizeFromAutoposObjects(parent));
    for (long id = 10; id < 14; ++id)
        manager.AddAreaForAutopositioning(id, 1, 10, 10, kNoMargins, kNoOffset, kNoMargins);
    EXPECT_EQ(4, manager.GetAutoposObjectsCount(parent));
    EXPECT_EQ(QSize(22, 22), manager.GetEstimatedOccupiedSpace(parent, true));
    EXPECT_EQ(QSize(10, 10), manager.GetMaximumObjectSizeFromAutoposObjects(parent));

    // Margins count in the extent; the non-square estimate follows the largest child's shape.
    manager.AddAreaForAutopositioning(20, 1, 30, 10, Tlbr(0, 5, 0, 5), kNoOffset, kNoMargins);
    // The side margins make the new child 30 + 5 + 5 = 40 wide and 10 high, which sets the ratio
    // of 4 below.
    EXPECT_EQ(QSize(40, 10), manager.GetMaximumObjectSizeFromAutoposObjects(parent));
    // total 800, ratio 4: h0 = sqrt(200), w0 = 4 h0
    const QSize estimate = manager.GetEstimatedOccupiedSpace(parent, false);
    // w0 is about 56.6 and h0 about 14.1; a tenth more gives 62.2 and 15.6, and the fractions are
    // cut off, not rounded.
    EXPECT_EQ(62, estimate.width());
    EXPECT_EQ(15, estimate.height());
}

// kNullInt counts as no value, so the other argument wins in both functions, on whichever side it
// stands. Compared as a plain number, it would come out of one of the two.
TEST(AreaStore, NullAwareMinimumAndMaximum)
{
    struct stCase
    {
        int a, b, max, min;
    };
    const stCase cases[] = {{kNullInt, 5, 5, 5}, {5, kNullInt, 5, 5}, {3, 3, 3, 3}, {-4, 9, 9, -4}, {9, -4, 9, -4}};
    for (const stCase& c : cases)
    {
        EXPECT_EQ(c.max, NullAwareMax(c.a, c.b));
        EXPECT_EQ(c.min, NullAwareMin(c.a, c.b));
    }
}

// Left and top may come from different children: here the first child gives left 0 and the second
// gives top 0. The flag picks the coordinates: false the parent's inner ones, true those with the
// parent's corner (20, 30) added. The autopositioned child of 900 x 900 is left out, as it has no
// place yet.
TEST(AreaStore, FixedChildrensRectangleTakesTheSmallestLeftAndTop)
{
    CAreaManager manager;
    const CArea* parent = manager.AddArea(1, 0, Ltrb(20, 30, 520, 430), kNoMargins, kNoOffset, kNoMargins);
    ExpectRect(manager.GetChildsOnlyOcuppiedRect(parent, false), 0, 0, 0, 0); // the offset point
    ExpectRect(manager.GetChildsOnlyOcuppiedRect(parent, true), 20, 30, 20, 30);

    manager.AddArea(2, 1, Ltrb(0, 5, 100, 50), kNoMargins, kNoOffset, kNoMargins);
    manager.AddArea(3, 1, Ltrb(50, 0, 60, 20), kNoMargins, kNoOffset, kNoMargins);
    manager.AddAreaForAutopositioning(4, 1, 900, 900, kNoMargins, kNoOffset, kNoMargins);
    ExpectRect(manager.GetChildsOnlyOcuppiedRect(parent, false), 0, 0, 100, 50);
    ExpectRect(manager.GetChildsOnlyOcuppiedRect(parent, true), 20, 30, 120, 80);
    ExpectRect(manager.GetOcuppiedRect(parent), 20, 30, 520, 430);
}

// Asking for the free space is not a pure query: it also marks the parent as repositioned. The
// furthest right edge counts, so the child at 50-60 must not pull the start back from 1000.
TEST(AreaStore, FreeSpaceStartsRightOfFixedChildrenThatReachPastTheArea)
{
    // A fixed area 500 wide whose fixed children span 0-1000 and 50-60.
    CAreaManager manager;
    const CArea* parent = manager.AddArea(1, 0, Ltrb(0, 0, 500, 300), kNoMargins, kNoOffset, kNoMargins);
    manager.AddArea(2, 1, Ltrb(0, 0, 1000, 100), kNoMargins, kNoOffset, kNoMargins);
    manager.AddArea(3, 1, Ltrb(50, 150, 60, 160), kNoMargins, kNoOffset, kNoMargins);
    const QRectEx free = manager.GetFreeSpaceInArea(parent);
    EXPECT_EQ(1000, free.left);
    EXPECT_EQ(1000, free.right);
    EXPECT_TRUE(parent->m_bRepositioned);

    // New boxes placed in that area land right of the fixed children, not over them.
    const CArea* placed = manager.AddAreaForAutopositioning(4, 1, 40, 40, kNoMargins, kNoOffset, kNoMargins);
    // The placing step has to cope with a free space that starts with no width.
    manager.CalculateAndChangePositionForPreparedAreas(parent, 0);
    EXPECT_EQ(1000, placed->left);
    EXPECT_FALSE(placed->m_bAutoposition);
}

TEST(AreaStore, FreeSpaceOfANarrowAreaStartsRightOfFixedChildrenAwayFromItsCorner)
{
    // An area not yet sized (an autopositioned module) whose fixed children span x 80-300 and
    // 280-353: its new boxes start at 353, not at 80 + the children's width.
    CAreaManager manager;
    const CArea* parent =
        manager.AddAreaForAutopositioning(1, 0L, 100, 100, Tlbr(50, 50, 50, 50), kNoOffset, Tlbr(20, 0, 0, 0));
    manager.AddArea(2, 1, Ltrb(80, 30, 300, 190), kNoMargins, kNoOffset, kNoMargins);
    manager.AddArea(3, 1, Ltrb(280, 20, 353, 80), kNoMargins, kNoOffset, kNoMargins);
    const QRectEx free = manager.GetFreeSpaceInArea(parent);
    EXPECT_EQ(353, free.left);
    // The space must reach down at least to the lowest fixed child's bottom, 190, although the
    // child furthest right ends at 80.
    EXPECT_GE(free.bottom, 190);

    const CArea* placed = manager.AddAreaForAutopositioning(4, 1, 40, 40, kNoMargins, kNoOffset, kNoMargins);
    manager.CalculateAndChangePositionForPreparedAreas(parent, 0);
    EXPECT_EQ(353, placed->left);
}

// The offset is the point where the area's own box, without outer margins, begins in its
// children's coordinates. So x runs from -4 to 182 and y from 0 to 138. The area has room enough
// and keeps its size, yet it is still marked as repositioned.
TEST(AreaStore, FreeSpaceOfAnEmptyFixedAreaIsTheAreaLessBothMarginsInOffsetCoordinates)
{
    CAreaManager manager;
    const CArea* area =
        manager.AddArea(1, 0, Ltrb(100, 100, 300, 250), Tlbr(10, 10, 10, 10), QPoint(-10, -5), Tlbr(5, 6, 7, 8));
    // The area is 220 x 170 with its margins; its own box 200 x 150.
    const QRectEx free = manager.GetFreeSpaceInArea(area);
    ExpectRect(free, -10 + 6, -5 + 5, -10 + 200 - 8, -5 + 150 - 7);
    EXPECT_TRUE(area->m_bRepositioned);
    EXPECT_EQ(QSize(0, 0), area->m_sizeResized);

    // Too narrow for its inner margins: the area grows by the left and top margins.
    const CArea* narrow = manager.AddArea(2, 0, Ltrb(0, 0, 5, 5), kNoMargins, kNoOffset, Tlbr(4, 3, 4, 3));
    // Margins of 3 + 3 across and 4 + 4 down don't fit in 5 x 5. The result is an empty rectangle
    // at the inner corner (3, 4), not one whose right edge, 5 - 3 = 2, lies left of its left edge.
    const QRectEx tight = manager.GetFreeSpaceInArea(narrow);
    ExpectRect(tight, 3, 4, 3, 4);
    EXPECT_EQ(QSize(3, 4), narrow->m_sizeResized);
}

// For a fixed area the size given to ResizeArea is an increment, added to right and bottom. An
// autopositioned area has no rectangle yet, so the size goes to m_sizeAutopos and the area is not
// marked.
TEST(AreaStore, PrimitiveChangesOfFixedAndAutopositionedAreas)
{
    CAreaManager manager;
    const CArea* fixed = manager.AddArea(1, 0, Ltrb(10, 10, 20, 20), kNoMargins, kNoOffset, kNoMargins);
    const CArea* autopos = manager.AddAreaForAutopositioning(2, 0L, 30, 40, kNoMargins, kNoOffset, kNoMargins);

    // An increment of zero still marks the area.
    manager.ResizeArea(fixed, QSize(0, 0));
    EXPECT_TRUE(fixed->m_bRepositioned);
    manager.ResizeArea(fixed, QSize(5, 7));
    ExpectRect(*fixed, 10, 10, 25, 27);
    EXPECT_EQ(QSize(5, 7), fixed->m_sizeResized);
    manager.MoveArea(fixed, QSize(-3, 4));
    ExpectRect(*fixed, 7, 14, 22, 31);
    EXPECT_EQ(QSize(-3, 4), fixed->m_sizeMoved);

    manager.ResizeArea(autopos, QSize(50, 60));
    EXPECT_EQ(QSize(50, 60), autopos->m_sizeAutopos);
    EXPECT_FALSE(autopos->m_bRepositioned);
    ExpectRect(*autopos, 0, 0, 0, 0);

    const std::list<const CArea*> changed = manager.GetListOfRepositionedAreas();
    ASSERT_EQ(1u, changed.size());
    EXPECT_EQ(fixed, changed.front());

    QRectEx rect = Ltrb(0, 0, 100, 100);
    CArea::DeflateRectHelper(rect, Tlbr(1, 2, 3, 4));
    ExpectRect(rect, 2, 1, 96, 97);
    // These numbers go left, top, right, bottom, unlike the margins above, so the call exactly
    // undoes the deflation.
    CArea::InflateRectHelper(rect, 2, 1, 4, 3);
    ExpectRect(rect, 0, 0, 100, 100);
}

// With true the empty rectangle lies at the area's own corner, with false at its offset, where its
// children's coordinates begin. A null area gives (0, 0).
TEST(AreaStore, EmptyTopLeftRectangles)
{
    CAreaManager manager;
    const CArea* area = manager.AddArea(1, 0, Ltrb(10, 20, 30, 40), kNoMargins, QPoint(-3, -4), kNoMargins);
    ExpectRect(EmptyTopLeftRectHelper(nullptr, true), 0, 0, 0, 0);
    ExpectRect(EmptyTopLeftRectHelper(area, true), 10, 20, 10, 20);
    ExpectRect(EmptyTopLeftRectHelper(area, false), -3, -4, -3, -4);
}

// The dump prints rectangles and margins as left, top, right, bottom, so Tlbr(1, 2, 3, 4) comes
// out as [2,1,4,3]. The printed box already includes the outer margins: 10 - 2, 20 - 1, 30 + 4, 40
// + 3.
TEST(AreaStore, DumpLinesAndTheMessageChannel)
{
    CAreaManager manager;
    const CArea* fixed = manager.AddArea(1, 0, Ltrb(10, 20, 30, 40), Tlbr(1, 2, 3, 4), QPoint(5, 6), Tlbr(7, 8, 9, 10));
    manager.AddAreaForAutopositioning(3, 1, 50, 60, kNoMargins, kNoOffset, kNoMargins);
    const CArea* moved = manager.AddArea(2, 0, Ltrb(0, 0, 10, 10), kNoMargins, kNoOffset, kNoMargins);
    manager.MoveArea(moved, QSize(4, 5));

    EXPECT_EQ(std::string("ID: 1, P: 0 [8,19,34,43] as:[NO|0,0|0,0], res: [0,0], mov:[0,0], outm:[2,1,4,3], "
                          "inm:[8,7,10,9], of:[5,6]\n"),
              GetAreaInfo(*fixed).GetString());
    EXPECT_EQ(std::string("ID: 2, P: 0 [4,5,14,15] as:[XAP|0,0|0,0], res: [0,0], mov:[4,5], outm:[0,0,0,0], "
                          "inm:[0,0,0,0], of:[0,0]\n"),
              GetAreaInfo(*moved).GetString());
    EXPECT_EQ(std::string("ID: 3, P: 1 [0,0,0,0] as:[AP|0,0|50,60], res: [0,0], mov:[0,0], outm:[0,0,0,0], "
                          "inm:[0,0,0,0], of:[0,0]\n"),
              GetAreaInfo(*manager.GetArea(3)).GetString());

    Velkor::MessageCenter::CMessageOutputStringBufferWithCodeLocation buffer;
    manager.DebugShowData(); // silent channel: nothing to see, nothing fails
    Velkor::MessageCenter::g_channelMessage->CreatePipe(buffer);
    manager.DebugShowData();
    // The channel is global and the buffer is local, so the pipe must be removed before the test
    // ends.
    Velkor::MessageCenter::g_channelMessage->DestroyPipe(buffer);
    const std::string text = buffer.GetBuffer().GetString();
    // The text begins with the path, line and signature of the logging call, so an edit that moves
    // that call to another line changes it. The areas come out as 1, 2, 3, though 3 was added
    // before 2.
    const std::string expected = std::string("Diagram/AreaArranger/AreaArranger(158) void "
                                             "Area::stAreaIndex::DebugShowData(): Objects: \n") +
                                 GetAreaInfo(*fixed).GetString() + GetAreaInfo(*moved).GetString() +
                                 GetAreaInfo(*manager.GetArea(3)).GetString() + "\n";
    EXPECT_EQ(expected, text);
}

// With a 64-bit long, big is 4294967321, whose low 32 bits are 25; big + 10 gives 35 in the same
// way.
TEST(AreaStore, LongArgumentsAreCutToTheirLow32Bits)
{
    CAreaManager manager;
    const long big = (1L << 32) + 25;
    const CArea* area = manager.AddArea(1, 0L, big, 0, big + 10, 10, kNoMargins, kNoOffset, kNoMargins);
    ExpectRect(*area, 25, 0, 35, 10);
}
