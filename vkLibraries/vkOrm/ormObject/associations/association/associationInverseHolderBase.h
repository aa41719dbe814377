#pragma once

// What the two inverse link holders share: they keep no key of their own, are never modified or
// owning, and read their rows through the element table's repository by the owner's key.

#include "vkLibraries/vkOrm/interfaces/iOrmObjectAssociationList.h"
#include "vkLibraries/vkOrm/ormObject/associations/association/associationPolicies.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"

#include <type_traits>

namespace Velkor
{
namespace Orm
{
// The fixed answers of a link's inverse side: never modified, owning, self-referring or
// required, and null (it holds no key). TInterface: IOrmObjectAssociation, or for a list
// IOrmObjectAssociationList.
template <class TInterface = IOrmObjectAssociation>
class CInverseAssociationFlags : public TInterface
{
public:
    bool IsModified() const override { return false; }
    void SetModified() override {}
    void ResetModifiedFlag() override {}
    bool IsNull() const override { return true; }
    bool IsOwningSide() const override { return false; }
    bool IsSelfReferring() const override { return false; }
    bool IsRequired() const override { return false; }
};

// The key every inverse link hands out: it has no columns, so it reads and writes nothing and is
// never changed, and no index or attached key hashes an inverse link. One for all of them instead
// of one in each of the model's many inverse links.
inline CPrimaryKeyHolder0& SharedInverseAssociationKey()
{
    static CPrimaryKeyHolder0 key;
    return key;
}

// TAlias the link's alias map class (declared on the owner's table); ToMany whether the link
// holds a list. Each kind keeps its own not-loaded flag: while not loaded, the next read that may
// load reads the rows; GetPrimaryKeyForLoad (the owner's keys read again) sets it.
template <class TAlias, bool ToMany>
class CAssociationInverseHolderBase
    : public CInverseAssociationFlags<
          typename std::conditional<ToMany, IOrmObjectAssociationList, IOrmObjectAssociation>::type>
{
public:
    CAssociationInverseHolderBase() = default;
    CAssociationInverseHolderBase(const CAssociationInverseHolderBase&) = delete;
    CAssociationInverseHolderBase& operator=(const CAssociationInverseHolderBase&) = delete;

    IOrmObjectPrimaryKey* GetPrimaryKey(int) override { return &SharedInverseAssociationKey(); }
    bool IsNullValue() const override { return true; }
    bool IsToMany() const override { return ToMany; }
    StaticObjectType GetStaticObjectType() const override { return TAlias::Get().GetStaticObjectType(); }

protected:
    // Reads into loaded the rows of TElementEntity whose link points to the owner; false, with
    // nothing read, when the owner's key cannot be queried.
    template <class TElementEntity>
    static bool LoadRowsPointingTo(IOrmObject& owner, XOrmObjectBaseArray& loaded)
    {
        IOrmObjectRepository& repository =
            AssociationDetail::GetRepository(owner, TElementEntity::Get().GetStaticObjectType());
        CRepositoryParamList params;
        params.AddKey(owner.GetPrimaryKeyInterface());
        if (!params.IsParamListQueryable())
            return false;
        loaded = repository.GetByParentId(TAlias::Get().GetStaticObjectType(), params);
        return true;
    }
};
} // namespace Orm
} // namespace Velkor
