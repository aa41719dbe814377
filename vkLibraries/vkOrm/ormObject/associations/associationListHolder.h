#pragma once

// The association holders of an object, in registration order and by alias type.

#include "vkLibraries/vkOrm/interfaces/iOrmObjectProperty.h"
#include "vkLibraries/vkOrm/ormObject/holderList.h"

#include <vector>

namespace Velkor
{
namespace Orm
{
class CAssociationListHolder : public CHolderList<IOrmObjectAssociation>
{
public:
    // Inline: every holder of every new object registers.
    void RegisterAssociationHolder(IOrmObjectAssociation& association) { m_holders.push_back(&association); }

    void SetAssociationsOwner(SmartObject3::ISmartObject* owner);
    void SetupAssociationsToZeroState();

    IOrmObjectAssociation& GetAssociationHolder(size_t n) const;
    IOrmObjectAssociation& GetAssociationHolder(StaticObjectType type) const;
    void AttachAssociatedObject(StaticObjectType type, IOrmObject* object);

    void LoadAssociationsFromVector(string_iterator_type& it);
    void LoadAssociationsFromVector(const string_iterable_type& in);
    void SaveAssociationsToVector(string_insertable_type& out, TenmSerializationMode mode) const;
    int IsAssociationListEligibleToStore(TenmSerializationMode mode) const;
    size_t GetSerializationSize() const;
};
} // namespace Orm
} // namespace Velkor
