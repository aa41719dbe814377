#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"

#include "EditorBase/OrmModel/Behaviors/modelHooks.h"

namespace OrmModel
{
XString CUniversalObject::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("UniversalObject", GetName());
}

void CUniversalObject::ApplyNamespaceLogic(int action)
{
    if (IModelHooks* hooks = GetModelHooks())
        hooks->OnUniversalObjectNamespace(this, action);
}
} // namespace OrmModel
