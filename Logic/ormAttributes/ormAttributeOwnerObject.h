#pragma once

// Names the model object that owns an ORM attribute tree by data alone (its kind, its id and
// the ids of its root attribute and root attribute type) and hands the objects out again
// through the entity manager.

#include "EditorBase/OrmModel/ormAttribute/CAttribute.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/ormBaseHandles.h"
#include "vkLibraries/vkOrm/interfaces/ormTypes.h"

namespace Logic
{
class COrmAttributeOwnerObject
{
public:
    explicit COrmAttributeOwnerObject(Velkor::Orm::IOrmEntityManager& em);
    // Only the root attribute id; nothing is looked up.
    COrmAttributeOwnerObject(Velkor::Orm::IOrmEntityManager& em, long rootAttributeId);
    // By root type name ("ENTITY", ...); the stored name is the kind's own name.
    COrmAttributeOwnerObject(Velkor::Orm::IOrmEntityManager& em, XString rootTypeName, long ownerObjectId, bool create);
    COrmAttributeOwnerObject(Velkor::Orm::IOrmEntityManager& em, const char* ownerObjectType, long ownerObjectId,
                             bool create);
    COrmAttributeOwnerObject(const COrmAttributeOwnerObject& other) = default;
    // Copies every field but the entity manager, which stays this object's.
    COrmAttributeOwnerObject& operator=(const COrmAttributeOwnerObject& other);

    // A missing owner empties the object fields; otherwise the root attribute id is taken (and
    // created with `create`), and without a root attribute the id of the type a new one would get.
    void ValidateAndComputeObject(bool create);

    Velkor::Orm::XOrmObjectBase GetOwnerObject() const;
    OrmModel::XAttribute GetRootAttribute(bool create) const;
    OrmModel::XAttributeType GetRootAttributeType() const;
    long GetRootAttributeId() const { return m_rootAttributeId; }
    // Computed from the root attribute and cached.
    long GetRootAttributeTypeId() const;
    Velkor::Orm::StaticObjectType GetOwnerObjectType() const { return m_ownerObjectType; }
    long GetOwnerObjectId() const { return m_ownerObjectId; }
    XString GetOwnerObjectRootType() const { return m_rootTypeName; }
    void ChangeRootAttributeId(long id) { m_rootAttributeId = id; }
    bool IsEmpty() const;
    bool IsObjectEmpty() const;

private:
    Velkor::Orm::IOrmEntityManager& m_em;
    Velkor::Orm::StaticObjectType m_ownerObjectType;
    XString m_rootTypeName;
    long m_ownerObjectId;
    long m_rootAttributeId;
    mutable long m_rootAttributeTypeId;
};
} // namespace Logic
