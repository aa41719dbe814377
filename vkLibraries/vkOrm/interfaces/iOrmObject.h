#pragma once

// A mapped object, the identity map and the ORM services it is reached through.

#include "vkLibraries/vkOrm/interfaces/iOrmObjectProperty.h"
#include "vkCore/vkDataStructures/smartObject/interfaces/interfaceSmartObject.h"

#include <list>

namespace Velkor
{
namespace Orm
{
class CObjectHolder;
class IOrmIdentityMap;
class IOrmEntityManager;
namespace ModelMap
{
class CEntityMap;
}

class IOrmObject : public SmartObject3::ISmartObject
{
public:
    virtual ~IOrmObject() {}
    virtual IOrmObjectPrimaryKey* GetPrimaryKeyInterface() = 0;
    virtual const IOrmObjectPrimaryKey* GetPrimaryKeyInterface() const = 0;
    virtual StaticObjectType GetStaticObjectType() const = 0;
    virtual CObjectHolder& GetDataHolder() = 0;
    virtual const CObjectHolder& GetDataHolder() const = 0;
    virtual const ModelMap::CEntityMap& GetEntityMap() const = 0;
    virtual void onPreInsert() = 0;
    virtual void onPostInsert() = 0;
    virtual void onPreUpdate() = 0;
    virtual void onPostUpdate() = 0;
    virtual void onPreRemove() = 0;
    virtual void onPostRemove() = 0;
    virtual void onAttachedToIdentityMap(IOrmIdentityMap* map) = 0;
    virtual void onDetachFromIdentityMap() = 0;
    virtual IOrmEntityManager* GetOwnerEntityManager() const = 0;
    virtual void DetachAllAssociationParentEntities() = 0;
    virtual void SetOwnerEntityManager(IOrmEntityManager* manager) = 0;
};

class IOrmIdentityMap
{
public:
    virtual ~IOrmIdentityMap() {}
    virtual void InsertOrUpdateObject(IOrmObject* object, TIdentityMapType type) = 0;
    virtual void AddObject(IOrmObject* object, TIdentityMapType type) = 0;
    virtual bool ExistsObjectByPk(StaticObjectType entityType, XString pkHash, TIdentityMapType type) const = 0;
    virtual bool ExistsObjectByIndex(StaticObjectType entityType, StaticObjectType indexType, XString keyHash,
                                     TIdentityMapType type) const = 0;
    virtual IOrmObject* GetObjectByPk(StaticObjectType entityType, XString pkHash, TIdentityMapType type,
                                      bool throwIfMissing) const = 0;
    virtual IOrmObject* GetSingleObjectByIndex(StaticObjectType entityType, StaticObjectType indexType, XString keyHash,
                                               TIdentityMapType type, bool throwIfMissing) const = 0;
    virtual std::list<IOrmObject*> GetObjectsByIndex(StaticObjectType entityType, StaticObjectType indexType,
                                                     XString keyHash, TIdentityMapType type) const = 0;
    virtual void UpdateObject(IOrmObject* object, TIdentityMapType type) = 0;
    virtual void RemoveObject(IOrmObject* object) = 0;
    virtual size_t GetIdentityMapSize() const = 0;
    virtual void DebugShowData() const = 0;
    virtual void DetachAllObjects() = 0;
    // Room for the keys of that many objects to come, so that the map does not grow while they
    // are registered one by one; a hint only.
    virtual void Reserve(size_t objects) = 0;
};

// The variable registration of the builders, as their condition groups reach it.
class IQueryBuilderVariable
{
public:
    virtual void RegisterNewUnnamedVariable(XString value) = 0;

protected:
    ~IQueryBuilderVariable() {}
};
} // namespace Orm
} // namespace Velkor
