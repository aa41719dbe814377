#include "EditorOrm/OrmModel/projectModel/CEntity.h"

#include "EditorBase/OrmModel/Behaviors/modelHooks.h"

namespace OrmModel
{
XString CEntity::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Entity", GetName());
}

void CEntity::ApplyNamespaceLogic(int action)
{
    if (IModelHooks* hooks = GetModelHooks())
        hooks->OnEntityNamespace(this, action);
}
} // namespace OrmModel
