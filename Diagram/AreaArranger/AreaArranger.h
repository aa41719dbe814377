#pragma once

// Layout areas of the automatic diagram layout: one area per diagram object, nested by parent
// id, kept by an area manager that records, measures and arranges them. Sizes use the null
// integer 0x7FFFFFFE for "not set".

#include "Diagram/AreaArranger/RelationPlacement.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkString/vkString.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <list>
#include <memory>
#include <set>

// A rectangle by its four edges; all four 0 means no rectangle (or no margins).
struct QRectEx
{
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

namespace Area
{

const int kNullInt = Velkor::kNullInteger;

// b when a is null or equal to b, a when b is null, else the larger (smaller) of the two.
int NullAwareMax(int a, int b);
int NullAwareMin(int a, int b);

class CArea : public QRectEx
{
public:
    CArea(long id, const CArea* parent, long left, long top, long right, long bottom, bool autoposition);
    virtual ~CArea() = default;

    // Resets the working state; keeps id, parent, rectangle, mode and the requested size.
    void _InitStruct();

    static void DeflateRectHelper(QRectEx& rect, int left, int top, int right, int bottom);
    static void DeflateRectHelper(QRectEx& rect, const QRectEx& margins);
    static void InflateRectHelper(QRectEx& rect, int left, int top, int right, int bottom);
    static void InflateRectHelper(QRectEx& rect, const QRectEx& margins);

    long m_nId;
    long m_nParentId;
    const CArea* m_pParent;
    bool m_bAutoposition;
    bool m_bAutopositioned;
    bool m_bRepositioned;
    QSize m_sizeResized;
    QSize m_sizeMoved;
    QSize m_sizeAutopos;
    QSize m_sizeRequested;
    bool m_bBinPacking;
    QRectEx m_rcOuterMargins;
    QRectEx m_rcInnerMargins;
    QPoint m_ptOffset;
};

// The store of areas with its seven orderings; defined in AreaArranger.cpp only.
struct stAreaIndex;

// The empty box of an area without fixed children: all 0 for null; anchored, the point at the
// area's corner; not anchored, the point at the area's offset.
QRectEx EmptyTopLeftRectHelper(const CArea* area, bool anchored);

// One line describing the area.
XString GetAreaInfo(const CArea& area);

// The number of cells of a grid of the given space.
long CalcNewElemsCount(QSize space, QSize cell);

// An area whose autopositioned children include one with children of its own beside one without,
// or whose largest child (margins included) covers more than this many times the median child's
// surface, places them with the bin packer: a grid cell is the largest child's size.
const int kMixedSizeRatio = 4;

class CAreaManager
{
public:
    CAreaManager();
    ~CAreaManager();
    CAreaManager(const CAreaManager&) = delete;
    CAreaManager& operator=(const CAreaManager&) = delete;

    const CArea* AddArea(long id, long parentId, QRectEx rect, QRectEx outerMargins, QPoint offset,
                         QRectEx innerMargins);
    const CArea* AddArea(long id, long parentId, long left, long top, long right, long bottom, QRectEx outerMargins,
                         QPoint offset, QRectEx innerMargins);
    const CArea* AddArea(long id, const CArea* parent, long left, long top, long right, long bottom,
                         QRectEx outerMargins, QPoint offset, QRectEx innerMargins);
    const CArea* AddArea(long id, long left, long top, long right, long bottom, QRectEx outerMargins, QPoint offset,
                         QRectEx innerMargins);
    const CArea* AddAreaForAutopositioning(long id, long parentId, long width, long height, QRectEx outerMargins,
                                           QPoint offset, QRectEx innerMargins);
    const CArea* AddAreaForAutopositioning(long id, const CArea* parent, long width, long height, QRectEx outerMargins,
                                           QPoint offset, QRectEx innerMargins);
    const CArea* AddEmptyArea(long id);

    const CArea* GetArea(long id) const;
    long GetCount() const;
    long GetAutoposObjectsCount(const CArea* area) const;
    QSize GetMaximumObjectSizeFromAutoposObjects(const CArea* area) const;
    QSize GetEstimatedOccupiedSpace(const CArea* area, bool square) const;
    QRectEx GetChildsOnlyOcuppiedRect(const CArea* area, bool anchored) const;
    QRectEx GetOcuppiedRect(const CArea* area) const;
    // Resizes the area by any inner-margin shortfall (and so marks a fixed area repositioned).
    QRectEx GetFreeSpaceInArea(const CArea* area);
    std::list<const CArea*> GetListOfRepositionedAreas() const;

    void ResizeArea(const CArea* area, QSize delta);
    void MoveArea(const CArea* area, QSize delta);
    void SetAreaToBinPackingMode(const CArea* area);
    // A relation between the objects of two areas: the placement keeps them near each other.
    // Links to unknown areas and links of an area to itself are ignored.
    void AddLink(long first, long second);
    // The text that orders an area among its siblings where relations do not (the object's
    // name); areas without one keep their order of entry.
    void SetSortKey(long id, const QString& key);
    // The area's autopositioned children differ in size (kMixedSizeRatio); false for null.
    bool AutoposChildrenDifferInSize(const CArea* area) const;

    void DebugShowData() const;

    // Arrangement of the areas that wait for a place.
    void RecursiveCalculateAndChangePositionForPreparedAreas(const CArea* area, int flags);
    void CalculateAndChangePositionForPreparedAreas(const CArea* area, int flags);
    QSize CalculateRequiredFreeSpace(QSize areaSize, QSize freeSize, QSize cell, long count) const;
    void ArrangeAreasToNewFreeSpace(const CArea* area, QPoint origin, QSize& space, QSize cell, int flags);
    void ArrangeAreasToNewFreeSpace_Symetric(const CArea* area, std::list<const CArea*> children, QPoint origin,
                                             QSize& space, QSize cell, int flags);
    void ArrangeAreasToNewFreeSpace_BinPacking(const CArea* area, std::list<const CArea*> children, QPoint origin,
                                               QSize& space, QSize cell, int flags);
    // Children of mixed sizes with relations between them: packed in columns near their partners.
    void ArrangeAreasToNewFreeSpace_Columns(const CArea* area, std::list<const CArea*> children, QPoint origin,
                                            QSize& space);
    void PushAwayAreasNeigbours(const CArea* area);
    void MoveAllChildsInRectangleBy(const CArea* area, QRectEx rect, QSize delta, const CArea* except);
    void TestIfAreaResizeIsNeed(const CArea* area);
    void MoveAreasBy(const CArea* area, QPoint from, QSize delta, bool onlyFixed, const CArea* except);

protected:
    const CArea* InternalAddArea(long id, const CArea* parent, long left, long top, long right, long bottom, long width,
                                 long height, QRectEx outerMargins, QPoint offset, QRectEx innerMargins,
                                 bool autoposition);
    void MoveAreaTo(const CArea* area, long x, long y);
    void FinishAutopositioning(const CArea* area);

private:
    const CArea* ResolveParent(long parentId);
    // The relations between the given children of one area (empty without links).
    bool HasChildren(const CArea* area) const;
    Placement::stGraph ChildGraph(const CArea* area, const std::vector<const CArea*>& children);
    void LiftLinks();
    void RecursiveWalk(const CArea* area, int flags, std::set<long>& path);
    void ShortenLinksByExchanges(const CArea* area);
    // Where a box under the child (or the child itself) lies: its centre relative to the corner of
    // the child's room, which keeps pad around the child.
    QPoint AnchorIn(const CArea* child, long box, int pad) const;

    std::unique_ptr<stAreaIndex> m_pIndex;
};

} // namespace Area
