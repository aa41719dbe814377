#pragma once

// The index holders of an object: each a list of property or association entries.

#include "vkLibraries/vkOrm/interfaces/iOrmObjectProperty.h"

#include <boost/variant.hpp>

#include <memory>
#include <vector>

namespace Velkor
{
namespace Orm
{
class CIndexHolder
{
public:
    typedef boost::variant<IOrmObjectProperty*, IOrmObjectAssociation*> entry_type;
    typedef std::vector<entry_type>::const_iterator const_iterator;

    CIndexHolder(StaticObjectType indexType, bool unique) : m_indexType(indexType), m_unique(unique) {}

    void Reserve(size_t entries) { m_entries.reserve(entries); }
    void RegisterPropertyHolder(IOrmObjectProperty& property) { m_entries.push_back(entry_type(&property)); }
    void RegisterAssociationHolder(IOrmObjectAssociation& association)
    {
        m_entries.push_back(entry_type(&association));
    }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    StaticObjectType GetIndexTypeName() const { return m_indexType; }
    bool IsUnique() const { return m_unique; }

    XString CalculateHash(TenmSerializationMode mode) const;

private:
    std::vector<entry_type> m_entries;
    StaticObjectType m_indexType;
    bool m_unique;
};

class CIndexListHolder
{
public:
    typedef std::vector<std::unique_ptr<CIndexHolder>>::const_iterator const_iterator;

    CIndexListHolder() {}
    CIndexListHolder(const CIndexListHolder&) = delete;
    CIndexListHolder& operator=(const CIndexListHolder&) = delete;

    // entries: room for the index's entries (none reserved when 0).
    CIndexHolder& RegisterIndexHolder(StaticObjectType indexType, bool unique, size_t entries = 0);
    void Reserve(size_t indexes) { m_indexes.reserve(indexes); }
    const_iterator begin() const { return m_indexes.begin(); }
    const_iterator end() const { return m_indexes.end(); }
    size_t GetSize() const { return m_indexes.size(); }
    CIndexHolder& GetIndex(StaticObjectType indexType) const;
    CIndexHolder& GetIndex(size_t n) const;

private:
    // An object has a few indexes: a look-up by type scans them, the last of a type first.
    std::vector<std::unique_ptr<CIndexHolder>> m_indexes;
};
} // namespace Orm
} // namespace Velkor
