/*
 * Maps interface types to services and lets clients fetch them directly or through injected
 * members. Store wraps a service in an item under a key from MakeKey; Get builds the same key,
 * searches the container and its parents, and casts the item back to the typed interface.
 * CInjected adds a cached pointer on top of Get, resolved at construction or on first use. The
 * containers hold plain pointers to services and parents, so both must outlive their use.
 */
#pragma once

// The dependency-injection container: services stored under the run-time type name of their
// interface (plus "#name" for named services), looked up through the parent chain.

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <typeinfo>

namespace Velkor
{
namespace DI
{

// The common base lets one map own items for unrelated service types. Its virtual destructor makes
// deletion through this type valid and the later dynamic_cast possible.
class IContainerItem
{
public:
    virtual ~IContainerItem() {}
};

template <class T>
class IContainerItemType : public IContainerItem
{
public:
    virtual ~IContainerItemType() {}
    virtual T& GetObject() = 0;
};

// Points to a service it does not own.
template <class T>
class CContainerItemStatic : public IContainerItemType<T>
{
public:
    explicit CContainerItemStatic(T* object) : m_object(object) {}
    T& GetObject() override { return *m_object; }

private:
    T* m_object;
};

class CContainer
{
public:
    // Affects only required injections: immediate looks the service up in the constructor,
    // deferred waits for the first use.
    enum TenmContainerConfiguration
    {
        ConfigurationImmediate = 0,
        ConfigurationDeferred = 1,
    };

    explicit CContainer(TenmContainerConfiguration configuration);
    CContainer(const CContainer& parent, TenmContainerConfiguration configuration);
    // Accepts null for a container without a parent.
    CContainer(const CContainer* parent, TenmContainerConfiguration configuration);
    ~CContainer();

    CContainer(const CContainer&) = delete;
    CContainer& operator=(const CContainer& other);

    void StoreContainerObject(const XString& key, IContainerItem* item);
    IContainerItem* GetContainerObject(const XString& key, bool throwIfMissing) const;
    bool ValidateContainerObject(const XString& key) const { return true; }

    TenmContainerConfiguration GetConfiguration() const { return m_configuration; }
    const CContainer* GetParent() const { return m_parent; }

    template <class T>
    static XString MakeKey(const char* name)
    {
        XString key(typeid(T).name());
        // A null name gives the plain type key; any other name, even an empty one, adds the
        // separator. Named and unnamed services thus never share a key.
        if (name)
        {
            key += "#";
            key += name;
        }
        return key;
    }

    template <class T>
    T& Get(const char* name = nullptr) const
    {
        const XString key = MakeKey<T>(name);
        IContainerItem* item = GetContainerObject(key, true);
        // A stored null item passes the lookup without raising, so it is caught here with its own
        // message.
        if (!item)
            VK_THROW_EXCEPTION_MSG("DependencyInjection container integrity error. ContainerItem [%s] is null",
                                   key.GetString());
        return GetObjectFromContainerItem<T>(key.GetString(), item);
    }

    template <class T>
    static T& GetObjectFromContainerItem(const char* key, IContainerItem* item)
    {
        // The cast needs the exact item type for T. An item stored for a derived class under the
        // key of its interface fails here, even though the service itself would convert.
        IContainerItemType<T>* typed = dynamic_cast<IContainerItemType<T>*>(item);
        if (!typed)
            VK_THROW_EXCEPTION_MSG(
                "DependencyInjection container integrity error. ContainerItem [%s] can't be casted to [%s]", key,
                typeid(IContainerItemType<T>).name());
        return typed->GetObject();
    }

    template <class T>
    bool Exists(const char* name = nullptr) const
    {
        return GetContainerObject(MakeKey<T>(name), false) != nullptr;
    }

    // The key comes from T, not from the object's run-time type. Without an explicit argument T is
    // deduced as the variable's type, so a CService stored that way is not found by Get<IService>.
    template <class T>
    T& Store(T& service)
    {
        StoreContainerObject(MakeKey<T>(nullptr), new CContainerItemStatic<T>(&service));
        return service;
    }

