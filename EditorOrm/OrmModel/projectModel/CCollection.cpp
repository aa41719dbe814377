#include "EditorOrm/OrmModel/projectModel/CCollection.h"

#include "EditorBase/OrmModel/Behaviors/modelHooks.h"

namespace OrmModel
{
XString CCollection::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Collection", GetName());
}

void CCollection::ApplyNamespaceLogic(int action)
{
    if (IModelHooks* hooks = GetModelHooks())
        hooks->OnCollectionNamespace(this, action);
}
} // namespace OrmModel
