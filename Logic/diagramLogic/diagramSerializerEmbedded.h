#pragma once

// The embedded serializer: every embedded relation becomes an embedded-document line between the embedding and the
// embedded entity's boxes.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerEmbedded : public CDiagramSerializerObjectBase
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
