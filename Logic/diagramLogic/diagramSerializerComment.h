#pragma once

// The comment serializer: every comment becomes a comment box in its region's box or, without a region, in its module's
// box.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerComment : public CDiagramSerializerObjectBase
{
public:
    void ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty) override;
    void CheckAndComputeMissingData(Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                                    CDiagramSerializerFixMissingValues& fixer) override;
    void FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                     stDiagramLoaderGroupInitter& initter, bool& changed) override;
    void FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                          Area::CAreaManager& areas) override;
    void FillListOfChildSerializers(std::list<const char*>& children) override {}
    void SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject) override;
    void ChangeDiagramObjectParent(Velkor::Orm::XOrmObjectBase& object, Velkor::Orm::XOrmObjectBase& parent,
                                   Velkor::Orm::StaticObjectType parentType) override;
    Velkor::Orm::StaticObjectType GetEntityType() override;
    void FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings) override;
};

} // namespace Logic
