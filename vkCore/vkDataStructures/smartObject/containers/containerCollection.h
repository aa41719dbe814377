#pragma once

// CCollectionContainer: the list handle. Copies share one list object; dereferencing an
// empty handle makes a new empty list, whose parent is set to the handle.

#include "vkCore/vkDataStructures/smartObject/containers/containerInnerStl.h"

namespace Velkor
{
namespace SmartObject3
{
template <class TObject, template <class, class, template <class, class> class, class> class TInnerContainer,
          template <class, class> class TStlContainer, class TMemoryManager, class TBaseObject>
class CCollectionContainer
    : public CSingleContainer<TInnerContainer<TObject, TBaseObject, TStlContainer, TMemoryManager>, TMemoryManager,
                              ISmartObject>
{
public:
    typedef TInnerContainer<TObject, TBaseObject, TStlContainer, TMemoryManager> list_type;
    typedef CSingleContainer<list_type, TMemoryManager, ISmartObject> base_type;

    CCollectionContainer() {}
    CCollectionContainer(const CCollectionContainer& other) : base_type(other) {}
    CCollectionContainer& operator=(const CCollectionContainer& other)
    {
        base_type::operator=(other);
        return *this;
    }

    XString GetHolderTypeName() const override { return XString("CCollectionContainer"); }

    list_type* Get()
    {
        const bool created = this->IsEmpty();
        list_type* list = base_type::Get();
        if (created)
            list->SetParentObject(this);
        return list;
    }
    list_type* operator->() { return Get(); }
    list_type& operator*() { return *Get(); }
};
} // namespace SmartObject3
} // namespace Velkor
