#pragma once

// The association holders of an object, in registration order and by alias type.

#include "vkLibraries/vkOrm/interfaces/iOrmObjectProperty.h"

#include <vector>

namespace Velkor
{
namespace Orm
{
class CAssociationListHolder
{
public:
    typedef std::vector<IOrmObjectAssociation*>::const_iterator const_iterator;

    void RegisterAssociationHolder(IOrmObjectAssociation& association);
    const_iterator begin() const { return m_associations.begin(); }
    const_iterator end() const { return m_associations.end(); }
    size_t GetSize() const { return m_associations.size(); }

    void SetAssociationsOwner(SmartObject3::ISmartObject* owner);
    bool IsModified() const;
    void ResetModifiedFlag();
    void SetupAssociationsToZeroState();

    IOrmObjectAssociation& GetAssociationHolder(size_t n) const;
    IOrmObjectAssociation& GetAssociationHolder(StaticObjectType type) const;
    void AttachAssociatedObject(StaticObjectType type, IOrmObject* object);

    void LoadAssociationsFromVector(string_iterator_type& it);
    void LoadAssociationsFromVector(const string_iterable_type& in);
    void SaveAssociationsToVector(string_insertable_type& out, TenmSerializationMode mode) const;
    int IsAssociationListEligibleToStore(TenmSerializationMode mode) const;
    size_t GetSerializationSize() const;

private:
    std::vector<IOrmObjectAssociation*> m_associations;
};
} // namespace Orm
} // namespace Velkor
