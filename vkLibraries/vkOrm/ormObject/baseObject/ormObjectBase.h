/*
 * Forwards key, identity map and entity manager calls to the holder that GetDataHolder returns,
 * and keeps no state of its own. The insert, update and remove hooks do nothing until a derived
 * class overrides them, so a class defines just the ones it needs.
 */
#pragma once

// The base implementation of every mapped object.

#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"

namespace Velkor
{
namespace Orm
{
class COrmObjectBase : public IOrmObject
{
public:
    COrmObjectBase() {}
    ~COrmObjectBase() override {}

    IOrmObjectPrimaryKey* GetPrimaryKeyInterface() override { return &GetDataHolder().GetPrimaryKey(); }
    const IOrmObjectPrimaryKey* GetPrimaryKeyInterface() const override { return &GetDataHolder().GetPrimaryKey(); }
    void onPreInsert() override {}
    void onPostInsert() override {}
    void onPreUpdate() override {}
    void onPostUpdate() override {}
    void onPreRemove() override {}
    void onPostRemove() override {}
    void onAttachedToIdentityMap(IOrmIdentityMap* map) override { GetDataHolder().onAttachedToIdentityMap(map); }
    void onDetachFromIdentityMap() override { GetDataHolder().onDetachFromIdentityMap(); }
    IOrmEntityManager* GetOwnerEntityManager() const override { return GetDataHolder().GetOwnerEntityManager(); }
    void DetachAllAssociationParentEntities() override {}
    void SetOwnerEntityManager(IOrmEntityManager* manager) override { GetDataHolder().SetOwnerEntityManager(manager); }

    // Throws when no manager is set; call GetOwnerEntityManager where null is an acceptable
    // answer.
    IOrmEntityManager& GetOwnerEntityManagerRef() const;
};
} // namespace Orm
} // namespace Velkor
