#pragma once

// The two-way to-many mapper: a to-one link (on the many side) and the list of the rows that
// hold it (on the one side), changed together.

#include "vkLibraries/vkOrm/ormObject/associations/association/associationMapperBase.h"

#include <set>

namespace Velkor
{
namespace Orm
{
// The owner cycles of a link from a table to itself: allowed, or refused before anything
// changes. A refused link raises an exception that names both rows.
struct AllowOwnerCycles
{
    template <class TManyAlias>
    static void Check(IOrmObject*, IOrmObject*)
    {
    }
};
struct RefuseOwnerCycles
{
    // Walks up from one through its links (loading those not read yet) and refuses the link
    // when many is met: many would become its own owner. A cycle met on the way ends the walk.
    template <class TManyAlias>
    static void Check(IOrmObject* one, IOrmObject* many)
    {
        if (!one || !many)
            return;
        std::set<IOrmObject*> seen;
        XOrmObjectBase current(one);
        while (IOrmObject* row = current.GetPtr())
        {
            if (row == many)
                VK_THROW_EXCEPTION_MSG("Cycle of owner links refused: %ts [%ts] can't be owned by %ts [%ts]",
                                       many->GetEntityMap().GetName(), AssociationDetail::DescribeRow(many),
                                       one->GetEntityMap().GetName(), AssociationDetail::DescribeRow(one));
            if (!seen.insert(row).second)
                return;
            IOrmObjectAssociation& link = AssociationDetail::GetLink<TManyAlias>(row);
            if (!link.HasAssociatedObject(false))
                return;
            XOrmObjectBase next = link.GetAssociatedBaseObject(false, false);
            current = next;
        }
    }
};

// TOne the class of the row with the list, TMany the class of the rows with the link,
// TOneAlias the list's alias map class, TManyAlias the link's alias map class, TCycles
// AllowOwnerCycles or RefuseOwnerCycles (for a link of a table to itself).
template <class TOne, class TMany, class TOneAlias, class TManyAlias,
          class TMemoryManager = SmartObject3::CMemoryManagerGraphImpl, class TCycles = AllowOwnerCycles>
class CAssociationMapper2WO2M
{
public:
    typedef SmartObject3::CSingleContainer<TOne, TMemoryManager, IOrmObject> one_handle_type;
    typedef SmartObject3::CSingleContainer<TMany, TMemoryManager, IOrmObject> many_handle_type;

    // The many row leaves the list of the row it pointed to, then joins one's list and points
    // at one. An empty one only clears the link. A stored one's list is read before the
    // first attach to it.
    static void AttachRef(TOne* one, TMany* many)
    {
        if (!VK_CHECK(many != nullptr, "AttachRef"))
            return;
        IOrmObject* oneRow = static_cast<IOrmObject*>(one);
        IOrmObject* manyRow = static_cast<IOrmObject*>(many);
        TCycles::template Check<TManyAlias>(oneRow, manyRow);
        IOrmObjectAssociation* list = oneRow ? &AssociationDetail::GetLink<TOneAlias>(oneRow) : nullptr;
        IOrmObjectAssociation& link = AssociationDetail::GetLink<TManyAlias>(manyRow);
        if (list)
            AssociationDetail::LoadListBeforeAttach(*list, oneRow);
        DetachExistingOwner(many);
        if (!list)
            return;
        list->AttachAssociatedObject(manyRow);
        link.AttachAssociatedObject(oneRow);
    }
    static void AttachRef(const one_handle_type& one, const many_handle_type& many)
    {
        AttachRef(one.GetPtr(), many.GetPtr());
    }

    // Detaches the many row from the row its link points to, when that row is in memory;
    // otherwise only the link is cleared.
    static void DetachExistingOwner(TMany* many)
    {
        if (!VK_CHECK(many != nullptr, "DetachExistingOwner"))
            return;
        IOrmObject* manyRow = static_cast<IOrmObject*>(many);
        IOrmObjectAssociation& link = AssociationDetail::GetLink<TManyAlias>(manyRow);
        if (!link.HasAssociatedObject(false))
            return;
        XOrmObjectBase current = link.GetAssociatedBaseObject(true, false);
        if (IOrmObject* found = current.GetPtr())
            DetachRows(found, manyRow);
        else
            link.RemoveAssociatedObject();
    }
    static void DetachExistingOwner(const many_handle_type& many) { DetachExistingOwner(many.GetPtr()); }

    // The many row leaves one's list and its link is cleared (also when it was not in the list).
    static void Detach(TOne* one, TMany* many)
    {
        const bool hasOne = VK_CHECK(one != nullptr, "Detach");
        const bool hasMany = VK_CHECK(many != nullptr, "Detach");
        if (!hasOne || !hasMany)
            return;
        DetachRows(static_cast<IOrmObject*>(one), static_cast<IOrmObject*>(many));
    }
    static void Detach(const one_handle_type& one, const many_handle_type& many)
    {
        Detach(one.GetPtr(), many.GetPtr());
    }

private:
    static void DetachRows(IOrmObject* one, IOrmObject* many)
    {
        AssociationDetail::GetLink<TOneAlias>(one).RemoveAssociatedObject(many);
        AssociationDetail::GetLink<TManyAlias>(many).RemoveAssociatedObject();
    }
};
} // namespace Orm
} // namespace Velkor
