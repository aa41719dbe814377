#pragma once

// The collection-entity serializer: every membership of an entity in a collection becomes a line from the collection's
// box to the entity's box, captioned with both names and coloured with the collection's line colour.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerCollectionEntity : public CDiagramSerializerObjectBase
{
public:
    void ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty) override;
    void FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                     stDiagramLoaderGroupInitter& initter, bool& changed) override;
    void FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                          Area::CAreaManager& areas) override
    {
    }
    void FillListOfChildSerializers(std::list<const char*>& children) override {}
    void SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject) override;
    Velkor::Orm::StaticObjectType GetEntityType() override;
    void FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings) override;
};

} // namespace Logic
