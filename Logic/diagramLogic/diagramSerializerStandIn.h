#pragma once

// The frame of a serializer whose kind is not drawn yet: its query reads the kind's rows of the
// project (ids and uids), its fill and layout input do nothing, and nothing is stored back.

#include "Logic/diagramLogic/diagramSerializerBase.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <typeinfo>

namespace Logic
{

template <class TTable, class TOwnerField>
class CDiagramSerializerStandIn : public CDiagramSerializerObjectBase
{
public:
    void ConstructQuery(Velkor::Orm::CQueryBuilder& builder, long projectId, bool onlyDirty) override
    {
        builder.FromEntity<TTable>("o");
        builder.template SelectField<typename TTable::Id>("o", "id");
        builder.template SelectField<typename TTable::Uid>("o", "uid");
        Velkor::Orm::CQueryBuilderGroup& conditions = builder.GetConditions();
        conditions.AddFieldCondition<TOwnerField>("o", XString(XString::FromLong(projectId)),
                                                  Velkor::Orm::enmOperatorEqual);
        if (onlyDirty)
            conditions.AddFieldCondition<typename TTable::TmpDirtyFlag>("o", "1", Velkor::Orm::enmOperatorEqual);
    }
    void FillDiagram(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows, stLoaderSettings& settings,
                     stDiagramLoaderGroupInitter& initter, bool& changed) override
    {
    }
    void FillAutoArranger(Diagram::ERD::CModel& model, Velkor::Orm::XArrayResult& rows,
                          Area::CAreaManager& areas) override
    {
    }
    void FillListOfChildSerializers(std::list<const char*>& children) override {}
    void SaveDiagramObject(Diagram::CObject* object, Velkor::Orm::XOrmObjectBase& modelObject) override {}
    Velkor::Orm::StaticObjectType GetEntityType() override { return typeid(TTable).name(); }
};

} // namespace Logic
