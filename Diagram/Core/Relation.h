#pragma once

#include "Diagram/Core/Children.h"
#include "Diagram/Core/ObjectArea.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/Core/ObjectPosition.h"

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Diagram
{
class CObjectRelation;
class CObjectRelationCenter;
class CObjectRelationConnectionCenter;
class CManagerDraw;

// Side codes of relation ends.
constexpr int32_t kPositionTypeNone = -1;
constexpr int32_t kPositionTypeCenter = -2;

// Base of every point of a relation: a side and a child list.
class CObjectRelationPosition : public CObjectPosition, public IObjectChildren<CObject>
{
public:
    CObjectRelationPosition() : IObjectChildren<CObject>(this) {}
    ~CObjectRelationPosition() override = default;

    uint32_t GetPositionType() const { return static_cast<uint32_t>(m_positionType); }
    int32_t GetSide() const { return m_positionType; }
    bool IsExcluded() const { return m_excluded; }
    void SetExcluded(bool excluded) { m_excluded = excluded; }

    void OnChangePosition() override;

protected:
    // Asks every descendant with a draw interface to redraw its old and new area.
    void InvokeDescendantsDraw();
    CObjectRelation* GetNearestRelation() const;

    int32_t m_positionType = kPositionTypeNone;
    bool m_excluded = false;
};

// The middle of the box spanned by a set of relation points, plus a stored offset.
class CObjectRelationCenter : public CObjectRelationPosition
{
public:
    CObjectRelationCenter();
    ~CObjectRelationCenter() override = default;

    void AddPosition(CObjectRelationPosition* position) { m_positions.push_back(position); }
    std::list<CObjectRelationPosition*> const& GetPositions() const { return m_positions; }
    CRectangle const& GetBox() const { return m_box; }

    void OnInit() override;
    void OnUpdate() override;
    void OnChangePosition() override;

protected:
    std::list<CObjectRelationPosition*> m_positions;
    CRectangle m_box = CRectangle::None;
};

class CObjectRelationConnection;

// The point the connections of one relation look at: the middle of the gaps between their areas.
class CObjectRelationConnectionCenter : public CObjectRelationCenter
{
public:
    void AddConnection(CObjectRelationConnection* connection) { m_connections.push_back(connection); }
    void RemoveConnection(CObjectRelationConnection* connection) { m_connections.remove(connection); }
    void OnUpdate() override;

private:
    std::list<CObjectRelationConnection*> m_connections;
};

// One end of a relation, bound to an area.
class CObjectRelationConnection : public CObjectRelationPosition
{
public:
    // Objects hung below a connection that re-place themselves when it changes side.
    class IChild
    {
    public:
        virtual ~IChild() = default;
        virtual void OnPositionTypeChanged() = 0;
    };

    explicit CObjectRelationConnection(CObjectArea* area);
    ~CObjectRelationConnection() override;

    CObjectArea* GetArea() const { return m_area; }
    double GetSortValue() const { return m_sortValue; }
    // Rank among all connections by creation: breaks ties without looking at addresses.
    uint64_t GetSequence() const { return m_sequence; }
    // The area is gone: stop following it and stay where the connection is.
    void ForgetArea();

    bool IsPositionTypeHorizontal() const { return m_positionType == 0 || m_positionType == 180; }
    bool IsPositionTypeVertical() const { return m_positionType == 90 || m_positionType == 270; }
    bool UpdatePositionType();
    // `reordered` (where given) tells whether the connection's place among its side's changed.
    bool UpdatePositionOffset(bool* reordered = nullptr);

    void OnUpdate() override;
    void OnChangePosition() override;

private:
    CObjectRelationConnectionCenter* GetHolderCenter() const;

    friend class CObjectRelationConnectionSet;

    CObjectArea* m_area;
    double m_sortValue = 0.0;
    // The value its side's set filed it under: found by it after the sort value moved on.
    double m_filedValue = 0.0;
    uint64_t m_sequence;
};

// The connections on one side of one area, ordered by sort value and then by creation.
class CObjectRelationConnectionSet
{
public:
    explicit CObjectRelationConnectionSet(uint32_t side) : m_side(side) {}

    uint32_t GetSide() const { return m_side; }
    // Files the connection under its sort value; one filed already is moved to its new value.
    void AddConnection(CObjectRelationConnection* connection);
    // Files it again under its new sort value; whether its place in the order changed.
    bool UpdateConnection(CObjectRelationConnection* connection);
    void RemoveConnection(CObjectRelationConnection* connection);
    // The connection's place in the order; 0 for one not filed.
    long GetConnectionIndex(CObjectRelationConnection* connection) const;
    long GetConnectionCount() const { return static_cast<long>(m_entries.size()); }

private:
    // A connection and the sort value it was filed under.
    using Entry = std::pair<double, CObjectRelationConnection*>;
    static bool Before(Entry const& a, Entry const& b)
    {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second->GetSequence() < b.second->GetSequence();
    }
    std::vector<Entry>::const_iterator Find(CObjectRelationConnection* connection) const;
    void Insert(CObjectRelationConnection* connection);

    uint32_t m_side;
    // In order; a side holds few connections, so a sorted list beats a tree.
    std::vector<Entry> m_entries;
};

// Owns the connections of a relation and their connection centre.
class CObjectRelationConnectionHolder : public CObject,
                                        public IObjectChildren<CObjectRelationConnection>,
                                        public IObjectChildren<CObjectRelationPosition>
{
public:
    CObjectRelationConnectionHolder();
    ~CObjectRelationConnectionHolder() override;

    CObjectRelationConnection* AddConnection(CObjectArea* area);
    CObjectRelationConnection* GetConnection(long n) const;
    CObjectRelationConnectionCenter* GetConnectionCenter() const { return m_center; }

    void OnUpdate() override;
    bool OnRemoveChild(CObject* object) override;

private:
    CObjectRelationConnectionCenter* m_center = nullptr;
};

// Base of the relations: a line between areas.
class CObjectRelation : public CObject, public IObjectDraw
{
public:
    CObjectRelation() : IObjectDraw(this) {}
    ~CObjectRelation() override = default;

    double GetMargin() const { return m_margin; }
    void SetMargin(double margin) { m_margin = margin; }
    virtual CObjectRelationCenter* GetRelationCenter() = 0;

protected:
    double m_margin = 1.0;
};

// A line between exactly two areas, routed as an orthogonal polyline.
class CObjectRelationSingle : public CObjectRelation,
                              public IObjectChildren<CObject>,
                              public IObjectSelect,
                              public IObjectHitTest
{
public:
    enum TenmOffsetType : int32_t
    {
        OffsetNone = 0,
        OffsetPlusX = 1,
        OffsetMinusX = 2,
        OffsetMinusY = 3,
        OffsetPlusY = 4,
        OffsetPlusXPlusY = 5,
        OffsetPlusXMinusY = 6,
        OffsetMinusXPlusY = 7,
        OffsetMinusXMinusY = 8,
    };
    using Segment = std::pair<CPosition, CPosition>;
    using Path = std::vector<CPosition>;

    CObjectRelationSingle(CObjectArea* first, CObjectArea* second);
    CObjectRelationSingle();
    ~CObjectRelationSingle() override;

    void SetPositionForMulti(CObjectRelationPosition* start, CObjectRelationPosition* end);
    CObjectRelationPosition* GetPositionOther(CObjectRelationPosition* p) const;
    CObjectRelationPosition* GetPositionStart() const { return m_start; }
    CObjectRelationPosition* GetPositionEnd() const { return m_end; }
    CObjectRelationConnectionHolder* GetHolder() const { return m_holder; }
    CPosition GetPositionCenter();
    CObjectRelationCenter* GetRelationCenter() override { return m_center; }

    // The pieces of the line drawn last.
    std::vector<Segment> GetSegments() const;
    CRectangle const& GetDrawBounds() const { return m_drawBounds; }
    bool IsSelfRelation() const { return m_selfRelation; }
    bool IsSplit() const { return m_split; }
    void SetSplit(bool split) { m_split = split; }
    double GetSplitLength() const { return m_splitLength; }
    void SetSplitLength(double length) { m_splitLength = length; }
    int32_t GetDoubleLineDistance() const { return m_doubleLineDistance; }
    void SetDoubleLineDistance(int32_t distance) { m_doubleLineDistance = distance; }
    long GetLineStyle() const { return m_lineStyle; }
    void SetLineStyle(long style) { m_lineStyle = style; }
    long GetSplitLineStyle() const { return m_splitLineStyle; }
    void SetSplitLineStyle(long style) { m_splitLineStyle = style; }

    // Relations without a stored middle point take a route around the other boxes, chosen for
    // the whole diagram (Diagram/Core/Router.h) and drawn instead of the route through the middle
    // point, with the side each end leaves its box by.
    bool IsAutoRouted() const { return m_autoRouted; }
    void SetAutoRouted(bool autoRouted);
    void SetRoutedPath(std::vector<CPosition> const& points, int32_t startSide, int32_t endSide);
    void ClearRoutedPath();
    bool HasRoutedPath() const { return m_routedPath.size() >= 2; }
    std::vector<CPosition> const& GetRoutedPath() const { return m_routedPath; }
    // The point and side of the start's (or the end's) end of the routed path.
    CPosition GetRoutedEnd(bool start) const;
    int32_t GetRoutedSide(bool start) const { return start ? m_routedStartSide : m_routedEndSide; }

    void OnUpdate() override;
    CRectangle OnDraw(CManagerDraw* draw) override;
    bool OnHitTest(CHitTestInfo* info) override;
    CRectangle OnGetDrawRectangle() override;
    bool OnRemoveChild(CObject* object) override;

    void OnDraw_Normal(CManagerDraw* draw);
    void OnDraw_Routed(CManagerDraw* draw);
    // The routed path's line and its parallel at the double line's distance d, its pieces and bounds.
    void MakeRoutedLines(int32_t d);
    void OnDraw_Split(CManagerDraw* draw, CObjectRelationPosition* end);
    // The lines of a line through its middle point, and the pieces of one end of a split line.
    void NormalPaths(Path& main, Path& parallel);
    void SplitPaths(CObjectRelationPosition* end, Path (&pieces)[4]);
    // The rectangle of the points the line is drawn through, without the pen's width.
    CRectangle GetLineBounds();
    void OnDraw_AddLine(CManagerDraw* draw, CPosition const& a, CPosition const& b, long style);
    void OnDraw_BoundRectangle(CRectangle const& r) { m_drawBounds.BoundRectangle(r); }
    void CreatePathHelper(Path& main, Path& parallel, CPosition const& p1, CPosition const& p2, CPosition const& p3,
                          CPosition const& p4, int32_t o1, int32_t o2, int32_t o3, int32_t o4);
    static CPosition OffsetPoint(CPosition const& p, int32_t type, int32_t d);

private:
    // The line whose pieces a routed line drew last; null when the pieces are kept in m_segments.
    Path const* SegmentLine() const;
    // Whether test holds for any piece of the line drawn last.
    template <class TTest>
    bool AnySegment(TTest const& test) const;
    // The pieces of a routed line, kept before its path changes (they stay the drawn line's).
    void KeepSegmentsOfLine();

    CObjectRelationConnectionHolder* m_holder = nullptr;
    CObjectRelationPosition* m_start = nullptr;
    CObjectRelationPosition* m_end = nullptr;
    CObjectRelationCenter* m_center = nullptr;
    std::vector<Segment> m_segments;
    CRectangle m_drawBounds = CRectangle::None;
    bool m_updateGuard = false;
    bool m_split = false;
    double m_splitLength = 40.0;
    bool m_selfRelation = false;
    int32_t m_doubleLineDistance = 0;
    long m_lineStyle = 2;
    long m_splitLineStyle = 4;
    bool m_autoRouted = false;
    std::vector<CPosition> m_routedPath;
    CRectangle m_routedBounds = CRectangle::None;
    // The lines made of the routed path for a double line, kept while the path and the distance
    // stay: a banded export draws a line in every band it crosses. A single line draws the path.
    Path m_routedMain;
    Path m_routedParallel;
    bool m_routedDrawn = false;
    // The pieces drawn last are those of the routed line (its path, or the main line of a double
    // line), read from it instead of kept twice.
    bool m_segmentsOfLine = false;
    int32_t m_routedDrawnDistance = 0;
    int32_t m_routedStartSide = kPositionTypeNone;
    int32_t m_routedEndSide = kPositionTypeNone;
};

// A relation with any number of ends around one hub; draws nothing of its own.
class CObjectRelationMulti : public CObjectRelation, public IObjectChildren<CObject>
{
public:
    CObjectRelationMulti();
    ~CObjectRelationMulti() override = default;

    CObjectRelationConnectionHolder* GetHolder() const { return m_holder; }
    CObjectRelationCenter* GetRelationCenter() override { return m_holder ? m_holder->GetConnectionCenter() : nullptr; }
    void OnUpdate() override;
    bool OnRemoveChild(CObject* object) override;

private:
    CObjectRelationConnectionHolder* m_holder = nullptr;
    bool m_updateGuard = false;
};
} // namespace Diagram
