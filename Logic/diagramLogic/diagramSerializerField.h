#pragma once

// The field rows of the entity boxes: the own fields of each entity, and the fields a box
// inherits directly from its base entity as derived rows.

#include "Logic/diagramLogic/diagramSerializerBase.h"

#include <cstdint>

namespace Logic
{

class CDiagramSerializerFieldBase : public CDiagramSerializerObjectBase
{
public:
    void FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                     stDiagramLoaderGroupInitter& initter, bool& changed) override;
    void FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                          Area::CAreaManager& areas) override
    {
    }
    void FillListOfChildSerializers(std::list<const char*>& children) override {}
    void SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject) override {}
    Velkor::Orm::StaticObjectType GetEntityType() override;

    // The diagram UID of the row of a field inherited through an inheritance:
    // -(field UID * 1000 + inheritance id) while the id is below 1000; otherwise a UID of the
    // pair's own from the model, below every value of that rule.
    static int64_t GetDerivedRowUid(Diagram::ERD::CModel& model, int64_t fieldUid, int64_t inheritanceId);
    // The image name of a row.
    static const char* GetIconName(bool derived, bool primaryKey, bool foreignKey, bool unique, bool required);
};

class CDiagramSerializerField : public CDiagramSerializerFieldBase
{
public:
    void ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty) override;
    // All rows of the project: read unordered and without the per-row count of association fields,
    // which are then counted in one query and the rows put in the query's order here (sort order, then
    // id, as the store's sort leaves rows read in id order). Only dirty rows, or a sort order that is not
    // an integer, go through ConstructQuery's query.
    Velkor::Orm::XArrayResult ReadRows(Velkor::Orm::IOrmEntityManager& entityManager, long projectId,
                                       bool onlyDirty) override;
    void FillDiagramContextMenu(Diagram::CObject* object, stLoaderSettings& settings) override;
};

} // namespace Logic
