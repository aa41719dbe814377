#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
CModelObjectStaticMap::CModelObjectStaticMap(const CModelMap& model) : m_model(model)
{
    for (const auto& module : model.GetModules())
    {
        RegisterModelElementByType(*module.second, module.second->GetStaticObjectType());
        for (const auto& entityEntry : module.second->GetEntities())
        {
            const CEntityMap& entity = *entityEntry.second;
            RegisterModelElementByType(entity, entity.GetStaticObjectType());
            for (const CFieldMap* field : entity.GetAllFields())
                RegisterModelElementByType(*field, field->GetStaticObjectType());
            for (const CAssociationMap* association : entity.GetOwnedAssociations())
            {
                if (association->HasInverseAlias())
                    RegisterModelElementByType(association->GetInverseAlias(),
                                               association->GetInverseAlias().GetStaticObjectType());
                if (association->HasOwningAlias())
                    RegisterModelElementByType(association->GetOwningAlias(),
                                               association->GetOwningAlias().GetStaticObjectType());
            }
            for (const auto& index : entity.GetIndexes())
                RegisterModelElementByType(*index.second, index.second->GetStaticObjectType());
        }
    }
}

const IModelMapObject& CModelObjectStaticMap::GetModelElementByTypeVirtual(StaticObjectType type) const
{
    auto found = m_elements.find(type);
    if (found == m_elements.end())
        VK_THROW_EXCEPTION_MSG("Required static type [%s] wasn't found in map", type ? type : "(null)");
    return *found->second;
}
} // namespace ModelMap
} // namespace Orm
} // namespace Velkor
