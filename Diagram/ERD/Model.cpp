#include "Diagram/ERD/Model.h"

#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Core/ObjectCast.h"
#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/CollectionRelation.h"
#include "Diagram/ERD/Comment.h"
#include "Diagram/ERD/Common.h"
#include "Diagram/ERD/EmbeddedRelation.h"
#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/InheritanceRelation.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/RelationLayout.h"
#include "Diagram/ERD/Style.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/UniversalObject.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkTranslation/translatedMessages.h"

namespace Diagram
{
namespace ERD
{
CModel::CModel() : IObjectSize(this)
{
    SetDiagramType(ObjectTypeModel);
    m_notifyEditor = true;
    SetSizeStrength(5.0);
}

CModel::~CModel() = default;

CRectangle CModel::OnDraw(CManagerDraw* renderer)
{
    CRectangle const r = GetRectangle();
    renderer->SetLineStyle(LineStyleSolid, 1.0);
    renderer->SetColor(DrawColorLine, m_drawBorder ? g_colorLine : g_colorBackground);
    renderer->SetColor(DrawColorFill, g_colorBackground);
    renderer->DrawRectangle(r);
    return r;
}

bool CModel::OnAcceptChild(CObject* object)
{
    if (!object)
        return false;
    if (ObjectCast<CTable>(object) || ObjectCast<CCollection>(object) || ObjectCast<CComment>(object) ||
        ObjectCast<CUniversalObject>(object))
        return false;
    if (ObjectCast<CRegion>(object) && object->GetDiagramType() != ObjectTypeModule)
        return false;
    return CDiagram::OnAcceptChild(object);
}

template <class Line, class First, class Second>
Line* CModel::FindOrCreate(long uid, First* first, Second* second, bool& created)
{
    if (auto* existing = ObjectCast<Line>(GetObjectByUID(uid)))
    {
        if (existing->m_firstObject == first && existing->m_secondObject == second)
        {
            created = existing->GetAndSetFirstReturnByFindOrCreate();
            return existing;
        }
        // Another pair of ends: the old line goes, so that neither box keeps its connection.
        existing->Delete();
    }
    auto* line = new Line(uid, first, second);
    AddChild(line);
    created = line->GetAndSetFirstReturnByFindOrCreate();
    return line;
}

CForeignKeyRelation* CModel::FindOrCreateForeignKey(long uid, CObjectRectangle* first, CObjectRectangle* second,
                                                    bool& created)
{
    return FindOrCreate<CForeignKeyRelation>(uid, first, second, created);
}

CEmbeddedRelation* CModel::FindOrCreateEmbedded(long uid, CObjectRectangle* first, CObjectRectangle* second,
                                                bool& created)
{
    return FindOrCreate<CEmbeddedRelation>(uid, first, second, created);
}

CInheritanceRelation* CModel::FindOrCreateInheritance(long uid, CTable* first, CTable* second, bool& created)
{
    return FindOrCreate<CInheritanceRelation>(uid, first, second, created);
}

CCollectionRelation* CModel::FindOrCreateCollectionEntity(long uid, CCollection* first, CTable* second, bool& created)
{
    return FindOrCreate<CCollectionRelation>(uid, first, second, created);
}

void CModel::OnRouteRelations()
{
    const stRelationLayoutFigures figures = LayOutRelations(*this);
    if (figures.captionsLeftOut > 0 && figures.captionsLeftOut != m_captionsLeftOut)
    {
        const Velkor::stLocationInfo location(__FILE__, __LINE__, __func__);
        Velkor::TraceTranslated(Velkor::MessageCenter::g_channelMessage, location,
                                "%d relation captions left out: no free place near their lines\n",
                                figures.captionsLeftOut);
    }
    m_captionsLeftOut = figures.captionsLeftOut;
}
} // namespace ERD
} // namespace Diagram
