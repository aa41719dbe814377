#pragma once

// CSingleContainer: the typed handle to one managed object. A handle that is a member of a
// managed object has that object as its parent (an edge of the graph); any other handle
// holds a root reference. Dereferencing an empty handle goes through the access policy:
// a new default object for concrete types, an exception for abstract ones.

#include "vkCore/vkCommon/cachedDynamicCast.h"
#include "vkCore/vkDataStructures/smartObject/interfaces/interfaceContainer.h"
#include "vkCore/vkExceptions/exception.h"

#include <type_traits>
#include <typeinfo>

namespace Velkor
{
namespace SmartObject3
{
namespace ObjectAccessTraits
{
// For handles of abstract types: an empty handle cannot make its object.
struct ThrowExceptionIfMissing
{
    template <class TContainer, class TObject>
    static TObject* CreateNew(TContainer&, const TObject*)
    {
        VK_THROW_EXCEPTION_MSG("Can't access NULL object [%s]", typeid(TObject).name());
    }
};

// For handles of concrete types: a new object (a copy of the source when given),
// attached with the handle as holder and the handle's parent.
struct CreateIfMissing
{
    template <class TContainer, class TObject>
    static TObject* CreateNew(TContainer& handle, const TObject* source)
    {
        TObject* object = nullptr;
        if constexpr (std::is_copy_constructible<TObject>::value)
            object = source ? new TObject(*source) : new TObject();
        else
            object = new TObject();
        try
        {
            TContainer::memory_manager_type::Instance().AttachObject(static_cast<ISmartObject*>(object), &handle,
                                                                     handle.GetParentObject());
        }
        catch (...)
        {
            delete object;
            throw;
        }
        return object;
    }
};

// The default: decided when an empty handle is first dereferenced, so that a
// handle of a class that is only declared can be a member.
struct ByHeldType
{
    template <class TContainer, class TObject>
    static TObject* CreateNew(TContainer& handle, const TObject* source)
    {
        if constexpr (std::is_abstract<TObject>::value)
            return ThrowExceptionIfMissing::CreateNew(handle, source);
        else
            return CreateIfMissing::CreateNew(handle, source);
    }
};
} // namespace ObjectAccessTraits

template <class TObject, class TMemoryManager, class TBaseObject = ISmartObject,
          class TAccessPolicy = ObjectAccessTraits::ByHeldType>
class CSingleContainer : public CBaseContainer
{
public:
    typedef TObject object_type;
    typedef TMemoryManager memory_manager_type;
    typedef TBaseObject TUniqueContainerBase;
    typedef TAccessPolicy access_policy_type;

    CSingleContainer() : m_object(nullptr) {}
    // Holds the object (as Attach does).
    explicit CSingleContainer(TUniqueContainerBase* object) : m_object(nullptr) { Attach(object); }
    CSingleContainer(const CSingleContainer& other) : CBaseContainer(), m_object(nullptr) { Take(other.m_object); }
    CSingleContainer& operator=(const CSingleContainer& other)
    {
        if (other.m_object != m_object)
        {
            Detach();
            Take(other.m_object);
        }
        return *this;
    }
    // A handle cannot raise while it is destroyed: a detach that is refused (the
    // object is another thread's) leaves that object to its own thread.
    ~CSingleContainer() override
    {
        try
        {
            Detach();
        }
        catch (...)
        {
        }
    }

    // Lets go of the held object, then holds the given one. Attaching the object
    // already held keeps it. A null object leaves the handle empty.
    TObject* Attach(TUniqueContainerBase* object)
    {
        if (object && m_object && AsBase(m_object) == object)
            return m_object;
        Detach();
        if (!object)
            return nullptr;
        TObject* converted = Convert(object);
        if (!converted)
            VK_THROW_EXCEPTION_MSG("Can't convert ISmartObject to object of type [%s] to type [%s]",
                                   typeid(*object).name(), typeid(TObject).name());
        Take(converted);
        return m_object;
    }

    // Gives the reference back; the handle is empty afterwards. A refused detach
    // (the object is another thread's) raises and leaves the object held.
    void Detach()
    {
        if (!m_object)
            return;
        TObject* object = m_object;
        m_object = nullptr;
        try
        {
            TMemoryManager::Instance().DetachObject(AsSmart(object), this, m_parent, true, false);
        }
        catch (...)
        {
            m_object = object;
            throw;
        }
    }

    void OnGarbageCollectorDetach(ISmartObject*) override { Detach(); }
    XString GetHolderTypeName() const override { return XString("CSingleContainer"); }

    // The held object, made by the access policy when the handle is empty.
    TObject* Get()
    {
        if (!m_object)
            m_object = TAccessPolicy::CreateNew(*this, static_cast<const TObject*>(nullptr));
        return m_object;
    }
    TObject* operator->() { return Get(); }
    TObject& operator*() { return *Get(); }

    // The held object without making one.
    TObject* GetPtr() const { return m_object; }
    bool IsEmpty() const { return m_object == nullptr; }
    explicit operator bool() const { return m_object != nullptr; }

    bool operator==(const CSingleContainer& other) const { return m_object == other.m_object; }
    bool operator!=(const CSingleContainer& other) const { return m_object != other.m_object; }

protected:
    static ISmartObject* AsSmart(TObject* object) { return static_cast<ISmartObject*>(object); }
    static TUniqueContainerBase* AsBase(TObject* object) { return static_cast<TUniqueContainerBase*>(object); }
    static TObject* Convert(TUniqueContainerBase* object)
    {
        if constexpr (std::is_same<TObject, TUniqueContainerBase>::value)
            return object;
        else
            return CachedDynamicCast<TObject>(object);
    }

    // Holds and attaches the object; the handle stays empty when the attach fails.
    void Take(TObject* object)
    {
        if (!object)
            return;
        TMemoryManager::Instance().AttachObject(AsSmart(object), this, m_parent);
        m_object = object;
    }

    TObject* m_object;
};
} // namespace SmartObject3
} // namespace Velkor
