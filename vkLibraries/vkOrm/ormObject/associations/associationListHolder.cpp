#include "vkLibraries/vkOrm/ormObject/associations/associationListHolder.h"

#include <algorithm>

namespace Velkor
{
namespace Orm
{
void CAssociationListHolder::RegisterAssociationHolder(IOrmObjectAssociation& association)
{
    m_associations.push_back(&association);
}

void CAssociationListHolder::SetAssociationsOwner(SmartObject3::ISmartObject* owner)
{
    for (IOrmObjectAssociation* association : m_associations)
        association->SetOwner(owner);
}

bool CAssociationListHolder::IsModified() const
{
    for (const IOrmObjectAssociation* association : m_associations)
        if (association->IsModified())
            return true;
    return false;
}

void CAssociationListHolder::ResetModifiedFlag()
{
    for (IOrmObjectAssociation* association : m_associations)
        association->ResetModifiedFlag();
}

void CAssociationListHolder::SetupAssociationsToZeroState()
{
    for (IOrmObjectAssociation* association : m_associations)
        association->SetupAssociationToZeroState();
}

IOrmObjectAssociation& CAssociationListHolder::GetAssociationHolder(size_t n) const
{
    if (n >= m_associations.size())
        VK_THROW_EXCEPTION_MSG("AssociationList has only %d items. Required item was %d", m_associations.size(), n);
    return *m_associations[n];
}

IOrmObjectAssociation& CAssociationListHolder::GetAssociationHolder(StaticObjectType type) const
{
    // Searched from the end: a later holder of a type replaces an earlier one. The few holders of an
    // object are scanned instead of indexed for each of the thousands of objects a model holds.
    for (auto it = m_associations.rbegin(); it != m_associations.rend(); ++it)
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
    for (IOrmObjectAssociation* association : m_associations)
        association->LoadAssociationKeyFromVector(it);
}

void CAssociationListHolder::LoadAssociationsFromVector(const string_iterable_type& in)
{
    std::unique_ptr<string_iterator_type> it(in.CreateIterator());
    LoadAssociationsFromVector(*it);
}

void CAssociationListHolder::SaveAssociationsToVector(string_insertable_type& out, TenmSerializationMode mode) const
{
    for (const IOrmObjectAssociation* association : m_associations)
        association->SaveAssociationKeyToVector(out, mode);
}

int CAssociationListHolder::IsAssociationListEligibleToStore(TenmSerializationMode mode) const
{
    int state = SerializationStateReady;
    for (const IOrmObjectAssociation* association : m_associations)
        state = std::max(state, association->IsAssociationEligibleToStore(mode));
    return state;
}

size_t CAssociationListHolder::GetSerializationSize() const
{
    size_t size = 0;
    for (const IOrmObjectAssociation* association : m_associations)
        size += association->GetSerializationSize();
    return size;
}
} // namespace Orm
} // namespace Velkor