    // A service under a named key; the key is that of Get<T>(name).
    template <class T>
    T& StoreNamed(T& service, const char* name)
    {
        StoreContainerObject(MakeKey<T>(name), new CContainerItemStatic<T>(&service));
        return service;
    }

    XString GetString(const char* name) const { return Get<XString>(name); }
    XString GetString(const char* name, const char* defaultText) const;

    static CContainer& GetNullContainer();

private:
    std::map<XString, IContainerItem*> m_items;
    const CContainer* m_parent;
    TenmContainerConfiguration m_configuration;
};

CContainer& NullContainer();

struct InjectedRequired
{
};
struct InjectedLazy
{
};

// Keeps the container's address and the name pointer, not copies, so both must stay valid until
// the service is resolved.
template <class T, class TPolicy>
class CInjected
{
public:
    CInjected(const CContainer& container, const char* name = nullptr)
        : m_container(&container), m_name(name), m_object(nullptr)
    {
        // A virtual call from this constructor runs the Resolve of this class, not an override.
        // Derived classes that change Resolve therefore need the lazy policy.
        if (std::is_same<TPolicy, InjectedRequired>::value &&
            container.GetConfiguration() != CContainer::ConfigurationDeferred)
            Resolve();
    }
    virtual ~CInjected() {}

    virtual void Resolve()
    {
        // A lookup that raises leaves the pointer null, so a later call tries again. After success
        // the pointer stays, and storing another service under the key has no effect here.
        if (!m_object)
            m_object = &m_container->template Get<T>(m_name);
    }

    T& Get()
    {
        if (!m_object)
            Resolve();
        if (!m_object)
            VK_THROW_EXCEPTION_MSG("Can't access NULL object %s", typeid(T).name());
        return *m_object;
    }

protected:
    const CContainer* m_container;
    const char* m_name;
    T* m_object;
};

// Uses the container's service when there is one, else a default made here.
template <class TInterface, class TDefault>
class CInjectedNammedWithCreatedDefault : public CInjected<TInterface, InjectedLazy>
{
    typedef CInjected<TInterface, InjectedLazy> TBase;

public:
    // The default is built at once, even if the container later supplies the service. The lazy
    // base does not resolve yet, which matters because m_default does not exist while the base is
    // constructed.
    template <class... TArgs>
    CInjectedNammedWithCreatedDefault(const CContainer& container, const char* name, TArgs&&... args)
        : TBase(container, name), m_default(new TDefault(std::forward<TArgs>(args)...))
    {
    }

    void Resolve() override
    {
        const bool resolved = this->m_object != nullptr;
        if (resolved || this->m_container->template Exists<TInterface>(this->m_name))
        {
            m_default.reset();
            if (resolved)
                return;
            // Exists has already succeeded, so a missing service leads to the default below
            // instead of an exception.
            this->m_object = &this->m_container->template Get<TInterface>(this->m_name);
            return;
        }
        this->m_object = m_default.get();
    }

    bool HasDefault() const { return m_default.get() != nullptr; }

private:
    // Shared ownership lets copies of the injection point to the same default without losing it
    // when one copy goes away.
    boost::shared_ptr<TDefault> m_default;
};

template <class TInterface, class TDefault>
class CInjectedWithCreatedDefault : public CInjectedNammedWithCreatedDefault<TInterface, TDefault>
{
public:
    // Arguments after the container all go to the constructor of TDefault; none of them is taken
    // as a name.
    template <class... TArgs>
    explicit CInjectedWithCreatedDefault(const CContainer& container, TArgs&&... args)
        : CInjectedNammedWithCreatedDefault<TInterface, TDefault>(container, nullptr, std::forward<TArgs>(args)...)
    {
    }
};

namespace Test
{
class IStringConvert
{
public:
    virtual ~IStringConvert() {}
    virtual XString ConvertString(XString text) = 0;
};

class CCamelCaseConvert : public IStringConvert
{
public:
    XString ConvertString(XString text) override;
};

class CUnderlineConvert : public IStringConvert
{
public:
    XString ConvertString(XString text) override;
};
} // namespace Test

} // namespace DI
} // namespace Velkor
