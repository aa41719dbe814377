#include "vkLibraries/vkOrm/ormObject/associations/associationListHolder.h"

#include <algorithm>

namespace Velkor
{
namespace Orm
{
void CAssociationListHolder::RegisterAssociationHolder(IOrmObjectAssociation& association)
{
    m_holders.push_back(&association);
}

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

IOrmObjectAssociation& CAssociationListHolder::GetAssociationHolder(StaticObjectType type) const
{
    // Searched from the end: a later holder of a type replaces an earlier one. The few holders of an
    // object are scanned instead of indexed for each of the thousands of objects a model holds.
    for (auto it = m_holders.rbegin(); it != m_holders.rend(); ++it)
        if ((*it)->GetStaticObjectType() == type)
            return **it;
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
