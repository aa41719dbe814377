#pragma once

// The embedded-collection serializer: every embedded collection becomes an embedded-document line from its entity's box
// to its collection's box.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerEmbeddedCollection : public CDiagramSerializerObjectBase
{
public:
    void ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty) override;
    void CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                                    CDiagramSerializerFixMissingValues& fixer) override;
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
