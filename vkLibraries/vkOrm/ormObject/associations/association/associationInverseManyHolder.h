#pragma once

// The list of the rows whose foreign key points to the owning row. It keeps no key of its own;
// the list is read on demand through the element table's repository, or put together in
// memory by the association mappers.
//
// The ORM's lists hold IOrmObject elements; this holder keeps a list of the element class.
// A list read from the store becomes a new list of the element class with the same elements
// (each converted), and the untyped views it hands out are new lists of IOrmObject: a list is
// never taken for a list of another class.

#include "vkLibraries/vkOrm/interfaces/iOrmObjectAssociationList.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/associationMap.h"
#include "vkLibraries/vkOrm/ormObject/associations/association/associationInverseHolderBase.h"

#include <cstdint>
#include <vector>

namespace Velkor
{
namespace Orm
{
namespace AssociationDetail
{
// The element's link back to the list's owner (the reverse alias of the list's alias), or
// null when the association has none or the element does not hold it.
inline IOrmObjectAssociation* FindLinkBack(IOrmObject* element, const ModelMap::CAssociationAliasMap& listAlias)
{
    const ModelMap::CAssociationAliasMap* reverse = listAlias.GetAssociation().GetReverseAlias(listAlias);
    if (!reverse)
        return nullptr;
    CAssociationListHolder& links = element->GetDataHolder().GetAssociationList();
    for (IOrmObjectAssociation* link : links)
        if (link->GetStaticObjectType() == reverse->GetStaticObjectType())
            return link;
    return nullptr;
}

// A list handle made on first use, and the list's loaded flag: most of a model's lists are never
// filled nor read. Until the handle is made, the one word keeps the parent the handle is to take
// (the owning row); afterwards it points to the handle, marked by its lowest bit. Its second bit
// tells that the list is loaded.
template <class THandle>
class CLazyListHandle
{
public:
    CLazyListHandle() = default;
    CLazyListHandle(const CLazyListHandle&) = delete;
    CLazyListHandle& operator=(const CLazyListHandle&) = delete;
    ~CLazyListHandle() { delete Made(); }

    void SetParentObject(SmartObject3::ISmartObject* parent)
    {
        if (THandle* handle = Made())
            handle->SetParentObject(parent);
        else
            m_word = reinterpret_cast<uintptr_t>(parent) | (m_word & kLoaded);
    }
    SmartObject3::ISmartObject* GetParentObject() const
    {
        if (THandle* handle = Made())
            return handle->GetParentObject();
        return reinterpret_cast<SmartObject3::ISmartObject*>(m_word & ~kBits);
    }
    // The handle, or null while none was made.
    THandle* Made() const { return (m_word & kMade) ? reinterpret_cast<THandle*>(m_word & ~kBits) : nullptr; }
    bool IsLoaded() const { return (m_word & kLoaded) != 0; }
    void SetLoaded(bool loaded) { m_word = loaded ? (m_word | kLoaded) : (m_word & ~kLoaded); }
    // The handle, made now with the parent kept so far.
    THandle& Get()
    {
        if (THandle* handle = Made())
            return *handle;
        THandle* handle = new THandle();
        handle->SetParentObject(GetParentObject());
        m_word = reinterpret_cast<uintptr_t>(handle) | kMade | (m_word & kLoaded);
        return *handle;
    }
    // The list the handle holds, without making either.
    typename THandle::list_type* GetList() const
    {
        THandle* handle = Made();
        return handle ? handle->GetPtr() : nullptr;
    }

private:
    static constexpr uintptr_t kMade = 1;
    static constexpr uintptr_t kLoaded = 2;
    static constexpr uintptr_t kBits = kMade | kLoaded;
    static_assert(alignof(THandle) >= 4 && alignof(SmartObject3::ISmartObject) >= 4,
                  "the two low bits of the addresses are free");

    uintptr_t m_word = 0;
};
} // namespace AssociationDetail

// TElement the class of the rows in the list, TElementEntity its entity map class, TAlias the
// list's alias map class (declared on the owner's table).
template <class TElement, class TElementEntity, class TAlias, class TMemoryManager>
class CAssociationInverseManyHolder : public CAssociationInverseHolderBase<TAlias, true>
{
public:
    typedef TElement object_type;
    typedef SmartObject3::CCollectionContainer<TElement, SmartObject3::CInnerContainerStl, std::vector, TMemoryManager,
                                               IOrmObject>
        list_handle_type;
    typedef typename list_handle_type::list_type list_type;

    void SetOwner(SmartObject3::ISmartObject* owner) override { m_handle.SetParentObject(owner); }
    IOrmObjectPrimaryKey* GetPrimaryKeyForLoad() override
    {
        m_handle.SetLoaded(false);
        return &SharedInverseAssociationKey();
    }
    bool IsNotLoaded() const override { return !m_handle.IsLoaded(); }

