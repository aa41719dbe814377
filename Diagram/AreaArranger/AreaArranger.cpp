/*
 * Lays out a tree of rectangular areas: areas that wait for a position are placed inside their
 * parents, grown areas push fixed siblings aside, and related areas are drawn together. Areas,
 * relations and sort keys are added first, into one store that keeps the areas sorted by parent,
 * mode and edge. The walk over the tree then works from the innermost areas outwards and picks a
 * grid, a bin packing or columns for a parent's waiting children. A last pass over the whole
 * subtree exchanges places to shorten relations. Callers read the outcome from the list of
 * repositioned areas.
 */
#include "Diagram/AreaArranger/AreaArranger.h"

#include "Diagram/AreaArranger/BinPacker.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

namespace Area
{

// Named, not anonymous: the arranger's index, which has linkage, holds these orderings.
namespace AreaOrderings
{
// The width of one line's track in layout units; both paddings below are whole multiples of it.
const int kTrackPitch = 10;
// Passes of place exchanges that shorten the relations after the arrangement.
const int kExchangePasses = 6;
// The columns open to a bin-packed area's column packing with frames, in columns of a square whole.
const double kFrameSpread = 2.2;

// Keeps the low 32 bits, so a value beyond the range of int wraps instead of being clamped: with a
// 64-bit long, 4294967301 becomes 5, while -1 stays -1.
int Cut(long value)
{
    return static_cast<int>(static_cast<uint32_t>(static_cast<unsigned long>(value)));
}

// No one is added for the last column, so equal edges mean width 0. The emptiness tests further
// down rely on that.
int Width(const QRectEx& rect)
{
    return rect.right - rect.left;
}

int Height(const QRectEx& rect)
{
    return rect.bottom - rect.top;
}

// The size an autopositioned area takes: its margins and the larger of its sizes.
int ExtentWidth(const CArea& area)
{
    // With side margins of 10 and 10, a grown width of 0, a requested width of 100 and an own
    // width of 0 the result is 120. This suits areas still waiting for a place: once
    // FinishAutopositioning has run, the rectangle itself contains the outer margins, and adding
    // them here would count them twice.
    return area.m_rcOuterMargins.left + area.m_rcOuterMargins.right +
           NullAwareMax(NullAwareMax(area.m_sizeAutopos.width(), area.m_sizeRequested.width()), Width(area));
}

int ExtentHeight(const CArea& area)
{
    return area.m_rcOuterMargins.top + area.m_rcOuterMargins.bottom +
           NullAwareMax(NullAwareMax(area.m_sizeAutopos.height(), area.m_sizeRequested.height()), Height(area));
}

// A null area stands for the top level, whose children carry parent id 0, so the range look-ups
// need no separate case for it.
long IdOf(const CArea* area)
{
    return area ? area->m_nId : 0;
}

// The room a box keeps around it, on every side, for the relation lines that leave it: one
// track of kTrackPitch for about every four lines past the first four, which its margins hold.
int TrafficPadding(int ends)
{
    // Rounds up: 4 ends give 0, 5 to 8 ends give 10, and 9 ends give 20.
    return ends > 4 ? kTrackPitch * ((ends - 4 + 3) / 4) : 0;
}

// The room a frame (a box with boxes of its own) keeps around it in a packing for the lines that
// cross its edges: one track for every eight of them past the first eight.
int FramePadding(int ends)
{
    // Rounds down, unlike TrafficPadding: up to 15 ends give 0, and 16 ends give the first track
    // of 10.
    return ends > 8 ? kTrackPitch * ((ends - 8) / 8) : 0;
}

struct KeyId
{
    typedef long result_type;
    long operator()(const CArea& a) const { return a.m_nId; }
};
struct KeyParent
{
    typedef long result_type;
    long operator()(const CArea& a) const { return a.m_nParentId; }
};
struct KeyMode
{
    typedef bool result_type;
    bool operator()(const CArea& a) const { return a.m_bAutoposition; }
};
struct KeyRepositioned
{
    typedef bool result_type;
    bool operator()(const CArea& a) const { return a.m_bRepositioned; }
};
struct KeyLeft
{
    typedef int result_type;
    int operator()(const CArea& a) const { return a.left; }
};
struct KeyTop
{
    typedef int result_type;
    int operator()(const CArea& a) const { return a.top; }
};
struct KeyRight
{
    typedef int result_type;
    int operator()(const CArea& a) const { return a.right; }
};
struct KeyBottom
{
    typedef int result_type;
    int operator()(const CArea& a) const { return a.bottom; }
};

// The empty tag types name the orderings, so that get<byId>() and its like do not depend on an
// ordering's position in the list.
struct byId
{
};
struct byParentPosition
{
};
struct byParentModeLeft
{
};
struct byParentModeRight
{
};
struct byParentModeTop
{
};
struct byParentModeBottom
{
};
struct byChange
{
};

namespace bmi = boost::multi_index;

// Equal keys of the non-unique orderings follow one another in the order of entry: an area
// enters after the equal ones already there.
typedef bmi::multi_index_container<
    CArea,
    bmi::indexed_by<
        bmi::ordered_unique<bmi::tag<byId>, KeyId>,
        bmi::ordered_non_unique<bmi::tag<byParentPosition>, bmi::composite_key<CArea, KeyParent, KeyLeft, KeyTop>>,
        bmi::ordered_non_unique<bmi::tag<byParentModeLeft>, bmi::composite_key<CArea, KeyParent, KeyMode, KeyLeft>>,
        bmi::ordered_non_unique<bmi::tag<byParentModeRight>, bmi::composite_key<CArea, KeyParent, KeyMode, KeyRight>>,
        bmi::ordered_non_unique<bmi::tag<byParentModeTop>, bmi::composite_key<CArea, KeyParent, KeyMode, KeyTop>>,
        bmi::ordered_non_unique<bmi::tag<byParentModeBottom>, bmi::composite_key<CArea, KeyParent, KeyMode, KeyBottom>>,
        bmi::ordered_non_unique<bmi::tag<byChange>, bmi::composite_key<CArea, KeyRepositioned, KeyParent>>>>
    TAreaContainer;

// The areas of one ordering's range, as handles.
template <class TRange>
std::vector<const CArea*> Handles(const TRange& range)
{
    // Copying the handles first lets a caller change areas while it loops. A change re-sorts the
    // area, which would upset a loop over the live range, whereas the container's nodes keep their
    // addresses and the copied pointers stay good.
    std::vector<const CArea*> result;
    for (auto it = range.first; it != range.second; ++it)
        result.push_back(&*it);
    return result;
}
} // namespace AreaOrderings
using namespace AreaOrderings;

// The whole state of one manager. Stored areas are handed out as const because their fields are
// sort keys, and a direct write would leave the orderings wrong. No code here erases an area, so a
// handle stays usable for the life of the store, even after its area is re-sorted or replaced.
struct stAreaIndex
{
    TAreaContainer m_areas;
    // Counts distinct ids: adding an area under a known id replaces the record and leaves the
    // count alone.
    long m_nCount = 0;
    // Relations between areas, the areas' sort keys, and the relations lifted to the children of
    // the lowest area that holds both ends (per parent id: pairs of child ids with their count)
    // with the number of relation ends inside every area.
    std::vector<std::pair<long, long>> m_links;
    // Kept apart from the areas and looked up by id, so a key may be set before its area is added
    // and outlasts a replacement of the area.
    std::map<long, QString> m_keys;
    // True while m_lifted, m_ends and m_liftedBoxes match the current areas and relations. Adding
    // an area or a relation clears it, and LiftLinks rebuilds the three maps on the next demand.
    bool m_bLifted = false;
    // The smaller child id comes first in a pair, so relations in both directions add to one
    // count.
    std::map<long, std::map<std::pair<long, long>, int>> m_lifted;
    std::map<long, int> m_ends;
    // Per parent id, every relation lifted to it: the two children and the two boxes it joins.
    std::map<long, std::vector<std::array<long, 4>>> m_liftedBoxes;
    // The areas whose children were packed in columns (not in a grid's cells).
    std::set<long> m_packedInColumns;
    // The areas whose children the bin packer placed (it keeps the frames' room for their lines).
    std::set<long> m_binPacked;

