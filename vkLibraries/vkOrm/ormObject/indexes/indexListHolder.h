#pragma once

// The index holders of an object: each a list of property or association entries.

#include "vkLibraries/vkOrm/interfaces/iOrmObjectProperty.h"

#include <boost/variant.hpp>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Velkor
{
namespace Orm
{
// An index names one to a few columns or links: up to two entries are kept in the holder itself,
// more in a block of their own. An entry is one word, the holder's address (a link's with its
// lowest bit set), and is read as a variant of the two.
class CIndexHolder
{
public:
    typedef boost::variant<IOrmObjectProperty*, IOrmObjectAssociation*> entry_type;

    class const_iterator
    {
    public:
        typedef std::forward_iterator_tag iterator_category;
        typedef entry_type value_type;
        typedef std::ptrdiff_t difference_type;
        typedef const entry_type* pointer;
        typedef entry_type reference;

        explicit const_iterator(const uintptr_t* at) : m_at(at) {}
        entry_type operator*() const { return Entry(*m_at); }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }
        bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }

    private:
        const uintptr_t* m_at;
    };

    CIndexHolder(StaticObjectType indexType, bool unique) : m_indexType(indexType), m_unique(unique) {}
    CIndexHolder(const CIndexHolder&) = delete;
    CIndexHolder& operator=(const CIndexHolder&) = delete;
    ~CIndexHolder();

    void Reserve(size_t entries);
    void RegisterPropertyHolder(IOrmObjectProperty& property) { Add(reinterpret_cast<uintptr_t>(&property)); }
    void RegisterAssociationHolder(IOrmObjectAssociation& association)
    {
        Add(reinterpret_cast<uintptr_t>(&association) | kLink);
        m_holdsAssociation = true;
    }
    const_iterator begin() const { return const_iterator(Data()); }
    const_iterator end() const { return const_iterator(Data() + m_size); }
    size_t GetSize() const { return m_size; }
    StaticObjectType GetIndexTypeName() const { return m_indexType; }
    bool IsUnique() const { return m_unique; }
    // True when an entry is a link: the key then reads its target's key too.
    bool HoldsAssociation() const { return m_holdsAssociation; }

    XString CalculateHash(TenmSerializationMode mode) const;
    // The same text as a plain string.
    std::string CalculateHashText(TenmSerializationMode mode) const;

private:
    static constexpr uint16_t kInPlace = 2;
    static constexpr uintptr_t kLink = 1;
    static_assert(alignof(IOrmObjectProperty) > 1 && alignof(IOrmObjectAssociation) > 1,
                  "the lowest bit of a holder's address is free");

    static entry_type Entry(uintptr_t word)
    {
        if (word & kLink)
            return entry_type(reinterpret_cast<IOrmObjectAssociation*>(word & ~kLink));
        return entry_type(reinterpret_cast<IOrmObjectProperty*>(word));
    }
    void Add(uintptr_t entry);
    uintptr_t* Data() { return m_capacity > kInPlace ? m_entries.block : m_entries.inPlace; }
    const uintptr_t* Data() const { return const_cast<CIndexHolder*>(this)->Data(); }

    union
    {
        uintptr_t inPlace[kInPlace];
        uintptr_t* block;
    } m_entries;
    StaticObjectType m_indexType;
    uint16_t m_size = 0;
    uint16_t m_capacity = kInPlace;
    bool m_unique;
    bool m_holdsAssociation = false;
};
static_assert(sizeof(CIndexHolder) <= 32, "an index holder of two entries takes four words");

// The holders sit side by side in one block, made for the count the object reserves before it
// registers its first index (the generated holders reserve their table's count); any further ones
// are made one by one. A holder never moves, so a reference to it stays valid while the list lives.
class CIndexListHolder
{
public:
    class const_iterator
    {
    public:
        typedef std::forward_iterator_tag iterator_category;
        typedef CIndexHolder* value_type;
        typedef std::ptrdiff_t difference_type;
        typedef CIndexHolder* const* pointer;
        typedef CIndexHolder* reference;

        const_iterator(const CIndexListHolder* list, size_t n) : m_list(list), m_n(n) {}
        CIndexHolder* operator*() const { return m_list->At(m_n); }
        const_iterator& operator++()
        {
            ++m_n;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_n == other.m_n; }
        bool operator!=(const const_iterator& other) const { return m_n != other.m_n; }

    private:
        const CIndexListHolder* m_list;
        size_t m_n;
    };

    CIndexListHolder() = default;
    CIndexListHolder(const CIndexListHolder&) = delete;
    CIndexListHolder& operator=(const CIndexListHolder&) = delete;
    ~CIndexListHolder();

    // entries: room for the index's entries (none reserved when 0).
    CIndexHolder& RegisterIndexHolder(StaticObjectType indexType, bool unique, size_t entries = 0);
    // Room for the indexes; only before the first is registered.
    void Reserve(size_t indexes);
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }
    size_t GetSize() const { return m_size; }
    CIndexHolder& GetIndex(StaticObjectType indexType) const;
    CIndexHolder& GetIndex(size_t n) const;

private:
    CIndexHolder* At(size_t n) const { return n < m_capacity ? &m_block[n] : (*m_more)[n - m_capacity].get(); }

    // An object has a few indexes: a look-up by type scans them, the last of a type first.
    CIndexHolder* m_block = nullptr;
    uint32_t m_size = 0;
    uint32_t m_capacity = 0;
    std::unique_ptr<std::vector<std::unique_ptr<CIndexHolder>>> m_more;
};
} // namespace Orm
} // namespace Velkor
