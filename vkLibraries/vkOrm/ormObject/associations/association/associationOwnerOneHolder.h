#pragma once

// The to-one link of the row that holds the foreign key: the stored key (the foreign-key
// column), the linked row once it is in memory, a not-loaded flag that tells which of the two
// stands for the link, and a changed flag. The row is loaded on demand through the target
// table's repository.

#include "vkLibraries/vkOrm/ormObject/associations/association/associationPolicies.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"

namespace Velkor
{
namespace Orm
{
// TTarget the class of the linked rows, TTargetEntity its entity map class, TAlias the link's
// alias map class, TKey the key holder over the target's id column (CPrimaryKeyHolder1),
// TRequired RequiredAssociation or OptionalAssociation, TReferring NormalAssociation or
// SelfReferringAssociation.
template <class TTarget, class TTargetEntity, class TAlias, class TKey, class TRequired, class TReferring,
          class TMemoryManager>
class CAssociationOwnerOneHolder : public IOrmObjectAssociation
{
public:
    typedef TTarget object_type;
    typedef TKey key_type;
    typedef SmartObject3::CSingleContainer<TTarget, TMemoryManager, IOrmObject> handle_type;

    CAssociationOwnerOneHolder() : m_notLoaded(true), m_modified(false) { ResetModifiedFlag(); }
    CAssociationOwnerOneHolder(const CAssociationOwnerOneHolder&) = delete;
    CAssociationOwnerOneHolder& operator=(const CAssociationOwnerOneHolder&) = delete;

    // 2 (stored values) or a link not loaded: the stored key; else the attached row's own
    // key; else a shared null key.
    IOrmObjectPrimaryKey* GetPrimaryKey(int selector) override
    {
        if (selector == SerializationLoaded || m_notLoaded)
            return &m_associationKey;
        if (TTarget* target = m_associatedObject.GetPtr())
            return static_cast<IOrmObject*>(target)->GetPrimaryKeyInterface();
        return &GetEmptyAssociationKey();
    }
    IOrmObjectPrimaryKey* GetPrimaryKeyForLoad() override
    {
        m_notLoaded = true;
        SetModified();
        return &m_associationKey;
    }
    void SetOwner(SmartObject3::ISmartObject* owner) override { m_associatedObject.SetParentObject(owner); }
    bool IsModified() const override { return m_modified; }
    void SetModified() override { m_modified = true; }
    void ResetModifiedFlag() override
    {
        CopyTargetKeyToAssociationKey();
        m_modified = false;
        m_associationKey.ResetModifiedFlag();
    }
    bool IsNull() const override { return GetPrimaryKeyConst(SerializationCurrent)->IsNull(); }
    bool IsNullValue() const override { return IsNull(); }
    bool IsOwningSide() const override { return true; }
    bool IsToMany() const override { return false; }
    StaticObjectType GetStaticObjectType() const override { return TAlias::Get().GetStaticObjectType(); }
    bool IsSelfReferring() const override { return TReferring::selfReferring; }
    bool IsRequired() const override { return TRequired::required; }
    bool IsNotLoaded() const override { return m_notLoaded; }

    // Looks the row up by the stored key when the link is not loaded (or reload is asked):
    // the identity map first, then, unless identityMapOnly, one query. A lookup in the
    // identity map alone that finds nothing leaves the link not loaded.
    XOrmObjectBase GetAssociatedBaseObject(bool identityMapOnly, bool reload) override
    {
        if ((m_notLoaded || reload) && !m_associationKey.IsNull())
        {
            if (IOrmObject* owner = AssociationDetail::GetLoadingOwner(m_associatedObject.GetParentObject()))
            {
                IOrmObjectRepository& repository =
                    AssociationDetail::GetRepository(*owner, TTargetEntity::Get().GetStaticObjectType());
                CRepositoryParamList params;
                params.AddKey(&m_associationKey);
                if (params.IsParamListQueryable())
                {
                    XOrmObjectBase found = repository.GetByIdParams(params, identityMapOnly);
                    TTarget* target = AssociationDetail::ConvertOrThrow<TTarget>(found.GetPtr());
                    if (target)
                        m_associatedObject.Attach(target);
                    else
                        m_associatedObject.Detach();
                    m_notLoaded = identityMapOnly && !target;
                }
            }
        }
        return MakeBaseHandle();
    }

    // Makes the object the linked row (a null object clears the link) and copies its key.
    void AttachAssociatedObject(IOrmObject* object) override
    {
        TTarget* target = AssociationDetail::ConvertOrThrow<TTarget>(object);
        m_notLoaded = false;
        SetModified();
        if (target)
            m_associatedObject.Attach(target);
        else
            m_associatedObject.Detach();
        CopyTargetKeyToAssociationKey();
    }
    // The linked row in memory; none while the stored key stands for the link.
    IOrmObject* GetAssociatedObject() const override { return m_notLoaded ? nullptr : m_associatedObject.GetPtr(); }
    // The link becomes empty; the stored key keeps the value of the removed row.
    void RemoveAssociatedObject() override
    {
        m_notLoaded = false;
        SetModified();
        m_associatedObject.Detach();
    }
    using IOrmObjectAssociation::RemoveAssociatedObject;
    // Never loads: the stored key when not loaded, else whether a row is attached.
    bool HasAssociatedObject(bool) const override
    {
        return m_notLoaded ? !m_associationKey.IsNull() : !m_associatedObject.IsEmpty();
    }
    using IOrmObjectAssociation::HasAssociatedObject;
    bool HasAnyAssociatedObject(bool load) const override { return HasAssociatedObject(load); }

    // The stored key takes the attached row's current key (as text); an empty loaded link
    // sets its key up as a new object's. A link that is not loaded keeps its key.
    void CopyTargetKeyToAssociationKey()
    {
        if (m_notLoaded)
            return;
        TTarget* target = m_associatedObject.GetPtr();
        if (!target)
        {
            m_associationKey.GetPropertyList().SetupToZeroState();
            return;
        }
        m_associationKey.GetPropertyList().CopyCurrentValuesFrom(
            static_cast<IOrmObject*>(target)->GetPrimaryKeyInterface()->GetPropertyList());
    }

    key_type& GetAssociationKey() { return m_associationKey; }
    const key_type& GetAssociationKey() const { return m_associationKey; }
    handle_type& GetAssociatedHandle() { return m_associatedObject; }
    const handle_type& GetAssociatedHandle() const { return m_associatedObject; }

private:
    static key_type& GetEmptyAssociationKey()
    {
        static key_type m_emptyAssociationKey;
        return m_emptyAssociationKey;
    }
    XOrmObjectBase MakeBaseHandle() const
    {
        XOrmObjectBase handle;
        if (TTarget* target = m_associatedObject.GetPtr())
            handle.Attach(static_cast<IOrmObject*>(target));
        return handle;
    }

    key_type m_associationKey;
    handle_type m_associatedObject;
    // The two flags side by side, so that they share one word.
    bool m_notLoaded;
    bool m_modified;
};
} // namespace Orm
} // namespace Velkor
