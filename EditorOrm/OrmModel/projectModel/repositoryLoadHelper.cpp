#include "EditorOrm/OrmModel/projectModel/repositoryLoadHelper.h"

#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/associationMap.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/entityMap.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"

namespace OrmModel
{
namespace RepositoryLoadHelper
{
bool CheckModelNameUniqueness(Velkor::Orm::IOrmEntityManager& manager, const char* objectType, const char* parentType,
                              long parentId, long objectId, const XString& name)
{
    const long kNull = Velkor::kNullInteger;
    if (parentId == kNull && objectId == kNull)
        return true;
    using Velkor::Orm::ModelMap::CEntityMap;
    const CEntityMap& child = manager.GetStaticMap().GetModelElementByType<CEntityMap>(objectType);
    const CEntityMap& parent = manager.GetStaticMap().GetModelElementByType<CEntityMap>(parentType);
    const Velkor::Orm::ModelMap::CAssociationMap& link = child.GetFirstAssociationByDestination(parent);
    const char* owning = link.GetOwningAlias().GetStaticObjectType();
    const char* inverse = link.GetInverseAlias().GetStaticObjectType();
    const char* parentIdField = parent.GetFieldByName("id").GetStaticObjectType();
    const char* childIdField = child.GetFieldByName("id").GetStaticObjectType();
    const char* childNameField = child.GetFieldByName("name").GetStaticObjectType();

    Velkor::Orm::CQueryBuilder builder = manager.GetQueryBuilder();
    builder.SelectExpression("count(*)", "cnt");
    if (objectId == kNull)
    {
        builder.FromEntity(parentType, "p");
        builder.JoinEntity(owning, "ms", "p");
        builder.GetConditions().AddFieldCondition(parentIdField, "p", XString::FromLong(parentId),
                                                  Velkor::Orm::enmOperatorEqual);
        builder.GetConditions().AddFieldCondition(childNameField, "ms", name, Velkor::Orm::enmOperatorEqual);
    }
    else
    {
        builder.FromEntity(objectType, "m");
        builder.JoinEntity(inverse, "p", "m");
        builder.JoinEntity(owning, "ms", "p");
        builder.GetConditions().AddFieldCondition(childIdField, "m", XString::FromLong(objectId),
                                                  Velkor::Orm::enmOperatorEqual);
        builder.GetConditions().AddFieldCondition(childNameField, "ms", name, Velkor::Orm::enmOperatorEqual);
        builder.GetConditions().AddFieldCondition(childIdField, "ms", XString::FromLong(objectId),
                                                  Velkor::Orm::enmOperatorNotEqual);
    }
    return builder.CreateQuery().GetScalarResult().AsLong(true) == 0;
}
} // namespace RepositoryLoadHelper
} // namespace OrmModel
