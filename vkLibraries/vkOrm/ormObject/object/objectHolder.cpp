/*
 * Treats an object's key, properties and associations as one unit for modified flags, zero state,
 * loading and saving, with the parts argument choosing which of them take part. Loading and saving
 * walk the parts in the same order, which is what makes saved values readable again. A key may
 * also be attached to associations; its hash then comes from the linked objects' keys, and its
 * columns can be filled from them.
 */
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkLibraries/vkOrm/utility/keyHashCreator.h"
#include "vkCore/vkDebug/assertHook.h"

#include <algorithm>

namespace Velkor
{
namespace Orm
{
namespace
{
bool HasKeyPart(TenmSerializeParts parts)
{
    return parts == SerializePrimaryKey || parts == SerializeAll;
}
bool HasPropertyPart(TenmSerializeParts parts)
{
    return parts == SerializeProperties || parts == SerializeAll;
}
bool HasAssociationPart(TenmSerializeParts parts)
{
    return parts == SerializeAssociations || parts == SerializeAll;
}
} // namespace

CObjectHolder::CObjectHolder(IOrmObject* owner) : m_identityMap(nullptr), m_entityManager(nullptr), m_owner(owner)
{
    VK_CHECK(owner != nullptr, "CObjectHolder owner");
}

CObjectHolder::~CObjectHolder()
{
    LeaveIdentityMap();
}

// Gives the object a key without columns, owned by m_emptyKey, while m_primaryKey points at it. A
// second call would destroy the first key and leave references to it dangling.
IOrmObjectPrimaryKey& CObjectHolder::MakeEmptyKey() const
{
    m_emptyKey = std::make_unique<CPrimaryKeyHolder0>();
    m_primaryKey = m_emptyKey.get();
    return *m_primaryKey;
}

// Exceptions from the map are swallowed because the destructor calls this, and one escaping a
// noexcept function would end the program. The map pointer is cleared whether or not removal
// succeeded.
void CObjectHolder::LeaveIdentityMap() noexcept
{
    if (!m_identityMap)
        return;
    try
    {
        m_identityMap->RemoveObject(m_owner);
    }
    catch (...)
    {
    }
    m_identityMap = nullptr;
}

bool CObjectHolder::IsModified(TenmSerializeParts parts) const
{
    if (HasKeyPart(parts) && Key().IsModified())
        return true;
    if (HasPropertyPart(parts) && m_properties.IsModified())
        return true;
    return HasAssociationPart(parts) && m_associations.IsModified();
}

void CObjectHolder::ResetModifiedFlag(TenmSerializeParts parts)
{
    if (HasKeyPart(parts))
        Key().ResetModifiedFlag();
    if (HasPropertyPart(parts))
        m_properties.ResetModifiedFlag();
    if (HasAssociationPart(parts))
        m_associations.ResetModifiedFlag();
}

void CObjectHolder::SetupToZeroState()
{
    Key().SetupPrimaryKeyZeroState();
    m_properties.SetupToZeroState();
    m_associations.SetupAssociationsToZeroState();
}

// The order of calls matters: values and hash items are taken from the associations in the order
// they were attached. Only the address is kept, so the association must outlive its use here.
void CObjectHolder::AttachPrimaryKeyToAssociation(IOrmObjectAssociation& association)
{
    if (!m_attached)
        m_attached = std::make_unique<std::vector<IOrmObjectAssociation*>>();
    m_attached->push_back(&association);
}

const std::vector<IOrmObjectAssociation*>& CObjectHolder::GetListOfAttachedPksToFk() const
{
    // One shared empty list lets an object without attached associations return a reference
    // without allocating a vector.
    static const std::vector<IOrmObjectAssociation*> none;
    return m_attached ? *m_attached : none;
}

// Collects the current key values of the linked objects and loads them into this object's key. The
// total must equal the key's column count: a two-column key is filled by two links to one-column
// keys, or by one link to a two-column key.
void CObjectHolder::CopyAssociationToAttachedPk()
{
    if (!IsObjectWithPkAttachedToFk())
        return;
    Containers::ListHolderEx<XString, Containers::StaticAllocator> values;
    for (IOrmObjectAssociation* association : *m_attached)
    {
        if (association->HasAssociatedObject(false))
            association->GetPrimaryKey(1)->SavePrimaryKeyToVector(values, SerializationCurrent, 0);
        else
            values.Insert(String::CStringBase::GetNullString());
    }
    const size_t keySize = Key().GetPropertyList().GetSize();
    // With too few values the key is left untouched before the exception below; with too many it
    // is loaded first, so a caller that catches the exception may find the key changed.
    if (values.GetCount() >= keySize)
        Key().LoadPrimaryKeyFromVector(static_cast<const string_iterable_type&>(values), 0);
    if (values.GetCount() != keySize)
        VK_THROW_EXCEPTION_MSG(
            "Association to Pk size mishmash. When loading PK from associations, size of Association "
            "vector is different than size of PK");
}

XString CObjectHolder::GetPrimaryKeyHash(TenmPrimaryKeyType type) const
{
    const std::string text = GetPrimaryKeyHashText(type);
    return XString(text.c_str(), text.size());
}

// With attached associations the text is built from the linked objects' keys and not from this
// key's own columns, so it does not depend on CopyAssociationToAttachedPk having run.
std::string CObjectHolder::GetPrimaryKeyHashText(TenmPrimaryKeyType type) const
{
    if (!IsObjectWithPkAttachedToFk())
        return Key().GetPrimaryKeyHashText(type);
    const int selector = type == PrimaryKeyCurrent ? 1 : 2;
    Utility::KeyHashCreator creator = Utility::MakeKeyHashCreator(
        type == PrimaryKeyCurrent ? SerializationCurrent : SerializationLoaded, Utility::NullPolicyThrow);
    for (IOrmObjectAssociation* association : *m_attached)
    {
        if (association->HasAssociatedObject(false))
            creator.HashItem(association->GetPrimaryKey(selector));
        else
            creator.HashNullItem();
    }
    return creator.GetText();
}

size_t CObjectHolder::GetSerializationSize(TenmSerializeParts parts, int option) const
{
    size_t size = 0;
    if (HasKeyPart(parts))
        size += Key().GetSerializationSize(option);
    if (HasPropertyPart(parts))
        size += m_properties.GetSerializationSize(option);
    if (HasAssociationPart(parts))
        size += m_associations.GetSerializationSize();
    return size;
}

// Only associations can change the answer; a request for the key or the properties alone is ready
// at once. The larger of the two states wins.
int CObjectHolder::GetObjectSerializationState(TenmSerializationMode mode, TenmSerializeParts parts) const
{
    int state = SerializationStateReady;
    if (HasAssociationPart(parts))
        state = std::max(state, m_associations.IsAssociationListEligibleToStore(mode));
    return state;
}

void CObjectHolder::LoadObjectFromVectorTempl(const string_iterable_type& in, TenmSerializeParts parts, int option)
{
    std::unique_ptr<string_iterator_type> it(in.CreateIterator());
    LoadObjectFromVectorTempl(*it, parts, option);
}

// The parts share one iterator, each starting where the one before stopped: if the key takes one
// value and the properties three, the associations start at the fifth. Load with the same parts
// and option as were used to save.
void CObjectHolder::LoadObjectFromVectorTempl(string_iterator_type& it, TenmSerializeParts parts, int option)
{
    if (HasKeyPart(parts))
        Key().LoadPrimaryKeyFromVector(it, option);
    if (HasPropertyPart(parts))
        m_properties.LoadPropertiesFromVector(it, option);
    if (HasAssociationPart(parts))
        m_associations.LoadAssociationsFromVector(it);
}

// This order is the stored layout; a change here needs the same change in
// LoadObjectFromVectorTempl.
void CObjectHolder::SaveObjectToVectorTempl(string_insertable_type& out, TenmSerializationMode mode,
                                            TenmSerializeParts parts, int option) const
{
    if (HasKeyPart(parts))
        Key().SavePrimaryKeyToVector(out, mode, option);
    if (HasPropertyPart(parts))
        m_properties.SavePropertiesToVector(out, mode, option);
    if (HasAssociationPart(parts))
        m_associations.SaveAssociationsToVector(out, mode);
}
} // namespace Orm
} // namespace Velkor
