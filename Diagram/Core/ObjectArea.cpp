/*
 * Keeps the relation ends attached to an area, spreads them along its sides, and lets areas adapt
 * to or take in the objects they cover. An end is held in two places: in m_connections, which
 * lists them all, and in the set of its side, found through the end's own position type.
 * GetConnectionPositionOffset turns an end's place in that set into a fraction along the side, and
 * UpdateConnectionOffsets repeats the placing until the order settles or its passes run out.
 */
#include "Diagram/Core/ObjectArea.h"

#include "Diagram/Core/Children.h"
#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/Core/ManagerEditorHitTest.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/Core/Relation.h"
#include "Diagram/Core/Walk.h"

namespace Diagram
{
namespace
{
// Starts at the parent, so the object itself is never the result; null when no ancestor is a
// relation.
CObjectRelation* NearestRelation(CObject* object)
{
    for (CObject* ancestor = object ? object->GetParent() : nullptr; ancestor; ancestor = ancestor->GetParent())
        if (auto* relation = ObjectCast<CObjectRelation>(ancestor))
            return relation;
    return nullptr;
}
} // namespace

CObjectArea::CObjectArea() : IObjectDraw(this), IObjectSelect(this), IObjectHitTest(this) {}

// After OnDestroy the list is already gone and the loop does nothing; it serves areas destroyed in
// another way.
CObjectArea::~CObjectArea()
{
    for (CObjectRelationConnection* connection : GetConnections())
        connection->ForgetArea();
    m_sideSets.clear();
}

void CObjectArea::AddConnection(CObjectRelationConnection* connection)
{
    if (!m_connections)
        m_connections = std::make_unique<TConnections>();
    m_connections->insert(connection);
}

// An area without connections gives a shared empty set, so callers need no null test. Do not keep
// the reference: the first AddConnection makes a different set, and OnDestroy frees it.
TConnections const& CObjectArea::GetConnections() const
{
    static TConnections const none;
    return m_connections ? *m_connections : none;
}

std::vector<CObjectRelationConnection*> CObjectArea::ConnectionsNow() const
{
    TConnections const& connections = GetConnections();
    return std::vector<CObjectRelationConnection*>(connections.begin(), connections.end());
}

CPosition CObjectArea::GetCurrentCenterAbsolute()
{
    return _GetPositionAbsolute() + OnGetPositionCenter();
}

void CObjectArea::OnChangeSize()
{
    IObjectDraw::InvokeDraw(InvokeCurrent | InvokeLastDrawn);
    if (!ShouldNotifyEditor() || !m_notifySizeChanges)
        return;
    if (CManagerEditor* editor = GetManagerEditor())
        editor->NotifyObjectChangeSize(GetNotifyObject());
}

void CObjectArea::OnDestroy()
{
    // A copy, so the walk does not depend on what ForgetArea does to the list.
    TConnections const connections = GetConnections();
    for (CObjectRelationConnection* connection : connections)
        connection->ForgetArea();
    m_connections.reset();
    CObjectPosition::OnDestroy();
}

// Finds the nearest enclosing area and offers this one to it, then climbs on from there as long as
// OnBoundArea returns true. The origin adds up the relative positions of the ancestors, the
// enclosing area included: in a group at (10, 5) within an area at (100, 50) it is (110, 55).
void CObjectArea::ParentBoundThisArea()
{
    CPosition origin(0, 0);
    CObjectArea* enclosing = nullptr;
    for (CObject* ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent())
    {
        if (auto* positioned = ObjectCast<CObjectPosition>(ancestor))
        {
            CPosition const p = positioned->GetPositionRelative();
            origin = CPosition(origin.x + p.x, origin.y + p.y);
        }
        if ((enclosing = ObjectCast<CObjectArea>(ancestor)))
            break;
    }
    if (enclosing && enclosing->OnBoundArea(this, origin))
    {
        enclosing->IObjectDraw::InvokeDraw(InvokeCurrent);
        enclosing->ParentBoundThisArea();
    }
}

void CObjectArea::BoundChildrenArea()
{
    IObjectChildrenBase* children = CObject::GetAs<IObjectChildrenBase>();
    if (!children)
        return;
    ObjectFunction::CMember<CObjectArea> bound(&CObjectArea::ParentBoundThisArea);
    WalkBase::CFunctionHolder holder = MakeHolder(bound);
    WalkBase::stWalkThroughInfo info;
    info.test = &holder;
    children->OnWalkThroughChildrenHierarchy(&info);
}

void CObjectArea::MoveHereBoundedParentChildren()
{
    CObject* parent = GetParent();
    IObjectChildrenBase* children = CObject::GetAs<IObjectChildrenBase>();
    auto* self = ObjectCast<CObjectRectangle>(this);
    if (!parent || !children || !self)
        return;
    CRectangle const rectangle = self->GetRectangle();
    uint32_t kind = CHitTestInfo::TestContain | CHitTestInfo::CollectAll;
    // Both sides must be at most 3 for the point test; 3 by 40 still tests containment.
    if (rectangle.GetWidth() <= 3 && rectangle.GetHeight() <= 3)
        kind = CHitTestInfo::TestPoint;
    CHitTestInfo info(kind, rectangle);
    IManagerEditorHitTest::HitTestAreas(parent, &info, true);
    for (IObjectHitTest* hit : info.m_hits)
    {
        CObject* object = hit ? hit->GetOwner() : nullptr;
        // The search covers the parent, which holds this area too, and it must not be offered to
        // itself.
        if (!object || object == this)
            continue;
        children->AcceptChild(object);
    }
}

// The side set is found by the end's present position type, so an end must be removed before that
// type changes.
void CObjectArea::RemoveConnection(CObjectRelationConnection* connection)
{
    if (m_connections)
        m_connections->erase(connection);
    RemoveConnectionToSet(connection);
}

// Declaring a side twice has no effect. Adding an entry may move the others, so a pointer from
// FindSide must not be kept across this call; the sets themselves stay in place.
void CObjectArea::AddConnectionSet(uint32_t side)
{
    if (FindSide(side))
        return;
    if (m_sideSets.empty())
        m_sideSets.reserve(4);
    m_sideSets.push_back({side, nullptr});
}

CObjectArea::stSideSet* CObjectArea::FindSide(uint32_t side)
{
    for (stSideSet& entry : m_sideSets)
        if (entry.side == side)
            return &entry;
    return nullptr;
}

CObjectRelationConnectionSet* CObjectArea::GetConnectionSet(uint32_t side) const
{
    stSideSet const* entry = FindSide(side);
    return entry ? entry->set.get() : nullptr;
}

// An end without a side, or on a side not declared, is left out of the sets and no error is
// reported.
void CObjectArea::AddConnectionToSet(CObjectRelationConnection* connection)
{
    uint32_t const side = connection->GetPositionType();
    if (side == kSideNone)
        return;
    stSideSet* entry = FindSide(side);
    if (!entry)
        return;
    if (!entry->set)
        entry->set.reset(new CObjectRelationConnectionSet(side));
    entry->set->AddConnection(connection);
}

bool CObjectArea::UpdateConnectionToSet(CObjectRelationConnection* connection)
{
    if (connection->GetPositionType() == kSideNone)
        return false;
    CObjectRelationConnectionSet* set = GetConnectionSet(connection->GetPositionType());
    return set && set->UpdateConnection(connection);
}

void CObjectArea::RemoveConnectionToSet(CObjectRelationConnection* connection)
{
    if (connection->GetPositionType() == kSideNone)
        return;
    if (CObjectRelationConnectionSet* set = GetConnectionSet(connection->GetPositionType()))
        set->RemoveConnection(connection);
}

CPosition CObjectArea::GetConnectionPositionOffset(CObjectRelationConnection* connection)
{
    uint32_t const side = connection->GetPositionType();
    stSideSet const* entry = side == kSideNone ? nullptr : FindSide(side);
    if (!entry)
        return CPosition(0, 0);
    // A declared side without a set yet holds no connection: the first place on it.
    CObjectRelationConnectionSet const* set = entry->set.get();
    double const n = set ? static_cast<double>(set->GetConnectionCount()) : 0.0;
    double const k = set ? static_cast<double>(set->GetConnectionIndex(connection)) : 0.0;
    // With one filed end the fraction is 1/2, with three it is 1/4, 2/4 and 3/4, so the ends keep
    // equal gaps and stay off the corners.
    return OnGetConnectionPositionOffset(side, (k + 1) / (n + 1));
}

// A relation with both ends on this area is asked twice.
void CObjectArea::InvokeRelationsDraw(unsigned int flags)
{
    std::vector<CObjectRelationConnection*> const connections = ConnectionsNow();
    for (CObjectRelationConnection* connection : connections)
        if (CObjectRelation* relation = NearestRelation(connection))
            relation->IObjectDraw::InvokeDraw(flags);
}

void CObjectArea::UpdateRelations()
{
    std::vector<CObjectRelationConnection*> const connections = ConnectionsNow();
    for (CObjectRelationConnection* connection : connections)
        if (CObjectRelation* relation = NearestRelation(connection))
            relation->Update();
}

void CObjectArea::UpdateConnectionOffsets()
{
    // Each end is filed again under its sort value as it is placed, which may move ends placed
    // before it in the pass (the ends of parallel relations share a sort value until each is
    // updated): a pass that moved one is run again, a few times at most.
    for (int pass = 0; pass < 4; ++pass)
    {
        bool reordered = false;
        std::vector<CObjectRelationConnection*> const connections = ConnectionsNow();
        for (CObjectRelationConnection* connection : connections)
        {
            bool moved = false;
            bool const placed = connection->UpdatePositionOffset(&moved);
            // Counted before the placed test, so a move is noted even for an end that was not
            // placed. With two ends, the one placed at 1/3 belongs at 2/3 once the second is filed
            // before it, and only another pass puts it there.
            reordered = reordered || moved;
            if (!placed)
                continue;
            if (CObjectRelation* relation = NearestRelation(connection))
                if (CObject* center = relation->GetRelationCenter())
                    center->Update();
        }
        if (!reordered)
            break;
    }
}
} // namespace Diagram
