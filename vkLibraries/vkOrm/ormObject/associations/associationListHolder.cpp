#include "vkLibraries/vkOrm/ormObject/associations/associationListHolder.h"

#include <algorithm>
#include <cstdint>

namespace Velkor
{
namespace Orm
{
void CAssociationListHolder::SetAssociationsOwner(SmartObject3::ISmartObject* owner)
{
    for (IOrmObjectAssociation* association : m_holders)
        association->SetOwner(owner);
}

void CAssociationListHolder::SetupAssociationsToZeroState()
{
    for (IOrmObjectAssociation* association : m_holders)
        association->SetupAssociationToZeroState();
}

IOrmObjectAssociation& CAssociationListHolder::GetAssociationHolder(size_t n) const
{
    if (n >= m_holders.size())
        VK_THROW_EXCEPTION_MSG("AssociationList has only %d items. Required item was %d", m_holders.size(), n);
    return *m_holders[n];
}

namespace
{
// The places found for (shared table, type): the lists of one table hold the same holders at the
// same places, so the place of a type's holder found in one list is its place in all of them.
// Direct-mapped and per thread; an entry is taken only when both its keys match.
class CSharedPlaces
{
public:
    bool Find(const int32_t* table, StaticObjectType type, size_t& n) const
    {
        const stEntry& entry = m_entries[Slot(table, type)];
        if (entry.table != table || entry.type != type)
            return false;
        n = entry.n;
        return true;
    }
    void Keep(const int32_t* table, StaticObjectType type, size_t n)
    {
        m_entries[Slot(table, type)] = stEntry{table, type, n};
    }

private:
    static constexpr size_t kSlots = 256;
    struct stEntry
    {
        const int32_t* table;
        StaticObjectType type;
        size_t n;
    };
    static size_t Slot(const int32_t* table, StaticObjectType type)
    {
        const uint64_t mixed = (reinterpret_cast<uintptr_t>(table) ^ (reinterpret_cast<uintptr_t>(type) * 31u)) *
                               UINT64_C(0x9E3779B97F4A7C15);
        return static_cast<size_t>(mixed >> 56) & (kSlots - 1);
    }
    stEntry m_entries[kSlots];
};
thread_local CSharedPlaces t_sharedPlaces;
} // namespace

IOrmObjectAssociation& CAssociationListHolder::GetAssociationHolder(StaticObjectType type) const
{
    // Only a list holding every place of its table has a table's holder at the kept place; one still
    // registering its holders holds fewer.
    const int32_t* table = m_holders.SharedTable();
    if (table && m_holders.size() != static_cast<size_t>(table[0]))
        table = nullptr;
    size_t n = 0;
    if (table && t_sharedPlaces.Find(table, type, n))
        return *m_holders[n];
    // Searched from the end: a later holder of a type replaces an earlier one. The few holders of an
    // object are scanned instead of indexed for each of the thousands of objects a model holds.
    for (n = m_holders.size(); n-- > 0;)
        if (m_holders[n]->GetStaticObjectType() == type)
        {
            if (table)
                t_sharedPlaces.Keep(table, type, n);
            return *m_holders[n];
        }
    VK_THROW_EXCEPTION_MSG("AssociationMap doesn't contain association with type [%s]", type ? type : "(null)");
}

void CAssociationListHolder::AttachAssociatedObject(StaticObjectType type, IOrmObject* object)
{
    GetAssociationHolder(type).AttachAssociatedObject(object);
}

void CAssociationListHolder::LoadAssociationsFromVector(string_iterator_type& it)
{
    for (IOrmObjectAssociation* association : m_holders)
        association->LoadAssociationKeyFromVector(it);
}

void CAssociationListHolder::LoadAssociationsFromVector(const string_iterable_type& in)
{
    std::unique_ptr<string_iterator_type> it(in.CreateIterator());
    LoadAssociationsFromVector(*it);
}

void CAssociationListHolder::SaveAssociationsToVector(string_insertable_type& out, TenmSerializationMode mode) const
{
    for (const IOrmObjectAssociation* association : m_holders)
        association->SaveAssociationKeyToVector(out, mode);
}

int CAssociationListHolder::IsAssociationListEligibleToStore(TenmSerializationMode mode) const
{
    int state = SerializationStateReady;
    for (const IOrmObjectAssociation* association : m_holders)
        state = std::max(state, association->IsAssociationEligibleToStore(mode));
    return state;
}

size_t CAssociationListHolder::GetSerializationSize() const
{
    size_t size = 0;
    for (const IOrmObjectAssociation* association : m_holders)
        size += association->GetSerializationSize();
    return size;
}
} // namespace Orm
} // namespace Velkor
