/*
 * Builds the hash text of an index from its entries and manages the memory of entries and holders.
 * Entries start inside the holder and move to a heap block when they outgrow it. Holders fill the
 * reserved block first and then go to separate allocations, so registering another index never
 * moves an earlier one.
 */
#include "vkLibraries/vkOrm/ormObject/indexes/indexListHolder.h"
#include "vkLibraries/vkOrm/utility/keyHashCreator.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace Velkor
{
namespace Orm
{
XString CIndexHolder::CalculateHash(TenmSerializationMode mode) const
{
    const std::string text = CalculateHashText(mode);
    return XString(text.c_str(), text.size());
}

std::string CIndexHolder::CalculateHashText(TenmSerializationMode mode) const
{
    Utility::KeyHashCreator creator = Utility::MakeKeyHashCreator(mode, Utility::NullPolicyAppend);
    const uintptr_t* entries = Data();
    for (uint16_t i = 0; i < m_size; ++i)
    {
        if (!(entries[i] & kLink))
            creator.HashItem(reinterpret_cast<IOrmObjectProperty*>(entries[i]));
        else
        {
            // The link bit must be cleared before the cast, or the pointer would be off by one
            // byte.
            IOrmObjectAssociation* association = reinterpret_cast<IOrmObjectAssociation*>(entries[i] & ~kLink);
            // A link without an object is hashed as a null item, not skipped, so it still takes
            // its turn in registration order.
            if (!association->HasAssociatedObject(false))
                creator.HashNullItem();
            else
                creator.HashItem(association->GetPrimaryKey(1));
        }
    }
    return creator.GetText();
}

CIndexHolder::~CIndexHolder()
{
    if (m_capacity > kInPlace)
        delete[] m_entries.block;
}

void CIndexHolder::Reserve(size_t entries)
{
    if (entries <= m_capacity)
        return;
    if (entries > UINT16_MAX)
        throw std::length_error("CIndexHolder");
    uintptr_t* block = new uintptr_t[entries];
    std::copy(Data(), Data() + m_size, block);
    if (m_capacity > kInPlace)
        delete[] m_entries.block;
    // The pointer shares its storage with the in-place entries, so it is written only after they
    // have been copied out.
    m_entries.block = block;
    m_capacity = static_cast<uint16_t>(entries);
}

void CIndexHolder::Add(uintptr_t entry)
{
    if (m_size == UINT16_MAX)
        throw std::length_error("CIndexHolder");
    // Capacity doubles from 2 to 4 to 8; at 32768 the double no longer fits 16 bits, so it stops
    // at 65535.
    if (m_size == m_capacity)
        Reserve(std::min<size_t>(size_t(m_capacity) * 2, UINT16_MAX));
    Data()[m_size++] = entry;
}

CIndexListHolder::~CIndexListHolder()
{
    m_more.reset();
    // Only constructed holders are destroyed: with room for 3 and 5 registered, the loop ends 3
    // and m_more has already freed 2; with 1 registered, it ends 1 and the rest is raw memory.
    for (uint32_t i = std::min(m_size, m_capacity); i > 0; --i)
        m_block[i - 1].~CIndexHolder();
    ::operator delete(m_block);
}

void CIndexListHolder::Reserve(size_t indexes)
{
    // Once a block exists or an index is registered the call does nothing, as a new block would
    // mean moving holders.
    if (m_size || m_block || !indexes)
        return;
    if (indexes > UINT32_MAX)
        throw std::length_error("CIndexListHolder");
    m_block = static_cast<CIndexHolder*>(::operator new(indexes * sizeof(CIndexHolder)));
    m_capacity = static_cast<uint32_t>(indexes);
}

CIndexHolder& CIndexListHolder::RegisterIndexHolder(StaticObjectType indexType, bool unique, size_t entries)
{
    if (m_size == UINT32_MAX)
        throw std::length_error("CIndexListHolder");
    CIndexHolder* index;
    if (m_size < m_capacity)
        index = new (m_block + m_size) CIndexHolder(indexType, unique);
    else
    {
        if (!m_more)
            m_more.reset(new std::vector<std::unique_ptr<CIndexHolder>>());
        // Owned before the push, so a failed push frees the holder and leaves the count unchanged.
        std::unique_ptr<CIndexHolder> made(new CIndexHolder(indexType, unique));
        index = made.get();
        m_more->push_back(std::move(made));
    }
    // Counted before its entries are reserved: if that throws, the list's destructor still
    // destroys the holder.
    ++m_size;
    if (entries)
        index->Reserve(entries);
    return *index;
}

CIndexHolder& CIndexListHolder::GetIndex(StaticObjectType indexType) const
{
    for (size_t n = m_size; n > 0; --n)
        if (At(n - 1)->GetIndexTypeName() == indexType)
            return *At(n - 1);
    VK_THROW_EXCEPTION_MSG("IndexMap doesn't contain index with type [%s]", indexType ? indexType : "(null)");
}

CIndexHolder& CIndexListHolder::GetIndex(size_t n) const
{
    if (n >= m_size)
        VK_THROW_EXCEPTION_MSG("IndexList has only %d items. Required item was %d", size_t(m_size), n);
    return *At(n);
}
} // namespace Orm
} // namespace Velkor
