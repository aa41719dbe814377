#pragma once

// The policy arguments of the to-one link holder, and what the holders share: the owning
// object behind a handle's parent and the repository of a table.

#include "vkCore/vkCommon/cachedDynamicCast.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"
#include "vkLibraries/vkOrm/repository/repositoryParamList.h"

#include <typeinfo>

namespace Velkor
{
namespace Orm
{
struct RequiredAssociation
{
    static constexpr bool required = true;
};
struct OptionalAssociation
{
    static constexpr bool required = false;
};
struct NormalAssociation
{
    static constexpr bool selfReferring = false;
};
struct SelfReferringAssociation
{
    static constexpr bool selfReferring = true;
};

namespace AssociationDetail
{
// The object a holder belongs to, when it is a mapped object with an entity manager.
inline IOrmObject* GetLoadingOwner(SmartObject3::ISmartObject* parent)
{
    IOrmObject* owner = CachedDynamicCast<IOrmObject>(parent);
    return owner && owner->GetOwnerEntityManager() ? owner : nullptr;
}

// The repository of the entity type, bound to the owner's entity manager.
inline IOrmObjectRepository& GetRepository(IOrmObject& owner, StaticObjectType entityType)
{
    IOrmEntityManager* manager = owner.GetOwnerEntityManager();
    IOrmObjectRepository& repository = manager->GetRepositoriesMap().GetRepositoryInterface(entityType);
    repository.SetEntityManager(manager);
    return repository;
}

// The object as an object of the class T; another class raises the handles' conversion error.
template <class T>
T* ConvertOrThrow(IOrmObject* object)
{
    if (!object)
        return nullptr;
    T* converted = dynamic_cast<T*>(object);
    if (!converted)
        VK_THROW_EXCEPTION_MSG("Can't convert ISmartObject to object of type [%s] to type [%s]", typeid(*object).name(),
                               typeid(T).name());
    return converted;
}
} // namespace AssociationDetail
} // namespace Orm
} // namespace Velkor
