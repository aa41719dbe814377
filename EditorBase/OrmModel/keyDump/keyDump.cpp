// Prints the type key of every schema map of the complete model, one a line, for checks with
// c++filt.
#include "EditorBase/OrmModel/completeModel.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/associationMap.h"

#include <cstdio>

using namespace Velkor::Orm::ModelMap;

int main()
{
    const CModelMap& model = OrmModel::RegisterCompleteModel();
    for (const auto& module : model.GetModules())
    {
        std::printf("%s\n", module.second->GetStaticObjectType());
        for (const auto& entity : module.second->GetEntities())
        {
            std::printf("%s\n", entity.second->GetStaticObjectType());
            for (const CFieldMap* field : entity.second->GetAllFields())
                std::printf("%s\n", field->GetStaticObjectType());
            for (const auto& index : entity.second->GetIndexes())
                std::printf("%s\n", index.second->GetStaticObjectType());
            for (const CAssociationMap* association : entity.second->GetOwnedAssociations())
            {
                std::printf("%s\n", association->GetStaticObjectType());
                if (association->HasOwningAlias())
                    std::printf("%s\n", association->GetOwningAlias().GetStaticObjectType());
                if (association->HasInverseAlias())
                    std::printf("%s\n", association->GetInverseAlias().GetStaticObjectType());
            }
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