    // A new list of IOrmObject with the list's elements, loaded first when needed.
    XOrmObjectBaseArray GetAssociatedBaseObjectsArray(bool reload) override
    {
        GetAssociatedObjects(reload);
        XOrmObjectBaseArray result;
        if (list_type* list = m_handle.GetList())
            for (TElement* element : *list)
                result->Add(static_cast<IOrmObject*>(element));
        return result;
    }
    std::vector<IOrmObject*> GetAssociatedObjectList(bool forceReload) override
    {
        GetAssociatedObjects(forceReload);
        return GetLoadedObjectList();
    }

    // Adds the object once, without loading; the list counts as loaded afterwards.
    void AttachAssociatedObject(IOrmObject* object) override
    {
        TElement* element = AssociationDetail::ConvertOrThrow<TElement>(object);
        m_handle.SetLoaded(true);
        list_type* list = m_handle.Get().Get();
        if (element)
            list->Add(static_cast<IOrmObject*>(element));
    }
    using IOrmObjectAssociation::RemoveAssociatedObject;
    void RemoveAssociatedObject(IOrmObject* object) override
    {
        AssociationDetail::ConvertOrThrow<TElement>(object);
        list_type* list = m_handle.GetList();
        if (object && list && list->Contains(object))
            list->Remove(object);
    }
    using IOrmObjectAssociation::HasAssociatedObject;
    bool HasAssociatedObject(IOrmObject* object, bool load) const override
    {
        CAssociationInverseManyHolder& self = const_cast<CAssociationInverseManyHolder&>(*this);
        if (!m_handle.IsLoaded() && load)
            self.GetAssociatedObjects(false);
        const list_type* list = m_handle.GetList();
        return list && object && list->Contains(object);
    }
    // The link's generic test: whether the list holds rows (never loads).
    bool HasAssociatedObject(bool) const override { return HasAnyAssociatedObject(false); }
    bool HasAnyAssociatedObject(bool load) const override
    {
        CAssociationInverseManyHolder& self = const_cast<CAssociationInverseManyHolder&>(*this);
        if (!m_handle.IsLoaded() && load)
            self.GetAssociatedObjects(false);
        const list_type* list = m_handle.GetList();
        return list && !list->IsEmpty();
    }

    // Reads the list when it is not loaded (or reload is asked) and the owner is stored; the
    // rows of the store replace the list, except that rows moved to or from this owner in
    // memory and not flushed yet keep their place: elements without a key, and elements whose
    // link back was set to this owner, stay; stored rows whose link back was moved away or
    // cleared are left out.
    // The handle always holds a list, so that a copy of it shares the holder's list.
    list_handle_type& GetAssociatedObjects(bool reload)
    {
        list_handle_type& handle = m_handle.Get();
        handle.Get();
        if (m_handle.IsLoaded() && !reload)
            return handle;
        IOrmObject* owner = AssociationDetail::GetLoadingOwner(handle.GetParentObject());
        if (!owner)
            return handle;
        XOrmObjectBaseArray loaded;
        if (!this->template LoadRowsPointingTo<TElementEntity>(*owner, loaded))
            return handle;
        std::vector<TElement*> elements;
        if (COrmObjectBaseArray* rows = loaded.GetPtr())
        {
            for (IOrmObject* row : *rows)
                if (!IsLinkedElsewhere(row, owner))
                    elements.push_back(AssociationDetail::ConvertOrThrow<TElement>(row));
        }
        list_handle_type previous(handle);
        if (list_type* old = previous.GetPtr())
        {
            for (TElement* element : *old)
            {
                IOrmObject* row = static_cast<IOrmObject*>(element);
                if ((loaded.GetPtr() && loaded.GetPtr()->Contains(row)) || !IsKeptInMemory(row, owner))
                    continue;
                elements.push_back(element);
            }
        }
        handle.Detach();
        list_type* list = handle.Get();
        for (TElement* element : elements)
            list->Add(static_cast<IOrmObject*>(element));
        m_handle.SetLoaded(true);
        return handle;
    }

    // The elements in memory, without loading.
    std::vector<IOrmObject*> GetLoadedObjectList() const
    {
        std::vector<IOrmObject*> result;
        if (list_type* list = m_handle.GetList())
            for (TElement* element : *list)
                result.push_back(static_cast<IOrmObject*>(element));
        return result;
    }
    list_handle_type& GetAssociatedHandle() { return m_handle.Get(); }
    // Whether the list's handle was made (by a read, an attach or a handle asked for).
    bool HasHandle() const { return m_handle.Made() != nullptr; }

private:
    static bool IsLinkedElsewhere(IOrmObject* row, IOrmObject* owner)
    {
        IOrmObjectAssociation* link = AssociationDetail::FindLinkBack(row, TAlias::Get());
        return link && !link->IsNotLoaded() && link->GetAssociatedObject() != owner;
    }
    static bool IsKeptInMemory(IOrmObject* row, IOrmObject* owner)
    {
        if (row->GetPrimaryKeyInterface()->IsNull())
            return true;
        IOrmObjectAssociation* link = AssociationDetail::FindLinkBack(row, TAlias::Get());
        return link && !link->IsNotLoaded() && link->IsModified() && link->GetAssociatedObject() == owner;
    }

    AssociationDetail::CLazyListHandle<list_handle_type> m_handle;
};
} // namespace Orm
} // namespace Velkor
