#pragma once

// The two-way one-to-one mapper: a to-one link (on the owner) and the back link of the row it
// points to (on the inverse), changed together.

#include "vkLibraries/vkOrm/ormObject/associations/association/associationMapperBase.h"

namespace Velkor
{
namespace Orm
{
// TInverse the class of the row with the back link, TOwner the class of the row with the link,
// TInverseAlias the back link's alias map class, TOwnerAlias the link's alias map class.
template <class TInverse, class TOwner, class TInverseAlias, class TOwnerAlias,
          class TMemoryManager = SmartObject3::CMemoryManagerGraphImpl>
class CAssociationMapper2WO2O
{
public:
    typedef SmartObject3::CSingleContainer<TInverse, TMemoryManager, IOrmObject> inverse_handle_type;
    typedef SmartObject3::CSingleContainer<TOwner, TMemoryManager, IOrmObject> owner_handle_type;

    // Links the two rows; each leaves its earlier partner first, so that no two rows claim
    // one partner. A missing side clears the other side's link.
    static void AttachRef(TInverse* inverse, TOwner* owner)
    {
        if (!VK_CHECK(inverse != nullptr || owner != nullptr, "AttachRef"))
            return;
        if (!owner)
        {
            DetachExistingInverse(inverse);
            return;
        }
        if (!inverse)
        {
            DetachExistingOwner(owner);
            return;
        }
        IOrmObject* inverseRow = static_cast<IOrmObject*>(inverse);
        IOrmObject* ownerRow = static_cast<IOrmObject*>(owner);
        IOrmObjectAssociation& backLink = AssociationDetail::GetLink<TInverseAlias>(inverseRow);
        IOrmObjectAssociation& link = AssociationDetail::GetLink<TOwnerAlias>(ownerRow);
        AssociationDetail::LoadBackLinkBeforeAttach(backLink, inverseRow);
        DetachExistingOwner(owner);
        DetachExistingInverse(inverse);
        backLink.AttachAssociatedObject(ownerRow);
        link.AttachAssociatedObject(inverseRow);
    }
    static void AttachRef(const inverse_handle_type& inverse, const owner_handle_type& owner)
    {
        AttachRef(inverse.GetPtr(), owner.GetPtr());
    }

    // Detaches the owner from the row its link points to, when that row is in memory;
    // otherwise only the link is cleared.
    static void DetachExistingOwner(TOwner* owner)
    {
        if (!VK_CHECK(owner != nullptr, "DetachExistingOwner"))
            return;
        IOrmObject* ownerRow = static_cast<IOrmObject*>(owner);
        IOrmObjectAssociation& link = AssociationDetail::GetLink<TOwnerAlias>(ownerRow);
        if (!link.HasAssociatedObject(false))
            return;
        XOrmObjectBase current = link.GetAssociatedBaseObject(true, false);
        if (IOrmObject* found = current.GetPtr())
            DetachRows(found, ownerRow);
        else
            link.RemoveAssociatedObject();
    }
    static void DetachExistingOwner(const owner_handle_type& owner) { DetachExistingOwner(owner.GetPtr()); }

    // Detaches the inverse from the row its back link holds, when it holds one.
    static void DetachExistingInverse(TInverse* inverse)
    {
        if (!VK_CHECK(inverse != nullptr, "DetachExistingInverse"))
            return;
        IOrmObject* inverseRow = static_cast<IOrmObject*>(inverse);
        IOrmObjectAssociation& backLink = AssociationDetail::GetLink<TInverseAlias>(inverseRow);
        if (!backLink.HasAssociatedObject(false))
            return;
        XOrmObjectBase current = backLink.GetAssociatedBaseObject(true, false);
        if (IOrmObject* found = current.GetPtr())
            DetachRows(inverseRow, found);
    }
    static void DetachExistingInverse(const inverse_handle_type& inverse) { DetachExistingInverse(inverse.GetPtr()); }

    // Clears the inverse's back link and the owner's link.
    static void Detach(TInverse* inverse, TOwner* owner)
    {
        const bool hasInverse = VK_CHECK(inverse != nullptr, "Detach");
        const bool hasOwner = VK_CHECK(owner != nullptr, "Detach");
        if (!hasInverse || !hasOwner)
            return;
        DetachRows(static_cast<IOrmObject*>(inverse), static_cast<IOrmObject*>(owner));
    }
    static void Detach(const inverse_handle_type& inverse, const owner_handle_type& owner)
    {
        Detach(inverse.GetPtr(), owner.GetPtr());
    }

private:
    static void DetachRows(IOrmObject* inverse, IOrmObject* owner)
    {
        AssociationDetail::GetLink<TInverseAlias>(inverse).RemoveAssociatedObject();
        AssociationDetail::GetLink<TOwnerAlias>(owner).RemoveAssociatedObject();
    }
};
} // namespace Orm
} // namespace Velkor