    // The modify step: every change of a stored area goes through it and re-sorts the area.
    template <class TChange>
    void Modify(const CArea* area, TChange change)
    {
        if (!VK_CHECK(area != nullptr, "Area::stAreaIndex::Modify area"))
            return;
        auto& ids = m_areas.get<byId>();
        // The area is found by its id and not by its address, so a handle to an area of another
        // store would change this store's area of the same id.
        auto it = ids.find(area->m_nId);
        if (!VK_CHECK(it != ids.end(), "Area::stAreaIndex::Modify area of this store"))
            return;
        // The change must leave the id unique: Boost erases an element whose modified key collides
        // in a unique ordering, and handles to it would dangle.
        ids.modify(it, change);
    }

    void DebugShowData() const;
};

void stAreaIndex::DebugShowData() const
{
    XString text("Objects: \n");
    for (const CArea& area : m_areas.get<byId>())
        text += GetAreaInfo(area);
    if (Velkor::IsChannelActive(Velkor::MessageCenter::g_channelMessage))
    {
        static const Velkor::stLocationInfo location("Diagram/AreaArranger/AreaArranger", 158,
                                                     "void Area::stAreaIndex::DebugShowData()");
        Velkor::vkTraceFileLineCategoryWritter(*Velkor::MessageCenter::g_channelMessage, location).Write("%ts\n", text);
    }
}

// ---------------------------------------------------------------------------------------------
// Helpers and the area record

int NullAwareMax(int a, int b)
{
    // kNullInt means no value, so the other operand wins: kNullInt and 5 give 5. Two null operands
    // give kNullInt, which the equality test covers.
    if (a == kNullInt || a == b)
        return b;
    if (b == kNullInt)
        return a;
    return std::max(a, b);
}

int NullAwareMin(int a, int b)
{
    // Null loses here as well, whatever its numeric value; a plain minimum or maximum could pick
    // it as a real coordinate.
    if (a == kNullInt || a == b)
        return b;
    if (b == kNullInt)
        return a;
    return std::min(a, b);
}

// The last four numbers mean different things in the two modes. For a fixed area they are edges;
// for a waiting one, right and bottom are taken as the size grown so far and left and top are
// ignored, so 0, 0, 80, 40 gives a size of 80 by 40 and no edges. A null parent is recorded as
// parent id 0.
CArea::CArea(long id, const CArea* parent, long left, long top, long right, long bottom, bool autoposition)
    : QRectEx(), m_nId(id), m_nParentId(parent ? parent->m_nId : 0), m_pParent(parent), m_bAutoposition(false),
      m_bAutopositioned(false), m_bRepositioned(false), m_sizeResized(0, 0), m_sizeMoved(0, 0), m_sizeAutopos(0, 0),
      m_sizeRequested(-1, -1), m_bBinPacking(false), m_rcOuterMargins(), m_rcInnerMargins(), m_ptOffset(0, 0)
{
    if (autoposition)
    {
        m_bAutoposition = true;
        m_sizeAutopos = QSize(Cut(right), Cut(bottom));
    }
    else
    {
        this->left = Cut(left);
        this->top = Cut(top);
        this->right = Cut(right);
        this->bottom = Cut(bottom);
    }
}

// Resets the layout results, the margins and the packing mode. The id, the parent, the edges,
// m_bAutoposition and m_sizeRequested keep their values.
void CArea::_InitStruct()
{
    m_bAutopositioned = false;
    m_bRepositioned = false;
    m_sizeResized = QSize(0, 0);
    m_sizeMoved = QSize(0, 0);
    m_sizeAutopos = QSize(0, 0);
    m_bBinPacking = false;
    m_rcOuterMargins = QRectEx();
    m_rcInnerMargins = QRectEx();
    m_ptOffset = QPoint(0, 0);
}

// Each edge moves inwards by its own margin without a limit, so margins wider than the rectangle
// cross the edges: 0 to 10 with margins of 6 and 6 becomes 6 to 4.
void CArea::DeflateRectHelper(QRectEx& rect, int left, int top, int right, int bottom)
{
    rect.left += left;
    rect.top += top;
    rect.right -= right;
    rect.bottom -= bottom;
}

void CArea::DeflateRectHelper(QRectEx& rect, const QRectEx& margins)
{
    DeflateRectHelper(rect, margins.left, margins.top, margins.right, margins.bottom);
}

// The exact inverse of DeflateRectHelper for the same margins.
void CArea::InflateRectHelper(QRectEx& rect, int left, int top, int right, int bottom)
{
    rect.left -= left;
    rect.top -= top;
    rect.right += right;
    rect.bottom += bottom;
}

void CArea::InflateRectHelper(QRectEx& rect, const QRectEx& margins)
{
    InflateRectHelper(rect, margins.left, margins.top, margins.right, margins.bottom);
}

// Stands in for the span of an area without fixed children: a rectangle of no size at the area's
// own corner when anchored, otherwise at the area's offset, which lies in the coordinates of its
// inside. A null area gives the default rectangle.
QRectEx EmptyTopLeftRectHelper(const CArea* area, bool anchored)
{
    QRectEx rect;
    if (!area)
        return rect;
    if (anchored)
    {
        rect.top = rect.bottom = area->top;
        rect.left = rect.right = area->left;
    }
    else
    {
        rect.top = rect.bottom = area->m_ptOffset.y();
        rect.left = rect.right = area->m_ptOffset.x();
    }
    return rect;
}

XString GetAreaInfo(const CArea& area)
{
    // AP marks an area still waiting for a place, XAP one that was placed, moved or resized, and
    // NO one that has not been touched.
    const char* mode = area.m_bAutoposition ? "AP" : (area.m_bRepositioned ? "XAP" : "NO");
    return XString(String::CSmartStringFormat::FromFormat(
        "ID: %d, P: %d [%d,%d,%d,%d] as:[%s|%d,%d|%d,%d], res: [%d,%d], mov:[%d,%d], outm:[%d,%d,%d,%d], "
        "inm:[%d,%d,%d,%d], of:[%d,%d]\n",
        area.m_nId, area.m_nParentId, area.left, area.top, area.right, area.bottom, mode, area.m_sizeAutopos.width(),
        area.m_sizeAutopos.height(), area.m_sizeRequested.width(), area.m_sizeRequested.height(),
        area.m_sizeResized.width(), area.m_sizeResized.height(), area.m_sizeMoved.width(), area.m_sizeMoved.height(),
        area.m_rcOuterMargins.left, area.m_rcOuterMargins.top, area.m_rcOuterMargins.right,
        area.m_rcOuterMargins.bottom, area.m_rcInnerMargins.left, area.m_rcInnerMargins.top,
        area.m_rcInnerMargins.right, area.m_rcInnerMargins.bottom, area.m_ptOffset.x(), area.m_ptOffset.y()));
}

// Counts whole cells and drops the remainder: a space of 250 by 100 with cells of 100 by 50 holds
// 2 times 2, so 4. The cell's sides must not be 0; GetMaximumObjectSizeFromAutoposObjects starts
// from 1 by 1 for that reason.
long CalcNewElemsCount(QSize space, QSize cell)
{
    return static_cast<long>(static_cast<int64_t>(space.width() / cell.width()) *
                             static_cast<int64_t>(space.height() / cell.height()));
}

// ---------------------------------------------------------------------------------------------
// The manager: adding

CAreaManager::CAreaManager() : m_pIndex(new stAreaIndex()) {}

CAreaManager::~CAreaManager() = default;

const CArea* CAreaManager::InternalAddArea(long id, const CArea* parent, long left, long top, long right, long bottom,
                                           long width, long height, QRectEx outerMargins, QPoint offset,
                                           QRectEx innerMargins, bool autoposition)
{
    // The stored rectangle of a fixed area includes its outer margins: edges 100, 50, 200, 90 with
    // margins of 10 are stored as 90, 40, 210, 100. An all-zero rectangle is left as it is, since
    // it marks a placeholder or a waiting area, and the latter gets its margins in
    // FinishAutopositioning.
    int l = Cut(left), t = Cut(top), r = Cut(right), b = Cut(bottom);
    if (l != 0 || t != 0 || r != 0 || b != 0)
    {
        l -= outerMargins.left;
        t -= outerMargins.top;
        r += outerMargins.right;
        b += outerMargins.bottom;
    }
    CArea value(id, parent, l, t, r, b, autoposition);
    value.m_sizeRequested = QSize(Cut(width), Cut(height));
    value.m_rcOuterMargins = outerMargins;
    value.m_ptOffset = offset;
    value.m_rcInnerMargins = innerMargins;

    // A new area or a new parent can change which area holds both ends of a relation, so the
    // lifted relations are out of date.
    m_pIndex->m_bLifted = false;
    auto& ids = m_pIndex->m_areas.get<byId>();
    auto it = ids.find(id);
    if (it == ids.end())
    {
        auto inserted = ids.insert(value);
        ++m_pIndex->m_nCount;
        return &*inserted.first;
    }
    // A known id has its whole record overwritten in place, packing mode and change flags
    // included. The node stays where it is, so handles to it and the parent pointers of its
    // children remain good.
    m_pIndex->Modify(&*it, [&value](CArea& stored) { stored = value; });
    return &*it;
}

// Lets children be added before their parent. The unknown parent enters as an empty top-level
// area, and a later call that adds the real one under the same id overwrites this record in place,
// which keeps the children's parent pointers right. Id 0 is the top level and gets no area.
const CArea* CAreaManager::ResolveParent(long parentId)
{
    if (parentId == 0)
        return nullptr;
    const CArea* parent = GetArea(parentId);
    return parent ? parent : AddEmptyArea(parentId);
}

const CArea* CAreaManager::AddArea(long id, long parentId, QRectEx rect, QRectEx outerMargins, QPoint offset,
                                   QRectEx innerMargins)
{
    return AddArea(id, parentId, rect.left, rect.top, rect.right, rect.bottom, outerMargins, offset, innerMargins);
}

const CArea* CAreaManager::AddArea(long id, long parentId, long left, long top, long right, long bottom,
                                   QRectEx outerMargins, QPoint offset, QRectEx innerMargins)
{
    const CArea* parent = ResolveParent(parentId);
    return InternalAddArea(id, parent, left, top, right, bottom, 0, 0, outerMargins, offset, innerMargins, false);
}

const CArea* CAreaManager::AddArea(long id, const CArea* parent, long left, long top, long right, long bottom,
                                   QRectEx outerMargins, QPoint offset, QRectEx innerMargins)
{
    if (!VK_CHECK(parent != nullptr, "Area::CAreaManager::AddArea parent"))
        return nullptr;
    // Goes back through the parent's id, so the pointer stored in the new area belongs to this
    // manager's store.
    return AddArea(id, parent->m_nId, left, top, right, bottom, outerMargins, offset, innerMargins);
}

const CArea* CAreaManager::AddArea(long id, long left, long top, long right, long bottom, QRectEx outerMargins,
                                   QPoint offset, QRectEx innerMargins)
{
    return InternalAddArea(id, nullptr, left, top, right, bottom, 0, 0, outerMargins, offset, innerMargins, false);
}

const CArea* CAreaManager::AddAreaForAutopositioning(long id, long parentId, long width, long height,
                                                     QRectEx outerMargins, QPoint offset, QRectEx innerMargins)
{
    // The requested size is a lower limit. It competes with the size grown from the children in
    // ExtentWidth, ExtentHeight and FinishAutopositioning, and the larger one wins.
    const CArea* parent = ResolveParent(parentId);
    return InternalAddArea(id, parent, 0, 0, 0, 0, width, height, outerMargins, offset, innerMargins, true);
}

const CArea* CAreaManager::AddAreaForAutopositioning(long id, const CArea* parent, long width, long height,
                                                     QRectEx outerMargins, QPoint offset, QRectEx innerMargins)
{
    if (!VK_CHECK(parent != nullptr, "Area::CAreaManager::AddAreaForAutopositioning parent"))
        return nullptr;
    return AddAreaForAutopositioning(id, parent->m_nId, width, height, outerMargins, offset, innerMargins);
}

// The placeholder is a fixed area, not a waiting one, so it is not placed by the arrangement.
// Called with a known id, this overwrites that area, its parent included.
const CArea* CAreaManager::AddEmptyArea(long id)
{
    return InternalAddArea(id, nullptr, 0, 0, 0, 0, 0, 0, QRectEx(), QPoint(0, 0), QRectEx(), false);
}

// ---------------------------------------------------------------------------------------------
// Look-up and measuring

const CArea* CAreaManager::GetArea(long id) const
{
    const auto& ids = m_pIndex->m_areas.get<byId>();
    auto it = ids.find(id);
    return it == ids.end() ? nullptr : &*it;
}

long CAreaManager::GetCount() const
{
    return m_pIndex->m_nCount;
}

long CAreaManager::GetAutoposObjectsCount(const CArea* area) const
{
    // The key stops after parent and mode; an ordering with a composite key accepts such a prefix
    // and counts every left edge under it.
    return static_cast<long>(m_pIndex->m_areas.get<byParentModeLeft>().count(std::make_tuple(IdOf(area), true)));
}

QSize CAreaManager::GetMaximumObjectSizeFromAutoposObjects(const CArea* area) const
{
    // Width and height are maximized separately, so the result may fit no single child: 200 by 30
    // and 50 by 100 give 200 by 100. Starting from 1 by 1 keeps the later divisions by the cell's
    // sides defined.
    QSize size(1, 1);
    auto range = m_pIndex->m_areas.get<byParentModeLeft>().equal_range(std::make_tuple(IdOf(area), true));
    for (auto it = range.first; it != range.second; ++it)
        size = QSize(NullAwareMax(size.width(), ExtentWidth(*it)), NullAwareMax(size.height(), ExtentHeight(*it)));
    return size;
}

QSize CAreaManager::GetEstimatedOccupiedSpace(const CArea* area, bool square) const
{
    // The sum is 64 bits wide because the product of two sides can exceed an int.
    int64_t total = 0;
    int maxW = 1, maxH = 1;
    auto range = m_pIndex->m_areas.get<byParentModeLeft>().equal_range(std::make_tuple(IdOf(area), true));
    for (auto it = range.first; it != range.second; ++it)
    {
        const int w = ExtentWidth(*it), h = ExtentHeight(*it);
        total += static_cast<int64_t>(w) * h;
        maxW = NullAwareMax(maxW, w);
        maxH = NullAwareMax(maxH, h);
    }
    // The height follows from the total surface and the wanted ratio of width to height, plus a
    // tenth for gaps. Two children of 100 by 100 in square mode have a surface of 20000, a side of
    // about 141.4, and an estimate of 155. Four of 200 by 50 without it have a ratio of 4 and give
    // 440 by 110. The result is at least as large as the largest child on each side.
    const double ratio = square ? 1.0 : static_cast<double>(maxW) / static_cast<double>(maxH);
    const double h0 = std::sqrt(static_cast<double>(total) / ratio);
    const double w0 = ratio * h0;
    const int width = static_cast<int>(w0 * 1.1);
    const int height = static_cast<int>(h0 * 1.1);
    return QSize(NullAwareMax(width, maxW), NullAwareMax(height, maxH));
}

QRectEx CAreaManager::GetChildsOnlyOcuppiedRect(const CArea* area, bool anchored) const
{
    const long p = IdOf(area);
    // False selects the children that no longer wait, which includes those placed earlier in the
    // same run, since FinishAutopositioning clears the mode.
    const auto key = std::make_tuple(p, false);
    auto byRight = m_pIndex->m_areas.get<byParentModeRight>().equal_range(key);
    if (byRight.first == byRight.second)
        return EmptyTopLeftRectHelper(area, anchored);
    auto byBottom = m_pIndex->m_areas.get<byParentModeBottom>().equal_range(key);
    auto byLeft = m_pIndex->m_areas.get<byParentModeLeft>().equal_range(key);
    auto byTop = m_pIndex->m_areas.get<byParentModeTop>().equal_range(key);

    // The smallest left and top come from the orderings by left and by top: the child with the
    // smallest right or bottom edge need not be the leftmost or topmost one.
    QRectEx rect;
    // Within a parent and mode the ordering ends with the largest edge, so the last element of the
    // range gives the maximum without a scan.
    rect.right = std::prev(byRight.second)->right;
    rect.bottom = std::prev(byBottom.second)->bottom;
    rect.left = byLeft.first->left;
    rect.top = byTop.first->top;
    if (!anchored || !area)
        return rect;
    // Anchored, the span keeps its size but starts at the area's own corner: children from 20, 30
    // to 120, 80 in an area at 500, 400 give 500, 400 to 600, 450.
    QRectEx moved;
    moved.top = area->top;
    moved.left = area->left;
    moved.bottom = area->top + (rect.bottom - rect.top);
    moved.right = area->left + (rect.right - rect.left);
    return moved;
}

QRectEx CAreaManager::GetOcuppiedRect(const CArea* area) const
{
    QRectEx a;
    if (area)
        a = *area;
    const QRectEx c = GetChildsOnlyOcuppiedRect(area, true);
    // A rectangle without size is left out of the union, or its corner would stretch the result. A
    // null area takes this way too and yields the span of the top level's children.
    if (a.top == a.bottom && a.left == a.right)
        return c;
    if (c.top == c.bottom && c.left == c.right)
        return a;
    QRectEx rect;
    rect.top = std::min({a.top, a.bottom, c.top, c.bottom});
    rect.left = std::min({a.left, a.right, c.left, c.right});
    rect.bottom = std::max({a.top, a.bottom, c.top, c.bottom});
    rect.right = std::max({a.left, a.right, c.left, c.right});
    return rect;
}

// Finds the strip to the right of the fixed children, in the coordinates of the area's inside, and
// may resize the area on the way. Its caller must therefore take any size it needs from before
// that change first. The strip can have no width at all; CalculateRequiredFreeSpace then widens
// it.
QRectEx CAreaManager::GetFreeSpaceInArea(const CArea* area)
{
    QRectEx free;
    if (!area)
        return free;
    const QRectEx outer = area->m_rcOuterMargins;
    const QRectEx inner = area->m_rcInnerMargins;
    const QPoint offset = area->m_ptOffset;
    const int ownWidth = Width(*area) - outer.left - outer.right;
    const int ownHeight = Height(*area) - outer.top - outer.bottom;

    int gx = 0, gy = 0;
    // The area is too narrow for its inner margins, so the free span starts with no width at the
    // left margin, and the area is to grow by that margin. A waiting area that has not grown yet
    // usually comes this way.
    if (ownWidth < inner.left + inner.right)
    {
        free.left = free.right = inner.left;
        gx = inner.left;
    }
    else
    {
        free.left = offset.x() + inner.left;
        free.right = offset.x() + ownWidth - inner.right;
    }
    if (ownHeight < inner.top + inner.bottom)
    {
        free.top = free.bottom = inner.top;
        gy = inner.top;
    }
    else
    {
        free.top = offset.y() + inner.top;
        free.bottom = offset.y() + ownHeight - inner.bottom;
    }
    // Called also with a growth of 0 by 0, which still marks a fixed area as repositioned.
    ResizeArea(area, QSize(gx, gy));

    const QRectEx c = GetChildsOnlyOcuppiedRect(area, false);
    // Grown to the fixed children, the span reaches their far edges also when they do not start
    // at the free space's corner.
    if (Width(c) > Width(free))
        free.right = NullAwareMax(free.left + Width(c) + inner.left, c.right);
    // The height follows the same rule as the width: a free height of 100 from top 10 and fixed
    // children from 10 to 190 with a top margin of 10 give a bottom of 200.
    if (Height(c) > Height(free))
        free.bottom = NullAwareMax(free.top + Height(c) + inner.top, c.bottom);

    // The left edge moves past the fixed children but not beyond the right edge: a free span from
    // 10 to 300 with children up to 120 leaves 120 to 300. The height is not cut, so waiting
    // children go beside the fixed ones and not below them.
    QRectEx result;
    result.top = free.top;
    result.left = NullAwareMax(free.left, NullAwareMin(free.right, c.right));
    result.bottom = NullAwareMax(free.bottom, c.bottom);
    result.right = free.right;
    return result;
}

std::list<const CArea*> CAreaManager::GetListOfRepositionedAreas() const
{
    std::list<const CArea*> result;
    // The key's prefix picks the changed areas; within them the ordering runs by parent id, so
    // siblings come out together.
    auto range = m_pIndex->m_areas.get<byChange>().equal_range(std::make_tuple(true));
    for (auto it = range.first; it != range.second; ++it)
        result.push_back(&*it);
    return result;
}

// ---------------------------------------------------------------------------------------------
// Primitive changes

void CAreaManager::ResizeArea(const CArea* area, QSize delta)
{
    // A waiting area has no edges to move yet, so its growth collects in m_sizeAutopos until it is
    // placed. A fixed area grows to the right and downwards, and the growth is also summed in
    // m_sizeResized, from which PushAwayAreasNeigbours learns what to push.
    m_pIndex->Modify(area, [delta](CArea& a) {
        if (a.m_bAutoposition)
        {
            a.m_sizeAutopos += delta;
            return;
        }
        a.right += delta.width();
        a.bottom += delta.height();
        a.m_sizeResized += delta;
        a.m_bRepositioned = true;
    });
}

void CAreaManager::MoveArea(const CArea* area, QSize delta)
{
    m_pIndex->Modify(area, [delta](CArea& a) {
        a.left += delta.width();
        a.right += delta.width();
        a.top += delta.height();
        a.bottom += delta.height();
        // The sum of the moves is compared with the growth when siblings are pushed, so every move
        // has to be recorded here.
        a.m_sizeMoved += delta;
        a.m_bRepositioned = true;
    });
}

void CAreaManager::MoveAreaTo(const CArea* area, long x, long y)
{
    const int nx = Cut(x), ny = Cut(y);
    m_pIndex->Modify(area, [nx, ny](CArea& a) {
        // The distance is taken before left and top are overwritten, since the other two edges
        // move by it and the size must not change.
        const QSize d(nx - a.left, ny - a.top);
        a.m_sizeMoved += d;
        a.right += d.width();
        a.bottom += d.height();
        a.left = nx;
        a.top = ny;
        a.m_bRepositioned = true;
    });
}

// Turns a waiting area into a fixed one by giving its rectangle a size. At left 40, with margins
// of 10 and 10 and a requested width of 100, right becomes 160. Clearing the mode takes the area
// out of the waiting ranges of the store, so callers must not loop over such a range while they
// call this. A second call does nothing.
void CAreaManager::FinishAutopositioning(const CArea* area)
{
    m_pIndex->Modify(area, [](CArea& a) {
        if (!a.m_bAutoposition)
            return;
        a.m_bAutoposition = false;
        // Remembers that the arrangement chose this place: such an area is not pushed by growing
        // siblings, and the exchange pass may move it.
        a.m_bAutopositioned = true;
        a.m_bRepositioned = true;
        const int w = NullAwareMax(a.m_sizeAutopos.width(), a.m_sizeRequested.width());
        const int h = NullAwareMax(a.m_sizeAutopos.height(), a.m_sizeRequested.height());
        a.right += a.m_rcOuterMargins.left + a.m_rcOuterMargins.right + w;
        a.bottom += a.m_rcOuterMargins.top + a.m_rcOuterMargins.bottom + h;
        // The grown size is now part of the rectangle and would be counted twice if it stayed
        // here.
        a.m_sizeAutopos = QSize(0, 0);
    });
}

void CAreaManager::SetAreaToBinPackingMode(const CArea* area)
{
    if (!area)
        return;
    // Applies to how the area's children are placed. Adding the area again under its id clears the
    // mode, so it has to be set after the last such call.
    m_pIndex->Modify(area, [](CArea& a) { a.m_bBinPacking = true; });
}

// The ids need not be known yet, as they are resolved when the links are lifted. Repeated
// relations are kept and each one adds weight; a relation of an area to itself would pull nowhere
// and is dropped.
void CAreaManager::AddLink(long first, long second)
{
    if (first == second)
        return;
    m_pIndex->m_links.emplace_back(first, second);
    m_pIndex->m_bLifted = false;
}

void CAreaManager::SetSortKey(long id, const QString& key)
{
    m_pIndex->m_keys[id] = key;
}

// Turns each relation between two boxes into one between two siblings, the level at which places
// are chosen. For box 5 inside 2 and box 7 inside 3, with 2 and 3 both inside 1, the relation is
// entered under parent 1 as the pair 2 and 3.
void CAreaManager::LiftLinks()
{
    stAreaIndex& index = *m_pIndex;
    if (index.m_bLifted)
        return;
    index.m_bLifted = true;
    index.m_lifted.clear();
    index.m_ends.clear();
    index.m_liftedBoxes.clear();
    // The ids from an area up to the top level (0); empty for an unknown area.
    auto chain = [this](long id, std::vector<long>& ids) {
        ids.clear();
        while (id != 0)
        {
            const CArea* area = GetArea(id);
            // An unknown parent or a circle of parents empties the chain, and the relation is then
            // skipped; without the second test a circle would never end.
            if (!area || std::find(ids.begin(), ids.end(), id) != ids.end())
            {
                ids.clear();
                return;
            }
            ids.push_back(id);
            id = area->m_nParentId;
        }
        ids.push_back(0);
    };
    std::vector<long> first, second;
    for (const auto& link : index.m_links)
    {
        chain(link.first, first);
        chain(link.second, second);
        if (first.empty() || second.empty())
            continue;
        // Both chains run upwards and end in 0, so the first id of the second chain that also
        // occurs in the first is the lowest area holding both ends. The entries just below it are
        // the siblings to be related.
        size_t inFirst = 0, inSecond = 0;
        for (; inSecond < second.size(); ++inSecond)
        {
            auto found = std::find(first.begin(), first.end(), second[inSecond]);
            if (found != first.end())
            {
                inFirst = static_cast<size_t>(found - first.begin());
                break;
            }
        }
        // One end holds the other (or both are one area): nothing to place apart.
        if (inSecond == second.size() || inFirst == 0 || inSecond == 0)
            continue;
        const long a = first[inFirst - 1], b = second[inSecond - 1];
        index.m_lifted[first[inFirst]][a < b ? std::make_pair(a, b) : std::make_pair(b, a)] += 1;
        // Keeps the relation's own direction, unlike the sorted pair above, so that each child
        // stays matched with the box inside it.
        index.m_liftedBoxes[first[inFirst]].push_back({a, b, link.first, link.second});
        // Counts the line for every area it leaves, from the box up to the sibling below the
        // common area. The common area is not counted, since the line does not cross its edge.
        for (size_t k = 0; k < inFirst; ++k)
            ++index.m_ends[first[k]];
        for (size_t k = 0; k < inSecond; ++k)
            ++index.m_ends[second[k]];
    }
}

bool CAreaManager::HasChildren(const CArea* area) const
{
    // The key is the parent id alone, so waiting and fixed children both count.
    return area && m_pIndex->m_areas.get<byParentModeLeft>().count(std::make_tuple(area->m_nId)) != 0;
}

// Node i of the graph is children[i], so callers can use one number for the child, its cell and
// its padding. Edges join children of this area, whereas ends also counts lines that leave the
// area altogether: a child without an edge may still need padding.
Placement::stGraph CAreaManager::ChildGraph(const CArea* area, const std::vector<const CArea*>& children)
{
    Placement::stGraph graph(static_cast<int>(children.size()));
    std::map<long, int> position;
    for (size_t i = 0; i < children.size(); ++i)
    {
        position[children[i]->m_nId] = static_cast<int>(i);
        auto key = m_pIndex->m_keys.find(children[i]->m_nId);
        if (key != m_pIndex->m_keys.end())
            graph.keys[i] = key->second;
    }
    if (m_pIndex->m_links.empty())
        return graph;
    LiftLinks();
    auto lifted = m_pIndex->m_lifted.find(IdOf(area));
    if (lifted != m_pIndex->m_lifted.end())
        for (const auto& pair : lifted->second)
        {
            auto a = position.find(pair.first.first);
            auto b = position.find(pair.first.second);
            if (a != position.end() && b != position.end())
                graph.AddEdge(a->second, b->second, pair.second);
        }
    for (size_t i = 0; i < children.size(); ++i)
    {
        auto ends = m_pIndex->m_ends.find(children[i]->m_nId);
        if (ends != m_pIndex->m_ends.end())
            graph.ends[i] = ends->second;
    }
    return graph;
}

// Decides whether a common grid cell would waste too much room. Children with and without children
// of their own count as mixed at once; otherwise the largest surface is compared with the middle
// one. A null area gives false, so the top level keeps the grid.
bool CAreaManager::AutoposChildrenDifferInSize(const CArea* area) const
{
    if (!area)
        return false;
    const auto& index = m_pIndex->m_areas.get<byParentModeLeft>();
    auto range = index.equal_range(std::make_tuple(area->m_nId, true));
    std::vector<int64_t> surfaces;
    bool withChildren = false, withoutChildren = false;
    for (auto it = range.first; it != range.second; ++it)
    {
        surfaces.push_back(static_cast<int64_t>(ExtentWidth(*it)) * ExtentHeight(*it));
        const auto own = index.equal_range(std::make_tuple(it->m_nId));
        (own.first == own.second ? withoutChildren : withChildren) = true;
    }
    if (surfaces.size() < 2)
        return false;
    if (withChildren && withoutChildren)
        return true;
    const int64_t largest = *std::max_element(surfaces.begin(), surfaces.end());
    // For an even number this takes the upper of the two middle values: of 100, 200, 300 and 900
    // it is 300. The middle one is used instead of the average so that a single huge child does
    // not hide itself.
    auto middle = surfaces.begin() + static_cast<std::ptrdiff_t>(surfaces.size() / 2);
    std::nth_element(surfaces.begin(), middle, surfaces.end());
    return largest > kMixedSizeRatio * *middle;
}

void CAreaManager::DebugShowData() const
{
    m_pIndex->DebugShowData();
}

// ---------------------------------------------------------------------------------------------
// Arrangement

void CAreaManager::RecursiveCalculateAndChangePositionForPreparedAreas(const CArea* area, int flags)
{
    std::set<long> path;
    RecursiveWalk(area, flags, path);
    // Comes after the whole walk because it needs the final places and sizes on every level.
    ShortenLinksByExchanges(area);
}

void CAreaManager::ShortenLinksByExchanges(const CArea* area)
{
    stAreaIndex& index = *m_pIndex;
    if (index.m_links.empty())
        return;
    LiftLinks();
    // Every box under the area in the order of its place, each area's children a group whose
    // origin is the area's position on the canvas; the boxes placed anew without boxes of their
    // own may change places.
    std::vector<Placement::stPlacedBox> boxes;
    std::vector<const CArea*> areas;
    std::map<long, int> number;
    std::vector<int> owners;
    // Work list of a breadth-first walk: the parent's id, the position of its inside on the
    // canvas, and the index of its own box in boxes, or -1 for the starting area.
    std::vector<std::tuple<long, QPoint, int>> todo{std::make_tuple(IdOf(area), QPoint(0, 0), -1)};
    std::set<long> seen{IdOf(area)};
    for (size_t next = 0; next < todo.size(); ++next)
    {
        const std::pair<long, QPoint> parent(std::get<0>(todo[next]), std::get<1>(todo[next]));
        const int group = static_cast<int>(owners.size());
        owners.push_back(std::get<2>(todo[next]));
        for (const CArea* child :
             Handles(index.m_areas.get<byParentPosition>().equal_range(std::make_tuple(parent.first))))
        {
            // An area reached twice through a circle of parent ids is taken once, or the list
            // would not end.
            if (!seen.insert(child->m_nId).second)
                continue;
            const bool frame = HasChildren(child);
            auto ends = index.m_ends.find(child->m_nId);
            const int count = ends != index.m_ends.end() ? ends->second : 0;
            const int pad = frame ? FramePadding(count) : TrafficPadding(count);
            Placement::stPlacedBox box;
            // The box handed over includes its padding, so an exchange keeps the room for the
            // lines. Width and height grow by twice the padding.
            box.left = child->left - pad;
            box.top = child->top - pad;
            box.right = child->right + pad;
            box.bottom = child->bottom + pad;
            box.group = group;
            box.origin = parent.second;
            box.placed = child->m_bAutopositioned;
            box.movable = !frame && child->m_bAutopositioned;
            // Marks boxes whose siblings were packed in columns, as opposed to the fixed cells of
            // a grid.
            box.loose = box.movable && index.m_packedInColumns.count(parent.first) != 0;
            // Only the bin packer keeps a frame's room for its lines, and only a placement a box's.
            const bool kept = child->m_bAutopositioned && (!frame || index.m_binPacked.count(parent.first) != 0);
            box.spare = kept ? 0 : pad;
            number[child->m_nId] = static_cast<int>(boxes.size());
            boxes.push_back(box);
            areas.push_back(child);
            if (frame)
                todo.emplace_back(child->m_nId,
                                  parent.second +
                                      QPoint(child->left + child->m_rcOuterMargins.left - child->m_ptOffset.x(),
                                             child->top + child->m_rcOuterMargins.top - child->m_ptOffset.y()),
                                  static_cast<int>(boxes.size()) - 1);
        }
    }
    std::vector<std::pair<int, int>> links;
    for (const auto& link : index.m_links)
    {
        // Relations with an end outside the walked part have no box here and are left out.
        auto a = number.find(link.first), b = number.find(link.second);
        if (a != number.end() && b != number.end())
            links.emplace_back(a->second, b->second);
    }
    if (links.empty())
        return;
    const std::vector<QPoint> corners = Placement::ExchangePlaces(boxes, owners, links, kExchangePasses);
    // The corners are those of the padded boxes, so the area moves by the difference and not to
    // the corner itself: an area at 100 with a padding of 10 has its box at 90, and a new corner
    // of 190 takes the area to 200.
    for (size_t i = 0; i < boxes.size(); ++i)
        if (corners[i] != QPoint(boxes[i].left, boxes[i].top))
            MoveAreaTo(areas[i], areas[i]->left + corners[i].x() - boxes[i].left,
                       areas[i]->top + corners[i].y() - boxes[i].top);
}

// Handles the children before the area itself, because a parent can be arranged once the sizes of
// its children are known. The growth found at the end is what the next level up uses to push this
// area's siblings.
void CAreaManager::RecursiveWalk(const CArea* area, int flags, std::set<long>& path)
{
    const long p = IdOf(area);
    // Parent ids that lead back to an area of the current path (an area 0 under the top level,
    // an area that is its own ancestor) are not walked again.
    if (!path.insert(p).second)
        return;
    const std::vector<const CArea*> children =
        Handles(m_pIndex->m_areas.get<byParentModeLeft>().equal_range(std::make_tuple(p)));
    for (const CArea* child : children)
        RecursiveWalk(child, flags, path);
    // Fixed children leave the strips of their grown siblings before the free space is measured,
    // so that a pushed child cannot land on the children placed next to them (placed ones are
    // never pushed).
    PushAwayAreasNeigbours(area);
    CalculateAndChangePositionForPreparedAreas(area, flags);
    // Has to follow the placing, as the children placed just now count among the fixed ones it
    // measures.
    TestIfAreaResizeIsNeed(area);
    // Only ancestors block a repeated walk, so the id is released on the way back.
    path.erase(p);
}

void CAreaManager::CalculateAndChangePositionForPreparedAreas(const CArea* area, int flags)
{
    const long count = GetAutoposObjectsCount(area);
    if (count == 0)
        return;
    // Read before GetFreeSpaceInArea, which may resize the area; the proportions that guide the
    // growth are those from before.
    const QSize areaSize = area ? QSize(Width(*area), Height(*area)) : QSize(1, 1);
    const QRectEx free = GetFreeSpaceInArea(area);
    const int fw = Width(free), fh = Height(free);
    const QSize cell = GetMaximumObjectSizeFromAutoposObjects(area);
    // One cell more than there are children is asked for. With 4 children, cells of 100 by 50, a
    // free space of 200 by 100 and a square area, the 4 cells found are too few, the height grows
    // to 150, and the area grows by 0 by 50.
    QSize space = CalculateRequiredFreeSpace(areaSize, QSize(fw, fh), cell, count + 1);
    ArrangeAreasToNewFreeSpace(area, QPoint(free.left, free.top), space, cell, flags);
    if (area)
        ResizeArea(area, QSize(space.width() - fw, space.height() - fh));
}

QSize CAreaManager::CalculateRequiredFreeSpace(QSize areaSize, QSize freeSize, QSize cell, long count) const
{
    if (count == 0)
        return QSize(0, 0);
    const double aspect =
        areaSize.height() != 0 ? static_cast<double>(areaSize.width()) / static_cast<double>(areaSize.height()) : 1.0;
    // Starts with room for at least one cell, so neither side is 0 when the ratio is taken in the
    // loop.
    int w = NullAwareMax(freeSize.width(), cell.width());
    int h = NullAwareMax(freeSize.height(), cell.height());
    // Each step raises one side to the next whole multiple of the cell, 250 with cells of 100 to
    // 300, so every step gains a column or a row. The side is chosen so that the proportions
    // approach those of the area.
    while (CalcNewElemsCount(QSize(w, h), cell) < count)
    {
        if (aspect > static_cast<double>(w) / static_cast<double>(h))
            w = (w / cell.width() + 1) * cell.width();
        else
            h = (h / cell.height() + 1) * cell.height();
    }
    return QSize(w, h);
}

void CAreaManager::ArrangeAreasToNewFreeSpace(const CArea* area, QPoint origin, QSize& space, QSize cell, int flags)
{
    // The children are copied out of the range first, because placing a child changes its mode and
    // takes it out of this very range.
    auto range = m_pIndex->m_areas.get<byParentModeLeft>().equal_range(std::make_tuple(IdOf(area), true));
    std::list<const CArea*> children;
    for (auto it = range.first; it != range.second; ++it)
        children.push_back(&*it);
    const bool mixed = area && !area->m_bBinPacking && AutoposChildrenDifferInSize(area);
    bool nested = false;
    for (const CArea* child : children)
        nested = nested || GetChildsOnlyOcuppiedRect(child, false).right != 0 ||
                 m_pIndex->m_areas.get<byParentModeLeft>().count(std::make_tuple(child->m_nId)) != 0;
    // Children of mixed sizes with relations among them go into columns, which can use the
    // relations. Mixed sizes without relations, and areas set to bin packing, go to the packer.
    // Everything else, including the top level, is laid out as a grid.
    if (mixed && ChildGraph(area, std::vector<const CArea*>(children.begin(), children.end())).HasEdges())
        ArrangeAreasToNewFreeSpace_Columns(area, children, origin, space);
    else if (area && (area->m_bBinPacking || mixed))
        ArrangeAreasToNewFreeSpace_BinPacking(area, children, origin, space, cell, flags);
    else
        ArrangeAreasToNewFreeSpace_Symetric(area, children, origin, space, cell, flags);
}

void CAreaManager::ArrangeAreasToNewFreeSpace_Symetric(const CArea* area, std::list<const CArea*> children,
                                                       QPoint origin, QSize& space, QSize cell, int flags)
{
    const int cols = space.width() / cell.width();
    const int rows = space.height() / cell.height();
    if (rows == 0 || cols == 0)
        return;
    const auto fixed =
        m_pIndex->m_areas.get<byParentModeLeft>().equal_range(std::make_tuple(area ? area->m_nId : 0, false));
    // Asked before the first child is placed: placed children join the fixed range, and the answer
    // would then be true in any case.
    const bool withFixed = fixed.first != fixed.second;
    // Related children take the free cell nearest to their placed partners, the others fill the
    // grid row by row in the order of their keys (of entry, without keys).
    const std::vector<const CArea*> numbered(children.begin(), children.end());
    const Placement::stGraph graph = ChildGraph(area, numbered);
    std::vector<int> cells = Placement::AssignGridCells(graph, Placement::PlacingOrder(graph), cols, rows, cell);
    // The cells taken start at the grid's corner.
    int firstColumn = cols, firstRow = rows, usedColumns = 0, usedRows = 0;
    // A cell number is row times cols plus column, and a negative one means no cell. With 4
    // columns, cells 5 and 10 have 1 as their first row and column; they become 0 and 5, and two
    // columns and two rows are in use.
    for (int at : cells)
        if (at >= 0)
        {
            firstColumn = std::min(firstColumn, at % cols);
            firstRow = std::min(firstRow, at / cols);
        }
    for (int& at : cells)
        if (at >= 0)
        {
            at = (at / cols - firstRow) * cols + (at % cols - firstColumn);
            usedColumns = std::max(usedColumns, at % cols + 1);
            usedRows = std::max(usedRows, at / cols + 1);
        }
    // The gaps beside a column or a row grow with the lines that leave its children.
    std::vector<int> columnPad(static_cast<size_t>(cols), 0), rowPad(static_cast<size_t>(rows), 0);
    // A column takes the largest padding of its children, and so does a row. Children with
    // children of their own add none here.
    for (size_t i = 0; i < numbered.size(); ++i)
        if (cells[i] >= 0)
        {
            const int pad = HasChildren(numbered[i]) ? 0 : TrafficPadding(graph.ends[i]);
            int& c = columnPad[static_cast<size_t>(cells[i] % cols)];
            int& r = rowPad[static_cast<size_t>(cells[i] / cols)];
            c = std::max(c, pad);
            r = std::max(r, pad);
        }
    // Running sums of the padding in front of each column and row, counted on both sides. Paddings
    // of 10, 0 and 20 give 0, 20, 20 and 60, and a child in the third column is shifted by 20 plus
    // its own side of 20, so 40.
    std::vector<int> columnAt(static_cast<size_t>(cols) + 1, 0), rowAt(static_cast<size_t>(rows) + 1, 0);
    for (int c = 0; c < cols; ++c)
        columnAt[static_cast<size_t>(c) + 1] = columnAt[static_cast<size_t>(c)] + 2 * columnPad[static_cast<size_t>(c)];
    for (int r = 0; r < rows; ++r)
        rowAt[static_cast<size_t>(r) + 1] = rowAt[static_cast<size_t>(r)] + 2 * rowPad[static_cast<size_t>(r)];
    for (size_t i = 0; i < numbered.size(); ++i)
    {
        // A child without a cell is not placed and keeps waiting.
        if (cells[i] < 0)
            continue;
        const CArea* child = numbered[i];
        const int column = cells[i] % cols, row = cells[i] / cols;
        const int padX = columnAt[static_cast<size_t>(column)] + columnPad[static_cast<size_t>(column)];
        const int padY = rowAt[static_cast<size_t>(row)] + rowPad[static_cast<size_t>(row)];
        const int w = NullAwareMax(child->m_sizeAutopos.width(), child->m_sizeRequested.width());
        const int h = NullAwareMax(child->m_sizeAutopos.height(), child->m_sizeRequested.height());
        const QRectEx& outer = child->m_rcOuterMargins;
        // Bit 1 of the flags centres the child across its cell and bit 2 down it; without them it
        // sits at the top left. In a cell of 200, a child of 100 with margins of 10 and 10 is
        // shifted by 40.
        int dx = 0, dy = 0;
        if (flags & 1)
            dx = (cell.width() - outer.left - outer.right - w - Width(*child)) / 2;
        if (flags & 2)
            dy = (cell.height() - outer.top - outer.bottom - h - Height(*child)) / 2;
        MoveAreaTo(child, origin.x() + column * cell.width() + padX + dx, origin.y() + row * cell.height() + padY + dy);
        FinishAutopositioning(child);
    }
    // The gaps are added to the space the caller asked for, so the area grows by them as well.
    space += QSize(columnAt.back(), rowAt.back());
    // An autopositioned area without fixed children has no free space of its own: it is sized by
    // the cells its children take, as the bin packing sizes it, since the spare cell of the grid
    // would double a chain of nested areas at every level.
    if (area && area->m_bAutoposition && usedColumns > 0 && !withFixed)
        space -= QSize((cols - usedColumns) * cell.width(), (rows - usedRows) * cell.height());
}

void CAreaManager::ArrangeAreasToNewFreeSpace_BinPacking(const CArea* area, std::list<const CArea*> children,
                                                         QPoint origin, QSize& space, QSize cell, int flags)
{
    // Recorded for ShortenLinksByExchanges, which treats the room around frames as already kept in
    // these areas.
    m_pIndex->m_binPacked.insert(IdOf(area));
    std::vector<const CArea*> numbered(children.begin(), children.end());
    // The packed rectangles keep room around them for the lines that leave them.
    const Placement::stGraph graph = ChildGraph(area, numbered);
    // The sizes are a flat list of width and height in turn, so child i has its width at 2 * i and
    // its height right after it.
    std::vector<int> sizes, pads;
    int widest = 0, tallest = 0, padded = 0;
    for (size_t i = 0; i < numbered.size(); ++i)
    {
        const CArea* child = numbered[i];
        pads.push_back(HasChildren(child) ? FramePadding(graph.ends[i]) : TrafficPadding(graph.ends[i]));
        padded = std::max(padded, pads.back());
        const int w = child->m_rcOuterMargins.left + child->m_rcOuterMargins.right +
                      NullAwareMax(child->m_sizeAutopos.width(), child->m_sizeRequested.width()) + Width(*child) +
                      2 * pads.back();
        const int h = child->m_rcOuterMargins.top + child->m_rcOuterMargins.bottom +
                      NullAwareMax(child->m_sizeAutopos.height(), child->m_sizeRequested.height()) + Height(*child) +
                      2 * pads.back();
        sizes.push_back(w);
        sizes.push_back(h);
        widest = std::max(widest, w);
        tallest = std::max(tallest, h);
    }
    const QSize estimate = GetEstimatedOccupiedSpace(area, true);
    int bin = NullAwareMax(estimate.width(), estimate.height());
    // The estimate knows nothing of the padding, so it is widened by the largest one. The bin must
    // also take the widest and the tallest child, or these could not be packed at any place.
    bin = std::max({bin + 2 * padded, widest, tallest});

    BinPacker packer;
    std::vector<std::vector<int>> packs;
    while (true)
    {
        // The packer fills as many square bins as it needs, but the area can use just one. The
        // side therefore grows until a single bin holds everything.
        packer.Pack(sizes, packs, bin, false);
        if (packs.size() == 1)
            break;
        if (packs.empty())
        {
            VK_CHECK(false, "false");
            // Leaves the children waiting and the space as it came in.
            return;
        }
        // A side of 1 or 2 does not grow by the factor once truncated: it grows by one at least.
        bin = std::max(bin + 1, static_cast<int>(static_cast<double>(bin) * 1.4));
        packs.clear();
    }
    const std::vector<int>& pack = packs.front();
    int packedWidth = 0, packedHeight = 0;
    // The placement comes in groups of four numbers, of which the child's number, x and y are
    // read. The x and y belong to the padded rectangle, so the child itself is set inwards by its
    // padding.
    for (size_t i = 0; i + 3 < pack.size(); i += 4)
    {
        const size_t number = static_cast<size_t>(pack[i]);
        packedWidth = std::max(packedWidth, pack[i + 1] + sizes[2 * number]);
        packedHeight = std::max(packedHeight, pack[i + 2] + sizes[2 * number + 1]);
        MoveAreaTo(numbered[number], origin.x() + pack[i + 1] + pads[number], origin.y() + pack[i + 2] + pads[number]);
        FinishAutopositioning(numbered[number]);
    }
    // Replaces the space instead of adding to it. The caller resizes the area by the difference
    // from the free space, and for a fixed area TestIfAreaResizeIsNeed then grows it to its placed
    // children.
    space = QSize(area->m_rcInnerMargins.right, area->m_rcInnerMargins.bottom);
    // An autopositioned area is sized by its placement, as the grid sizes it: the growth to its
    // children that follows counts the outer margins twice for such an area.
    if (area->m_bAutoposition)
        space += QSize(packedWidth, packedHeight);
}

// Gives the point of a box as seen from the padded corner of the child that contains it. A box
// from 20, 30 to 120, 70 directly inside a child with left and top margins of 10, no offset and no
// padding lies at 80, 60. An unknown box, or one that is not inside the child, counts as the
// child's centre.
QPoint CAreaManager::AnchorIn(const CArea* child, long box, int pad) const
{
    if (box == child->m_nId)
        return QPoint(pad + ExtentWidth(*child) / 2, pad + ExtentHeight(*child) / 2);
    const CArea* at = GetArea(box);
    if (!at)
        return QPoint(pad + ExtentWidth(*child) / 2, pad + ExtentHeight(*child) / 2);
    // The box's centre in the coordinates of its parent's inside, then up to the child's corner.
    QPoint point((at->left + at->right) / 2, (at->top + at->bottom) / 2);
    // The limit on the depth ends the climb also when the parent ids form a circle.
    for (int depth = 0; depth < 64; ++depth)
    {
        const CArea* parent = GetArea(at->m_nParentId);
        if (!parent)
            break;
        point += QPoint(parent->m_rcOuterMargins.left - parent->m_ptOffset.x(),
                        parent->m_rcOuterMargins.top - parent->m_ptOffset.y());
        if (parent == child)
            return point + QPoint(pad, pad);
        // Continues in the coordinates one level further up. The child's own position is not
        // added, as the method returns before this step; it has no final place yet.
        point += QPoint(parent->left, parent->top);
        at = parent;
    }
    return QPoint(pad + ExtentWidth(*child) / 2, pad + ExtentHeight(*child) / 2);
}

void CAreaManager::ArrangeAreasToNewFreeSpace_Columns(const CArea* area, std::list<const CArea*> children,
                                                      QPoint origin, QSize& space)
{
    // Recorded for the exchange pass, which marks the boxes of such areas as loose.
    m_pIndex->m_packedInColumns.insert(IdOf(area));
    const std::vector<const CArea*> numbered(children.begin(), children.end());
    Placement::stGraph graph = ChildGraph(area, numbered);
    // Each child with the room for the lines that leave it.
    std::vector<QSize> sizes;
    std::vector<int> pads;
    bool frames = false;
    for (size_t i = 0; i < numbered.size(); ++i)
    {
        frames = frames || HasChildren(numbered[i]);
        pads.push_back(HasChildren(numbered[i]) ? 0 : TrafficPadding(graph.ends[i]));
        sizes.emplace_back(ExtentWidth(*numbered[i]) + 2 * pads.back(), ExtentHeight(*numbered[i]) + 2 * pads.back());
    }
    // Among frames, each relation pulls from where its box already lies inside them.
    auto lifted = m_pIndex->m_liftedBoxes.find(IdOf(area));
    if (frames && lifted != m_pIndex->m_liftedBoxes.end())
    {
        std::map<long, int> position;
        for (size_t i = 0; i < numbered.size(); ++i)
            position[numbered[i]->m_nId] = static_cast<int>(i);
        for (const std::array<long, 4>& link : lifted->second)
        {
            auto a = position.find(link[0]), b = position.find(link[1]);
            if (a == position.end() || b == position.end())
                continue;
            const size_t i = static_cast<size_t>(a->second), j = static_cast<size_t>(b->second);
            // The insides of the children are already laid out, since the walk finishes them
            // before their parent; otherwise these points would mean nothing.
            const QPoint atA = AnchorIn(numbered[i], link[2], pads[i]), atB = AnchorIn(numbered[j], link[3], pads[j]);
            // The relation is entered on both sides with the two points swapped, so that whichever
            // child is placed second finds its partner.
            graph.anchors[i].push_back({b->second, atA, atB, HasChildren(numbered[j])});
            graph.anchors[j].push_back({a->second, atB, atA, HasChildren(numbered[i])});
        }
    }
    // The children with children of their own first, so that the small ones fill in around them.
    std::vector<int> order = Placement::PlacingOrder(graph);
    std::stable_partition(order.begin(), order.end(),
                          [&numbered, this](int i) { return HasChildren(numbered[static_cast<size_t>(i)]); });
    // Frames in an area that its parent packs into a bin (a module of the project) leave room on
    // either side for the tables joined to their boxes: the packing's width is free, its height kept.
    const bool inBin = area && area->m_pParent && area->m_pParent->m_bBinPacking;
    const std::vector<QPoint> corners =
        Placement::PackInColumns(graph, order, sizes, 1.0, frames && inBin ? kFrameSpread : 1.0);
    int packedWidth = 0, packedHeight = 0;
    for (size_t i = 0; i < numbered.size(); ++i)
    {
        // The extent includes the padding on the far side, so lines that leave the outermost
        // children stay inside the area.
        packedWidth = std::max(packedWidth, corners[i].x() + sizes[i].width());
        packedHeight = std::max(packedHeight, corners[i].y() + sizes[i].height());
        MoveAreaTo(numbered[i], origin.x() + corners[i].x() + pads[i], origin.y() + corners[i].y() + pads[i]);
        FinishAutopositioning(numbered[i]);
    }
    // Sized as the bin packing sizes an area.
    space = QSize(area->m_rcInnerMargins.right, area->m_rcInnerMargins.bottom);
    if (area->m_bAutoposition)
        space += QSize(packedWidth, packedHeight);
}

// Keeps growing areas from covering their siblings. An area that grew by 50 to a right edge of 250
// has newly covered the strip from 200, and the fixed siblings that reach into it are moved right
// by 50. The same is done downwards for the height.
void CAreaManager::PushAwayAreasNeigbours(const CArea* area)
{
    auto& index = m_pIndex->m_areas.get<byParentPosition>();
    const long p = IdOf(area);
    auto it = index.lower_bound(std::make_tuple(p));
    const auto end = index.upper_bound(std::make_tuple(p));
    while (it != end)
    {
        // The successor is taken before the pushes, as these re-sort siblings in the ordering
        // being walked.
        auto next = std::next(it);
        const CArea& b = *it;
        if (!b.m_sizeResized.isNull() || !b.m_sizeMoved.isNull())
        {
            const QRectEx edges = b;
            const int dx = b.m_sizeResized.width() - b.m_sizeMoved.width();
            const int dy = b.m_sizeResized.height() - b.m_sizeMoved.height();
            if (dx != 0)
            {
                QRectEx strip;
                // The strip is one unit smaller on every side, because the search counts touching
                // edges as overlap and neighbours that merely touch should stay.
                strip.top = edges.top + 1;
                strip.left = edges.right - dx + 1;
                strip.bottom = edges.bottom - 1;
                strip.right = edges.right - 1;
                MoveAllChildsInRectangleBy(area, strip, QSize(dx, 0), &b);
            }
            if (dy != 0)
            {
                QRectEx strip;
                strip.top = edges.bottom - dy + 1;
                strip.left = edges.left + 1;
                strip.bottom = edges.bottom - 1;
                strip.right = edges.right - 1;
                MoveAllChildsInRectangleBy(area, strip, QSize(0, dy), &b);
            }
        }
        it = next;
    }
}

void CAreaManager::MoveAllChildsInRectangleBy(const CArea* area, QRectEx rect, QSize delta, const CArea* except)
{
    const long p = IdOf(area);
    const auto& areas = m_pIndex->m_areas;
    const auto fixed = std::make_tuple(p, false);
    // right >= rect.left, left <= rect.right, bottom >= rect.top, top <= rect.bottom
    std::vector<const CArea*> sets[4] = {
        Handles(std::make_pair(areas.get<byParentModeRight>().lower_bound(std::make_tuple(p, false, rect.left)),
                               areas.get<byParentModeRight>().upper_bound(fixed))),
        Handles(std::make_pair(areas.get<byParentModeLeft>().lower_bound(fixed),
                               areas.get<byParentModeLeft>().upper_bound(std::make_tuple(p, false, rect.right)))),
        Handles(std::make_pair(areas.get<byParentModeBottom>().lower_bound(std::make_tuple(p, false, rect.top)),
                               areas.get<byParentModeBottom>().upper_bound(fixed))),
        Handles(std::make_pair(areas.get<byParentModeTop>().lower_bound(fixed),
                               areas.get<byParentModeTop>().upper_bound(std::make_tuple(p, false, rect.bottom))))};
    // An area overlaps the rectangle if it meets all four conditions, each answered by one
    // ordering; the intersection of the four sets gives the areas to move. The pointers are sorted
    // because std::set_intersection requires it, and no area is moved until the search is
    // complete.
    std::vector<const CArea*> candidates = sets[0];
    std::sort(candidates.begin(), candidates.end());
    for (int i = 1; i < 4; ++i)
    {
        std::sort(sets[i].begin(), sets[i].end());
        std::vector<const CArea*> both;
        std::set_intersection(candidates.begin(), candidates.end(), sets[i].begin(), sets[i].end(),
                              std::back_inserter(both));
        candidates.swap(both);
    }
    for (const CArea* candidate : candidates)
    {
        // The grown area itself lies in the strip and must stay. Areas placed by the arrangement
        // stay too, as their places were chosen together.
        if (candidate != except && !candidate->m_bAutopositioned)
            MoveArea(candidate, delta);
    }
}

void CAreaManager::TestIfAreaResizeIsNeed(const CArea* area)
{
    if (!area)
        return;
    // The children's far edge is measured inside the area, the width with the outer margins. A
    // width of 200, children up to 230 and margins of 10 and 10 give a growth of 50, so the new
    // width of 250 holds both. The area is not shrunk here.
    int w = Width(*area), h = Height(*area);
    if (area->m_bAutoposition)
    {
        w += area->m_sizeAutopos.width();
        h += area->m_sizeAutopos.height();
    }
    const QRectEx c = GetChildsOnlyOcuppiedRect(area, false);
    const QRectEx& outer = area->m_rcOuterMargins;
    const int dw = w < c.right ? c.right - w + outer.right + outer.left : 0;
    const int dh = h < c.bottom ? c.bottom - h + outer.top + outer.bottom : 0;
    if (dw != 0 || dh != 0)
        ResizeArea(area, QSize(dw, dh));
}

// Opens a gap at a point: children starting at or right of it move by the width, and those at or
// below it by the height, each judged on its own. From 100, 100 with 20 by 30, a child at 150, 50
// moves right by 20 and not down. The handles are copied first, so a moved child is not met twice.
void CAreaManager::MoveAreasBy(const CArea* area, QPoint from, QSize delta, bool onlyFixed, const CArea* except)
{
    const long p = IdOf(area);
    const auto& index = m_pIndex->m_areas.get<byParentModeLeft>();
    const std::vector<const CArea*> children = onlyFixed ? Handles(index.equal_range(std::make_tuple(p, false)))
                                                         : Handles(index.equal_range(std::make_tuple(p)));
    for (const CArea* child : children)
    {
        if (child == except)
            continue;
        const QSize move(child->left >= from.x() ? delta.width() : 0, child->top >= from.y() ? delta.height() : 0);
        if (!move.isNull())
            MoveArea(child, move);
    }
}

} // namespace Area
