/*
 * Ties an association to the entity it starts from, which is its direct parent, and resolves its
 * two ends by role name.
 */
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"

#include <cstring>
#include <typeinfo>

namespace OrmModel
{
VK_MODEL_PARENT_LINK(Association, SetFromEntity, GetFromEntity, XEntity)

Velkor::Orm::XOrmObjectBase CAssociation::GetModelRelatedObject(const char* type, XString role)
{
    // The type key is compared as a pointer, not as text. Empty roles leave here as well, before
    // strcmp needs a real string.
    if (type != typeid(ProjectModel::Entity).name() || role.IsNullOrEmpty())
        return Velkor::Orm::XOrmObjectBase();
    const char* text = role.GetString();
    if (std::strcmp(text, "local") == 0 || std::strcmp(text, "owner") == 0)
        return Detail::AsObjectHandle(GetFromEntity(false));
    // For example, "inverse" gives the to-entity, while "Inverse" matches nothing and gives the
    // empty handle.
    if (std::strcmp(text, "foreign") == 0 || std::strcmp(text, "inverse") == 0)
        return Detail::AsObjectHandle(GetToEntity(false));
    return Velkor::Orm::XOrmObjectBase();
}

XString CAssociation::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Association");
}
} // namespace OrmModel
