#pragma once

// The one row of another table whose foreign key points to the owning row (the back link of a
// one-to-one link). It keeps no key of its own; the row is read on demand through that
// table's repository, or set in memory by the two-way one-to-one mapper.

#include "vkLibraries/vkOrm/ormObject/associations/association/associationInverseHolderBase.h"

namespace Velkor
{
namespace Orm
{
// TElement the class of the row that points here, TElementEntity its entity map class, TAlias
// the back link's alias map class (declared on the owner's table).
template <class TElement, class TElementEntity, class TAlias, class TMemoryManager>
class CAssociationInverseOneHolder : public CAssociationInverseHolderBase<TAlias, false>
{
public:
    typedef TElement object_type;
    typedef SmartObject3::CSingleContainer<TElement, TMemoryManager, IOrmObject> handle_type;

    void SetOwner(SmartObject3::ISmartObject* owner) override { m_associatedObject.SetParentObject(owner); }
    IOrmObjectPrimaryKey* GetPrimaryKeyForLoad() override
    {
        m_notLoaded = true;
        return &SharedInverseAssociationKey();
    }
    bool IsNotLoaded() const override { return m_notLoaded; }

    // Reads the row that points here when not loaded (or reload is asked) and the owner is
    // stored: the first row the store returns, or none. The first argument has no effect.
    XOrmObjectBase GetAssociatedBaseObject(bool, bool reload) override
    {
        if (m_notLoaded || reload)
        {
            IOrmObject* owner = AssociationDetail::GetLoadingOwner(m_associatedObject.GetParentObject());
            XOrmObjectBaseArray loaded;
            if (owner && this->template LoadRowsPointingTo<TElementEntity>(*owner, loaded))
            {
                COrmObjectBaseArray* rows = loaded.GetPtr();
                AttachAssociatedObject(rows && !rows->IsEmpty() ? rows->GetAt(0) : nullptr);
            }
        }
        XOrmObjectBase handle;
        if (TElement* element = m_associatedObject.GetPtr())
            handle.Attach(static_cast<IOrmObject*>(element));
        return handle;
    }
    void AttachAssociatedObject(IOrmObject* object) override
    {
        TElement* element = AssociationDetail::ConvertOrThrow<TElement>(object);
        m_notLoaded = false;
        if (element)
            m_associatedObject.Attach(element);
        else
            m_associatedObject.Detach();
    }
    // The row in memory; none while the back link is not loaded.
    IOrmObject* GetAssociatedObject() const override { return m_notLoaded ? nullptr : m_associatedObject.GetPtr(); }
    void RemoveAssociatedObject() override
    {
        m_notLoaded = false;
        m_associatedObject.Detach();
    }
    using IOrmObjectAssociation::RemoveAssociatedObject;
    // Not loaded: false unless load is asked, which reads the row first.
    bool HasAssociatedObject(bool load) const override
    {
        if (m_notLoaded)
        {
            if (!load)
                return false;
            const_cast<CAssociationInverseOneHolder*>(this)->GetAssociatedBaseObject(false, false);
        }
        return !m_associatedObject.IsEmpty();
    }
    using IOrmObjectAssociation::HasAssociatedObject;
    bool HasAnyAssociatedObject(bool load) const override { return HasAssociatedObject(load); }

    handle_type& GetAssociatedHandle() { return m_associatedObject; }
    const handle_type& GetAssociatedHandle() const { return m_associatedObject; }

private:
    handle_type m_associatedObject;
    bool m_notLoaded = true;
};
} // namespace Orm
} // namespace Velkor
