#pragma once

// The one-way mapper: a to-one link whose target keeps no list or back link of it.

#include "vkLibraries/vkOrm/ormObject/associations/association/associationMapperBase.h"

namespace Velkor
{
namespace Orm
{
// TOwner the class of the row with the link, TTarget the class it points to, TOwnerAlias the
// link's alias map class.
template <class TOwner, class TTarget, class TOwnerAlias, class TMemoryManager = SmartObject3::CMemoryManagerGraphImpl>
class CAssociationMapper1WO
{
public:
    typedef SmartObject3::CSingleContainer<TOwner, TMemoryManager, IOrmObject> owner_handle_type;
    typedef SmartObject3::CSingleContainer<TTarget, TMemoryManager, IOrmObject> target_handle_type;

    // Points the owner's link at the target; an empty target clears it.
    static void AttachRef(TTarget* target, TOwner* owner)
    {
        if (!VK_CHECK(owner != nullptr, "AttachRef"))
            return;
        if (!target)
        {
            Detach(owner);
            return;
        }
        AssociationDetail::GetLink<TOwnerAlias>(owner).AttachAssociatedObject(static_cast<IOrmObject*>(target));
    }
    static void AttachRef(const target_handle_type& target, const owner_handle_type& owner)
    {
        AttachRef(target.GetPtr(), owner.GetPtr());
    }

    static void Detach(TOwner* owner)
    {
        if (!VK_CHECK(owner != nullptr, "Detach"))
            return;
        AssociationDetail::GetLink<TOwnerAlias>(owner).RemoveAssociatedObject();
    }
    static void Detach(const owner_handle_type& owner) { Detach(owner.GetPtr()); }
};
} // namespace Orm
} // namespace Velkor
