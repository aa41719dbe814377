#pragma once

// The project serializer: the project's row becomes the model itself (name, identities, size),
// its area is the root of the layout, and its only child kind is the module.

#include "Logic/diagramLogic/diagramSerializerBase.h"

namespace Logic
{

class CDiagramSerializerProject : public CDiagramSerializerObjectBase
{
public:
    void ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty) override;
    void FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                     stDiagramLoaderGroupInitter& initter, bool& changed) override;
    void FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                          Area::CAreaManager& areas) override;
    void FillListOfChildSerializers(std::list<const char*>& children) override;
    void SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject) override;
    Velkor::Orm::StaticObjectType GetEntityType() override;
    void FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings) override;
};

} // namespace Logic
