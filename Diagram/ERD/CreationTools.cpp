/*
 * Turns clicks and picks into diagram objects and lightens the drag of a region. A box tool builds
 * its object with uid -1, and a shared template then puts that object to the host. A line tool
 * turns two picks into ordered ends, builds the line from them and lets the host decide on the
 * result. The many to many tool leaves the creation to the host. The region helper is a pair of
 * calls around a drag, joined by one flag.
 */
#include "Diagram/ERD/CreationTools.h"

#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/CollectionRelation.h"
#include "Diagram/ERD/Comment.h"
#include "Diagram/ERD/EmbeddedRelation.h"
#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/InheritanceRelation.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/UniversalObject.h"

namespace Diagram
{
namespace ERD
{
// The host method to ask is the member pointer handed to the constructor, so one body serves all
// box tools. A null object or one of another class ends in false before the host is asked.
template <class Base, class Box>
bool TToolCreateBox<Base, Box>::OnAfterCreateObject(CObject* object)
{
    Box* box = dynamic_cast<Box*>(object);
    if (!box)
        return false;
    // The redraw is requested before the host answers, so it happens even when the answer is
    // false.
    static_cast<IObjectDraw*>(box)->InvokeDraw(9);
    return (m_notification->*m_ask)(box);
}

// The template body is visible only in this source file, so the pairs of base and box are
// instantiated here. The module and region tools share the first pair.
template class TToolCreateBox<CManagerEditorToolCreateObjectRectangle, CRegion>;
template class TToolCreateBox<CManagerEditorToolCreateObjectPosition, CTable>;
template class TToolCreateBox<CManagerEditorToolCreateObjectPosition, CCollection>;
template class TToolCreateBox<CManagerEditorToolCreateObjectPosition, CComment>;
template class TToolCreateBox<CManagerEditorToolCreateObjectPosition, CUniversalObject>;

namespace
{
// Modules and regions are both CRegion objects, told apart by the diagram type set here.
// CModel::OnAcceptChild reads that type and refuses a region that is not a module.
CRegion* NewRegion(int64_t type)
{
    auto* region = new CRegion(-1);
    region->SetDiagramType(type);
    return region;
}
} // namespace

CToolCreateModule::CToolCreateModule(IToolActionNotification& n)
    : TToolCreateBox(n, 1426, &IToolActionNotification::OnCreateNewEmptyModule)
{
}
CObject* CToolCreateModule::OnCreateObject()
{
    return NewRegion(ObjectTypeModule);
}

CToolCreateRegion::CToolCreateRegion(IToolActionNotification& n)
    : TToolCreateBox(n, 1421, &IToolActionNotification::OnCreateNewEmptyRegion)
{
}
CObject* CToolCreateRegion::OnCreateObject()
{
    return NewRegion(ObjectTypeRegion);
}

CToolCreateTable::CToolCreateTable(IToolActionNotification& n)
    : TToolCreateBox(n, 1422, &IToolActionNotification::OnCreateNewEmptyTable)
{
}
CObject* CToolCreateTable::OnCreateObject()
{
    return new CTable(-1);
}

CToolCreateCollection::CToolCreateCollection(IToolActionNotification& n)
    : TToolCreateBox(n, 1430, &IToolActionNotification::OnCreateNewEmptyCollection)
{
}
CObject* CToolCreateCollection::OnCreateObject()
{
    return new CCollection(-1);
}

CToolCreateComment::CToolCreateComment(IToolActionNotification& n)
    : TToolCreateBox(n, 1424, &IToolActionNotification::OnCreateNewEmptyComment)
{
}
CObject* CToolCreateComment::OnCreateObject()
{
    return new CComment(-1);
}

CToolCreateUniversalObject::CToolCreateUniversalObject(IToolActionNotification& n)
    : TToolCreateBox(n, 1428, &IToolActionNotification::OnCreateNewEmptyUniversalObject)
{
}
CObject* CToolCreateUniversalObject::OnCreateObject()
{
    return new CUniversalObject(-1);
}

// ---- association

namespace
{
// An end of an association or embedded line: a table, or a collection unless the first pick is one.
bool TakesLineEnd(CObjectRectangle* candidate, std::vector<CObjectRectangle*> const& picked)
{
    if (!candidate)
        return false;
    if (dynamic_cast<CTable*>(candidate))
        return true;
    // Only the first pick is looked at. After a collection, a second collection is refused while a
    // table passes; after a table, both classes pass.
    if (dynamic_cast<CCollection*>(candidate))
        return picked.empty() || !dynamic_cast<CCollection*>(picked.front());
    return false;
}
} // namespace

CToolCreateForeignKey::CToolCreateForeignKey(IToolActionNotification& n) : m_notification(&n)
{
    m_cursorKind = 9;
    m_cursorId = 1423;
}

bool CToolCreateForeignKey::TestHitTest(CObjectRectangle* candidate)
{
    return TakesLineEnd(candidate, m_picked);
}

bool CToolCreateForeignKey::OnValidateChild(CObjectRectangle* candidate, long index)
{
    // The host is asked only about a first pick that is a table. A collection picked first, and
    // the second pick of either class, pass without a question.
    if (index == 0)
        if (auto* table = dynamic_cast<CTable*>(candidate))
            return m_notification->OnValidateForeginKeyFirstTable(table);
    return true;
}

namespace
{
// The ends of an association or embedded line from two picks; false for an impossible pair.
bool PickEnds(std::vector<CObjectRectangle*> const& picked, bool tablesSwapped, CObjectRectangle*& first,
              CObjectRectangle*& second)
{
    if (picked.size() < 2)
        return false;
    CObjectRectangle* p0 = picked[0];
    CObjectRectangle* p1 = picked[1];
    bool const t0 = dynamic_cast<CTable*>(p0) != nullptr;
    bool const t1 = dynamic_cast<CTable*>(p1) != nullptr;
    bool const c0 = dynamic_cast<CCollection*>(p0) != nullptr;
    bool const c1 = dynamic_cast<CCollection*>(p1) != nullptr;
    // The swap flag matters only for two tables: picks A then B give first = B and second = A when
    // it is true, and keep their order when it is false.
    if (t0 && t1)
    {
        first = tablesSwapped ? p1 : p0;
        second = tablesSwapped ? p0 : p1;
        return true;
    }
    // In a mixed pair the table becomes the first end, whichever box was picked first, so the flag
    // is ignored here and in the next case.
    if (c0 && t1)
    {
        first = p1;
        second = p0;
        return true;
    }
    if (t0 && c1)
    {
        first = p0;
        second = p1;
        return true;
    }
    return false;
}
} // namespace

CObject* CToolCreateForeignKey::OnCreateObject(std::vector<CObjectRectangle*>& picked)
{
    CObjectRectangle* first = nullptr;
    CObjectRectangle* second = nullptr;
    // Passing true makes the table picked second the first end of the line. With fewer than two
    // picks, or a pair PickEnds refuses, no line is made.
    return PickEnds(picked, true, first, second) ? new CForeignKeyRelation(-1, first, second) : nullptr;
}

bool CToolCreateForeignKey::OnAfterCreateObject(CObject* object)
{
    auto* relation = dynamic_cast<CForeignKeyRelation*>(object);
    return relation && m_notification->OnCreateNewEmptyForeginKey(relation);
}

// ---- embedded

CToolCreateEmbedded::CToolCreateEmbedded(IToolActionNotification& n) : m_notification(&n)
{
    m_cursorKind = 9;
    m_cursorId = 1429;
}

bool CToolCreateEmbedded::TestHitTest(CObjectRectangle* candidate)
{
    return TakesLineEnd(candidate, m_picked);
}

CObject* CToolCreateEmbedded::OnCreateObject(std::vector<CObjectRectangle*>& picked)
{
    CObjectRectangle* first = nullptr;
    CObjectRectangle* second = nullptr;
    // Unlike the foreign key tool, this one passes false, so two tables keep the order in which
    // they were picked.
    return PickEnds(picked, false, first, second) ? new CEmbeddedRelation(-1, first, second) : nullptr;
}

bool CToolCreateEmbedded::OnAfterCreateObject(CObject* object)
{
    auto* relation = dynamic_cast<CEmbeddedRelation*>(object);
    return relation && m_notification->OnCreateNewEmptyEmbedded(relation);
}

// ---- collection entity

CToolCreateCollectionEntity::CToolCreateCollectionEntity(IToolActionNotification& n) : m_notification(&n)
{
    m_cursorKind = 9;
    m_cursorId = 1431;
}

// Both remembered ends must be cleared for a new run: a leftover table would make TestHitTest
// refuse every table, and a leftover collection every collection.
void CToolCreateCollectionEntity::OnInit(long parameter)
{
    CManagerEditorToolCreateObjectChildren<CObjectRectangle>::OnInit(parameter);
    m_collection = nullptr;
    m_table = nullptr;
}

// Accepts one table and one collection in either order; a class that is already filled is refused.
bool CToolCreateCollectionEntity::TestHitTest(CObjectRectangle* candidate)
{
    if (!candidate)
        return false;
    if (dynamic_cast<CTable*>(candidate) && !m_table)
        return true;
    return dynamic_cast<CCollection*>(candidate) && !m_collection;
}

// Records the pick by its class as well as in the list, because the later steps need to know which
// end is which and not which came first.
void CToolCreateCollectionEntity::OnAddSelectedItem(CObjectRectangle* candidate)
{
    m_picked.push_back(candidate);
    if (auto* table = dynamic_cast<CTable*>(candidate))
        m_table = table;
    else if (auto* collection = dynamic_cast<CCollection*>(candidate))
        m_collection = collection;
}

bool CToolCreateCollectionEntity::OnValidateChild(CObjectRectangle* candidate, long index)
{
    // One pick alone cannot be judged as a pair, so the first passes and the host is asked at the
    // second.
    if (index == 0)
        return true;
    if (!candidate)
        return false;
    // The end already recorded comes from its member and the other from the candidate. With a
    // table picked first and a collection now offered, the table is m_table and the collection is
    // the candidate. A candidate that leaves either end null is refused without asking the host.
    CTable* table = m_table ? m_table : dynamic_cast<CTable*>(candidate);
    CCollection* collection = m_collection ? m_collection : dynamic_cast<CCollection*>(candidate);
    return table && collection && m_notification->OnValidateCollectionEntity(collection, table);
}

// Ignores the list of picks and uses the two recorded ends, so the collection is passed first and
// the table second whatever the order of picking.
CObject* CToolCreateCollectionEntity::OnCreateObject(std::vector<CObjectRectangle*>&)
{
    return m_table && m_collection ? new CCollectionRelation(-1, m_collection, m_table) : nullptr;
}

bool CToolCreateCollectionEntity::OnAfterCreateObject(CObject* object)
{
    auto* relation = dynamic_cast<CCollectionRelation*>(object);
    return relation && m_notification->OnCreateNewEmptyCollectionEntity(relation);
}

// ---- inheritance

CToolCreateInheritance::CToolCreateInheritance(IToolActionNotification& n) : m_notification(&n)
{
    m_cursorKind = 9;
    m_cursorId = 1427;
}

// The first pick is checked as the parent on its own; the second is checked as the child together
// with that parent, which is read from the front of the picks. An empty list hands the host a null
// parent.
bool CToolCreateInheritance::OnValidateChild(CTable* candidate, long index)
{
    if (index == 0)
        return m_notification->OnValidateInheritanceParent(candidate);
    if (index == 1)
        return m_notification->OnValidateInheritanceChild(m_picked.empty() ? nullptr : m_picked.front(), candidate);
    return true;
}

// Keeps the pick order, so the parent becomes the first end and the child the second.
CObject* CToolCreateInheritance::OnCreateObject(std::vector<CTable*>& picked)
{
    return picked.size() < 2 ? nullptr : new CInheritanceRelation(-1, picked[0], picked[1]);
}

bool CToolCreateInheritance::OnAfterCreateObject(CObject* object)
{
    return m_notification->OnCreateNewEmptyInheritance(dynamic_cast<CInheritanceRelation*>(object));
}

// ---- many to many

CToolCreateManyToMany::CToolCreateManyToMany(IToolActionNotification& n) : m_notification(&n)
{
    m_cursorKind = 9;
    m_cursorId = 1425;
}

// Puts each pick to the host with its index, so the host can treat the first and second table
// differently.
bool CToolCreateManyToMany::OnValidateChild(CTable* candidate, long index)
{
    return m_notification->OnValidateManyToManyTable(index, candidate);
}

// Hands the two tables to the host and returns null in every case, so the tool itself never has an
// object to add.
CObject* CToolCreateManyToMany::OnCreateObject(std::vector<CTable*>& picked)
{
    if (picked.size() >= 2)
        m_notification->OnCreateNewManyToMany(picked[0], picked[1]);
    return nullptr;
}
} // namespace ERD

// ---- region move

void CRegionMoveOptimalization::OnBeforeMove(CManagerEditor* editor)
{
    if (!editor)
        return;
    bool region = false;
    // One region anywhere in the selection is enough; the other selected objects do not matter.
    for (IObjectSelect* select : editor->GetAs<IManagerEditorSelection>()->GetSelection())
        region = region || dynamic_cast<ERD::CRegion*>(select->GetOwner());
    if (!region)
        return;
    // Marks that the switches below were thrown, so that OnAfterMove undoes them only after a drag
    // that threw them.
    m_active = true;
    editor->GetAs<IManagerEditorUpdate>()->EnableUpdate(false);
    IManagerEditorDraw* draw = editor->GetAs<IManagerEditorDraw>();
    draw->EnableDrawRecorderLevel(ERD::LayerRelation, false);
    draw->EnableDrawRecorderLevel(ERD::LayerCaption, false);
    draw->InvokeDraw(0, CRectangle::All);
}

void CRegionMoveOptimalization::OnAfterMove(CManagerEditor* editor)
{
    // A drag without a region never set the flag, so the updates and layers are left alone.
    if (!m_active || !editor)
        return;
    IManagerEditorDraw* draw = editor->GetAs<IManagerEditorDraw>();
    // Each layer switched off before the move has to be switched on here, or its lines or captions
    // would stay hidden after the drag.
    draw->EnableDrawRecorderLevel(ERD::LayerRelation, true);
    draw->EnableDrawRecorderLevel(ERD::LayerCaption, true);
    editor->GetAs<IManagerEditorUpdate>()->EnableUpdate(true);
    // The full redraw comes last, when the layers and the updates are back on, so that it includes
    // the lines and captions again.
    draw->InvokeDraw(0, CRectangle::All);
    m_active = false;
}
} // namespace Diagram
