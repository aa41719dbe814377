#pragma once

// Introspectable objects: an object registers its named properties and child slots on first
// demand, so generic code (visitors, the debugger) can walk it without knowing its class.

#include "vkCore/vkCommon/convertable.h"
#include "vkCore/vkCommon/duplicateAllocator.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <iterator>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Velkor
{
namespace Containers
{

class CBase : public virtual IConvertable
{
public:
    virtual ~CBase() {}
};

class CProperty : public CBase
{
public:
    virtual ~CProperty() {}
    virtual bool IsDefaultValue() const = 0;
    virtual XString GetValueAsString() const = 0;
    virtual void SetValueFromString(const XString& text) = 0;
};

namespace Hc3Detail
{
inline XString ToText(bool value)
{
    return XString(XString::FromBool(value));
}
inline XString ToText(long value)
{
    return XString(XString::FromLong(value));
}
inline XString ToText(const XString& value)
{
    return value;
}
inline void FromText(const XString& text, bool& value)
{
    value = text.AsBool(false);
}
inline void FromText(const XString& text, long& value)
{
    value = text.AsLong();
}
inline void FromText(const XString& text, XString& value)
{
    value = text;
}
inline bool IsDefault(long value, long defaultValue)
{
    return value == defaultValue || value == Velkor::kNullInteger;
}
template <class T>
bool IsDefault(const T& value, const T& defaultValue)
{
    return value == defaultValue;
}
} // namespace Hc3Detail

template <class T>
class CPropertyType : public CProperty
{
public:
    explicit CPropertyType(const T& defaultValue = T()) : m_value(defaultValue), m_default(defaultValue) {}

    bool IsDefaultValue() const override { return Hc3Detail::IsDefault(m_value, m_default); }
    XString GetValueAsString() const override { return Hc3Detail::ToText(m_value); }
    void SetValueFromString(const XString& text) override { Hc3Detail::FromText(text, m_value); }

    const T& Get() const { return m_value; }
    void Set(const T& value) { m_value = value; }

private:
    T m_value;
    T m_default;
};

class CObject;
class CChild;
class CObjectIntrospection;

// Walks the items of one child slot.
template <class TItem>
class containers_iterator_data
{
public:
    virtual ~containers_iterator_data() {}
    virtual void Next() = 0;
    virtual void Previous() = 0;
    virtual TItem* Current() const = 0;
    virtual boost::shared_ptr<containers_iterator_data> Clone() const = 0;
    virtual const char* Key() const = 0;
    virtual bool Equal(const containers_iterator_data& other) const = 0;
};

typedef boost::shared_ptr<containers_iterator_data<CBase>> XChildIterator;

class CObjectExtension
{
public:
    virtual ~CObjectExtension() {}
    virtual void ExtendIntrospection(CObjectIntrospection&) {}
};

class CEvent
{
public:
    virtual ~CEvent() {}
    virtual void Notify(void* data) = 0;
};

class CChild : public IConvertable
{
public:
    explicit CChild(CObject* owner) : m_text(""), m_owner(owner) {}
    virtual ~CChild() {}

    virtual size_t GetItemsCount() const = 0;
    virtual void AddItem(CBase* item, XString key) = 0;
    virtual CBase* CreateItem(XString key) = 0;
    virtual int GetChildKind() const { return 5; }
    virtual XString GetItemTypeName() const = 0;
    virtual XChildIterator Begin() const = 0;
    virtual XChildIterator End() const = 0;

    void AttachObject(CObject& object);
    void AttachObject(CProperty&) {}
    CObject* GetOwner() const { return m_owner; }

protected:
    XString m_text;
    CObject* m_owner;
};

class CObjectIntrospection
{
public:
    struct stChildEntry
    {
        CChild* m_child;
        XString m_name;
        XString m_typeName;
        int m_kind;
    };
    struct stPropertyEntry
    {
        CProperty* m_property;
        XString m_name;
        XString m_typeName;
        int m_kind;
    };
    typedef std::map<uint64_t, boost::shared_ptr<CEvent>> TEventsMap;

    void SetupObject(XString name) { m_objectName = name; }
    void RegisterProperty(CProperty& property, XString name)
    {
        m_properties.push_back({&property, name, SharedText(typeid(property).name()), 0});
    }
    void RegisterChild(CChild& child, XString name)
    {
        m_children.push_back({&child, name, SharedText(typeid(child).name()), child.GetChildKind()});
    }
    // A name written in the code: every object of a thread shares one copy of its text.
    template <size_t N>
    void RegisterProperty(CProperty& property, const char (&name)[N])
    {
        RegisterProperty(property, SharedText(name));
    }
    template <size_t N>
    void RegisterChild(CChild& child, const char (&name)[N])
    {
        RegisterChild(child, SharedText(name));
    }
    void RegisterExtension(CObjectExtension& extension) { extension.ExtendIntrospection(*this); }
    void RegisterEvent(uint64_t number, boost::shared_ptr<CEvent> event) { m_events[number] = event; }

    bool IsInitialized() const { return !m_children.empty() || !m_properties.empty() || !m_events.empty(); }
    size_t GetPropertiesCount() const { return m_properties.size(); }
    size_t GetChildCount() const { return m_children.size(); }
    const std::vector<stPropertyEntry>& GetPropertiesList() const { return m_properties; }
    const std::vector<stChildEntry>& GetChildList() const { return m_children; }
    const TEventsMap& GetEventsMap() const { return m_events; }
    const XString& GetObjectName() const { return m_objectName; }

    void Clear()
    {
        m_children.clear();
        m_properties.clear();
        m_events.clear();
        m_objectName = "";
    }

    // One string per thread for each text pointer, shared by every caller (names written in the code
    // and type names, which live as long as the program); a pointer whose text has changed since gets
    // a string of its new text.
    static XString SharedText(const char* text);

private:
    std::vector<stChildEntry> m_children;
    std::vector<stPropertyEntry> m_properties;
    TEventsMap m_events;
    XString m_objectName;
};

class CObject : public CBase
{
public:
    static const uint64_t kEventSetParent = static_cast<uint64_t>(-2);
    static const uint64_t kEventSetOwnerSlot = static_cast<uint64_t>(-3);

    CObject() : m_parent(nullptr), m_ownerSlot(nullptr), m_initialized(false) {}
    CObject(const CObject&) : CBase(), m_parent(nullptr), m_ownerSlot(nullptr), m_initialized(false) {}
    CObject& operator=(const CObject&)
    {
        m_introspection.reset();
        m_initialized = false;
        m_parent = nullptr;
        m_ownerSlot = nullptr;
        return *this;
    }
    virtual ~CObject() {}

    virtual void InitObject(CObjectIntrospection&) { m_initialized = true; }
    virtual void SetParentObject(CObject* parent) { m_parent = parent; }

    CObjectIntrospection& GetIntrospection();
    // True once the introspection is built (GetIntrospection builds it on first demand).
    bool HasIntrospection() const { return m_initialized; }
    // Lets go of the introspection; the next GetIntrospection builds it again. For a walk over a
    // large tree that needs each object's introspection only while it visits the object.
    void ReleaseIntrospection();
    XString GetPropertyValueAsString(XString name, bool exact);
    void NotifyEvent(uint64_t number, void* data);
    void DebugShowData();
    XString DebugGetData();

    CObject* GetParentObject() const { return m_parent; }
    CChild* GetOwnerSlot() const { return m_ownerSlot; }

private:
    CObject* m_parent;
    CChild* m_ownerSlot;
    bool m_initialized;
    // Made on first demand: most objects of a large tree never need one.
    std::unique_ptr<CObjectIntrospection> m_introspection;
};

// Copy rules of a list slot: SharedAllocator (the default) lets a copied list share the items;
// DuplicateAllocator makes a copied list hold the Duplicate() of every item.
struct SharedAllocator
{
};

namespace Hc3Detail
{
template <class TItem>
TItem* DuplicateItem(const TItem& item)
{
    auto* copy = item.Duplicate();
    TItem* typed = dynamic_cast<TItem*>(copy);
    if (!typed)
    {
        delete copy;
        VK_THROW_EXCEPTION_MSG("Error creating object [%ts] using obj.Duplicate()", XString(typeid(TItem).name()));
    }
    return typed;
}
} // namespace Hc3Detail

// A list slot that owns its items (kind 1). Positions (iterators) stay valid while other items
// are inserted or removed.
template <class TItem, class TAllocator = SharedAllocator>
class CChildList : public CChild
{
    typedef std::list<boost::shared_ptr<TItem>> TItems;

    class CIterator : public containers_iterator_data<CBase>
    {
    public:
        CIterator(const TItems* items, typename TItems::const_iterator position) : m_items(items), m_position(position)
        {
        }
        void Next() override { ++m_position; }
        void Previous() override { --m_position; }
        CBase* Current() const override
        {
            return m_position != m_items->end() ? static_cast<CBase*>(m_position->get()) : nullptr;
        }
        XChildIterator Clone() const override { return XChildIterator(new CIterator(m_items, m_position)); }
        const char* Key() const override { return ""; }
        bool Equal(const containers_iterator_data<CBase>& other) const override
        {
            const CIterator* same = dynamic_cast<const CIterator*>(&other);
            return same && same->m_items == m_items && same->m_position == m_position;
        }

    private:
        const TItems* m_items;
        typename TItems::const_iterator m_position;
    };

public:
    typedef typename TItems::iterator iterator;
    typedef typename TItems::const_iterator const_iterator;

    explicit CChildList(CObject* owner) : CChild(owner) {}
    CChildList(const CChildList& other) : CChild(other) { CopyItemsFrom(other); }
    CChildList& operator=(const CChildList& other)
    {
        if (this != &other)
        {
            m_items.clear();
            CopyItemsFrom(other);
        }
        return *this;
    }

    size_t GetItemsCount() const override { return m_items.size(); }
    void AddItem(CBase* item, XString) override { Insert(m_items.end(), Cast(item)); }
    CBase* CreateItem(XString key) override
    {
        TItem* item = new TItem();
        AddItem(item, key);
        return item;
    }
    int GetChildKind() const override { return 1; }
    XString GetItemTypeName() const override { return XString(typeid(TItem).name()); }
    XChildIterator Begin() const override { return XChildIterator(new CIterator(&m_items, m_items.begin())); }
    XChildIterator End() const override { return XChildIterator(new CIterator(&m_items, m_items.end())); }

    // Typed positions: the item at a position is *position->get().
    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    bool empty() const { return m_items.empty(); }
    TItem* back_ptr() const { return m_items.empty() ? nullptr : m_items.back().get(); }

    // Takes ownership of the item and stores it before the position; returns its position.
    iterator Insert(const_iterator position, TItem* item)
    {
        iterator stored = m_items.insert(position, boost::shared_ptr<TItem>(item));
        AttachObject(*item);
        return stored;
    }
    // Stores the item's Duplicate() before the position.
    iterator InsertDuplicate(const_iterator position, const TItem& item)
    {
        return Insert(position, Hc3Detail::DuplicateItem(item));
    }
    // Destroys the item at the position (when the list held its last share); returns the next position.
    iterator Erase(const_iterator position) { return m_items.erase(position); }
    void Clear() { m_items.clear(); }
    // Moves the item at `item` of `from` (this list or another) before `position`, without copying
    // and without attachment events; every position stays valid.
    void Splice(const_iterator position, CChildList& from, const_iterator item)
    {
        m_items.splice(position, from.m_items, item);
    }

    TItem& operator[](size_t index) { return **std::next(m_items.begin(), index); }

private:
    static TItem* Cast(CBase* item)
    {
        TItem* typed = dynamic_cast<TItem*>(item);
        if (!typed)
            VK_THROW_EXCEPTION_MSG("Can't cast object [%s] to [%s]", typeid(*item).name(), typeid(TItem).name());
        return typed;
    }
    void CopyItemsFrom(const CChildList& other)
    {
        if constexpr (std::is_same<TAllocator, DuplicateAllocator>::value)
        {
            for (const auto& item : other.m_items)
                m_items.push_back(boost::shared_ptr<TItem>(Hc3Detail::DuplicateItem(*item)));
        }
        else
            m_items = other.m_items;
    }

    TItems m_items;
};

// A slot that refers to at most one item without owning it (kind 4); it cannot make items.
template <class TItem>
class CChildSingleWeak : public CChild
{
    class CIterator : public containers_iterator_data<CBase>
    {
    public:
        CIterator(TItem* const* item, bool atEnd) : m_item(item), m_atEnd(atEnd || !*item) {}
        void Next() override { m_atEnd = true; }
        void Previous() override { m_atEnd = !*m_item; }
        CBase* Current() const override { return m_atEnd ? nullptr : static_cast<CBase*>(*m_item); }
        XChildIterator Clone() const override { return XChildIterator(new CIterator(m_item, m_atEnd)); }
        const char* Key() const override { return ""; }
        bool Equal(const containers_iterator_data<CBase>& other) const override
        {
            const CIterator* same = dynamic_cast<const CIterator*>(&other);
            return same && same->m_item == m_item && same->m_atEnd == m_atEnd;
        }

    private:
        TItem* const* m_item;
        bool m_atEnd;
    };

public:
    explicit CChildSingleWeak(CObject* owner) : CChild(owner), m_item(nullptr) {}

    void Set(TItem* item) { m_item = item; }
    TItem* Get() const { return m_item; }

    size_t GetItemsCount() const override { return m_item ? 1 : 0; }
    void AddItem(CBase*, XString) override { Refuse(); }
    CBase* CreateItem(XString) override
    {
        m_item = nullptr;
        Refuse();
    }
    int GetChildKind() const override { return 4; }
    XString GetItemTypeName() const override { return XString(typeid(TItem).name()); }
    XChildIterator Begin() const override { return XChildIterator(new CIterator(&m_item, false)); }
    XChildIterator End() const override { return XChildIterator(new CIterator(&m_item, true)); }

private:
    [[noreturn]] static void Refuse()
    {
        VK_THROW_EXCEPTION_MSG("Requested allocator [WeakAllocator] doesn't support creating new objects.");
    }
    TItem* m_item;
};

struct stHc3HierarchyVisitor
{
    virtual ~stHc3HierarchyVisitor() {}
    virtual bool onObjectBegin(const XString& name, CObject& object) { return true; }
    virtual bool onObjectEnd(CObject& object) { return true; }
    virtual bool onProperty(const XString& name, CProperty& property) { return true; }
    virtual bool onChildProperty(const XString& key, CProperty& property) { return true; }
    virtual bool onChildBegin(const XString& name, CChild& child) { return true; }
    virtual bool onChildEnd(CChild& child) { return true; }

    bool TraverseTree(CObject& root, XString name);
    bool TraverseProperties(CObject& object);
    bool TraverseChildObjects(CObject& object);
};

class CObjectDebugger
{
public:
    static XString DumpObjectToString(CObject& object);
    static void DumpObject(CObject& object);
};

} // namespace Containers
} // namespace Velkor
