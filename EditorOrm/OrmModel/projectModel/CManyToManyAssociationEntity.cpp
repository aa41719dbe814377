/*
 * Models one side of a many-to-many association: it hangs under the association, finds the entity
 * a role refers to, and takes the association along on removal. Role look-ups start from this
 * side's owning flag and reach the other side through the association's list of sides.
 */
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"

#include <cstring>
#include <typeinfo>

namespace OrmModel
{
VK_MODEL_PARENT_LINK(ManyToManyAssociationEntity, SetManyToManyAssociation, GetManyToManyAssociation,
                     XManyToManyAssociation)

XString CManyToManyAssociationEntity::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("MN Entity");
}

Velkor::Orm::XOrmObjectBase CManyToManyAssociationEntity::GetModelRelatedObject(const char* type, XString role)
{
    // The type key is compared by address, not by text. A null or empty role gives an empty
    // handle.
    if (type != typeid(ProjectModel::Entity).name() || role.IsNullOrEmpty())
        return Velkor::Orm::XOrmObjectBase();
    const char* text = role.GetString();
    const bool owning = GetIsOwningSide() != 0;
    if (std::strcmp(text, "local") == 0 || (std::strcmp(text, "owner") == 0 && owning) ||
        (std::strcmp(text, "inverse") == 0 && !owning))
        return Detail::AsObjectHandle(GetDestinationEntity(false));
    // Reached for the opposite role and for unknown roles. With sides [A, B], a call on A finds
    // itself at 0 and takes B, while a call on B keeps A. So when this side is first, a second one
    // must exist.
    XManyToManyAssociationEntityArray sides = GetManyToManyAssociation(false)->GetManyToManyEntities(false);
    XManyToManyAssociationEntity other = sides->Get(0);
    if (other.GetPtr() == this)
        other = sides->Get(1);
    return Detail::AsObjectHandle(other->GetDestinationEntity(false));
}

void CManyToManyAssociationEntity::onPreRemove()
{
    CAttributableModelObject<BaseObjects::CBaseManyToManyAssociationEntity>::onPreRemove();
    XManyToManyAssociation association = GetManyToManyAssociation(false);
    GetOwnerEntityManagerRef().Remove(association.GetPtr());
}
} // namespace OrmModel
