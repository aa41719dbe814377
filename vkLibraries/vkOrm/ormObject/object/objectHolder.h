#pragma once

// The data holder of a mapped object: its key, properties, associations and indexes, and the
// object's flat form as a sequence of strings.

#include "vkLibraries/vkOrm/interfaces/iOrmObject.h"
#include "vkLibraries/vkOrm/ormObject/associations/associationListHolder.h"
#include "vkLibraries/vkOrm/ormObject/indexes/indexListHolder.h"
#include "vkLibraries/vkOrm/ormObject/object/primaryKeyHolder.h"

#include <memory>
#include <vector>

namespace Velkor
{
namespace Orm
{
class CObjectHolder
{
public:
    explicit CObjectHolder(IOrmObject* owner);
    CObjectHolder(const CObjectHolder&) = delete;
    CObjectHolder& operator=(const CObjectHolder&) = delete;
    virtual ~CObjectHolder();

    void onAttachedToIdentityMap(IOrmIdentityMap* map) { m_identityMap = map; }
    void onDetachFromIdentityMap() { m_identityMap = nullptr; }
    // Takes the owner out of its identity map; the owner calls it before it drops this holder,
    // so that the map's call back to the owner reaches this holder and builds no new one.
    void LeaveIdentityMap() noexcept;
    IOrmIdentityMap* GetIdentityMap() const { return m_identityMap; }
    void SetOwnerEntityManager(IOrmEntityManager* manager) { m_entityManager = manager; }
    IOrmEntityManager* GetOwnerEntityManager() const { return m_entityManager; }
    IOrmObject* GetOwner() const { return m_owner; }

    void SetPrimaryKey(IOrmObjectPrimaryKey& key) { m_primaryKey = &key; }
    IOrmObjectPrimaryKey& GetPrimaryKey() { return Key(); }
    const IOrmObjectPrimaryKey& GetPrimaryKey() const { return Key(); }

    void RegisterProperty(IOrmObjectProperty& property) { m_properties.RegisterPropertyHolder(property); }
    void RegisterAssociation(IOrmObjectAssociation& association)
    {
        m_associations.RegisterAssociationHolder(association);
    }
    CIndexHolder& RegisterIndex(StaticObjectType indexType, bool unique, size_t entries = 0)
    {
        return m_indexes.RegisterIndexHolder(indexType, unique, entries);
    }
    // Room for the holders the object registers: a model holds hundreds of thousands of objects,
    // and lists grown one holder at a time keep up to twice the room they use.
    void ReserveHolders(size_t properties, size_t associations, size_t indexes)
    {
        m_properties.Reserve(properties);
        m_associations.Reserve(associations);
        m_indexes.Reserve(indexes);
    }

    // The places of the column and link holders, shared by every object of a class (layouts is a
    // static object of the class): UseLayouts before the first registration, ShareLayouts after
    // the last. Registrations that differ from the shared places are kept as pointers.
    template <uint32_t P, uint32_t A>
    void UseLayouts(const CHolderLayouts<P, A>& layouts)
    {
        m_properties.UseLayout(layouts.properties);
        m_associations.UseLayout(layouts.associations);
    }
    template <uint32_t P, uint32_t A>
    void ShareLayouts(CHolderLayouts<P, A>& layouts)
    {
        m_properties.ShareLayout(layouts.properties);
        m_associations.ShareLayout(layouts.associations);
    }

    // The links whose keys make up the object's key, in key order; made with the first.
    void AttachPrimaryKeyToAssociation(IOrmObjectAssociation& association);
    bool IsObjectWithPkAttachedToFk() const { return m_attached && !m_attached->empty(); }
    const std::vector<IOrmObjectAssociation*>& GetListOfAttachedPksToFk() const;

    CPropertyListHolder& GetPropertyList() { return m_properties; }
    const CPropertyListHolder& GetPropertyList() const { return m_properties; }
    CAssociationListHolder& GetAssociationList() { return m_associations; }
    const CAssociationListHolder& GetAssociationList() const { return m_associations; }
    CIndexListHolder& GetIndexList() { return m_indexes; }
    const CIndexListHolder& GetIndexList() const { return m_indexes; }

    bool IsModified(TenmSerializeParts parts) const;
    void ResetModifiedFlag(TenmSerializeParts parts);
    void SetupToZeroState();
    void CopyAssociationToAttachedPk();
    XString GetPrimaryKeyHash(TenmPrimaryKeyType type) const;
    // The same text as a plain string.
    std::string GetPrimaryKeyHashText(TenmPrimaryKeyType type) const;
    size_t GetSerializationSize(TenmSerializeParts parts, int option) const;
    int GetObjectSerializationState(TenmSerializationMode mode, TenmSerializeParts parts) const;

    void LoadObjectFromVectorTempl(const string_iterable_type& in, TenmSerializeParts parts, int option);
    void LoadObjectFromVectorTempl(string_iterator_type& it, TenmSerializeParts parts, int option);
    void SaveObjectToVectorTempl(string_insertable_type& out, TenmSerializationMode mode, TenmSerializeParts parts,
                                 int option) const;

private:
    // The key set, else a key without columns of this holder's own, made when first asked for.
    IOrmObjectPrimaryKey& Key() const { return m_primaryKey ? *m_primaryKey : MakeEmptyKey(); }
    IOrmObjectPrimaryKey& MakeEmptyKey() const;

    mutable IOrmObjectPrimaryKey* m_primaryKey = nullptr;
    CPropertyListHolder m_properties;
    CAssociationListHolder m_associations;
    CIndexListHolder m_indexes;
    // Every generated holder sets a key of its own before anything asks for one.
    mutable std::unique_ptr<CPrimaryKeyHolder0> m_emptyKey;
    // Null for nearly every object: few keys are made of links.
    std::unique_ptr<std::vector<IOrmObjectAssociation*>> m_attached;
    IOrmIdentityMap* m_identityMap;
    IOrmEntityManager* m_entityManager;
    IOrmObject* m_owner;
};
} // namespace Orm
} // namespace Velkor
