#pragma once

#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/ERD/Common.h"
#include "Diagram/ERD/RelationNames.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>

namespace Diagram
{
namespace ERD
{
class CTable;
class CCollection;

// The root of an entity-relationship diagram: its frame, the rule of what may be moved onto
// it, and the find-or-create operations that hand out each relation line once per UID.
class CModel : public CDiagram, public IObjectSize, public TShowsCoordinates<CModel>
{
public:
    CModel();
    ~CModel() override;

    CRectangle OnDraw(CManagerDraw* renderer) override;
    bool OnAcceptChild(CObject* object) override;

    CForeignKeyRelation* FindOrCreateForeignKey(long uid, CObjectRectangle* first, CObjectRectangle* second,
                                                bool& created);
    CEmbeddedRelation* FindOrCreateEmbedded(long uid, CObjectRectangle* first, CObjectRectangle* second, bool& created);
    CInheritanceRelation* FindOrCreateInheritance(long uid, CTable* first, CTable* second, bool& created);
    CCollectionRelation* FindOrCreateCollectionEntity(long uid, CCollection* first, CTable* second, bool& created);

    // Grows the model to hold what its boxes, relation lines, captions and their leaders draw beyond
    // it (a stored caption place or middle point may lie far from the boxes), with a margin; routes
    // the relations first, since captions are placed with the routes. Whether it grew.
    bool HoldDrawing();

    // Relation captions the last routing found no free place for.
    int GetCaptionsLeftOut() const { return m_captionsLeftOut; }

    QString m_name;
    bool m_drawBorder = true;
    // UIDs handed to inherited field rows, by (field UID, inheritance id), for the pairs the
    // numeric rule cannot tell apart; kept for the model's life.
    std::map<std::pair<int64_t, int64_t>, int64_t> m_derivedRowUids;

protected:
    void OnRouteRelations() override;

private:
    int m_captionsLeftOut = 0;
    template <class Line, class First, class Second>
    Line* FindOrCreate(long uid, First* first, Second* second, bool& created);
};
} // namespace ERD
} // namespace Diagram
