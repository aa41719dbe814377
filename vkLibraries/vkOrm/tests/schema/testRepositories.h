/*
 * Wraps typed arguments in parameter lists and hands them to the base repository's lookups,
 * together with the type name of the index or alias to search by. The same type names serve as
 * keys in the map, where a repository is registered under the entity type it reports itself. A
 * lookup through the unique index gives one object, one through the plain index or a parent gives
 * an array.
 */
#pragma once

// The test schema's base repositories, in the generated code's style, and their map.

#include "testSchemaObjects.h"
#include "vkLibraries/vkOrm/repository/repository.h"

namespace TestSchema
{
using Velkor::VariantValue;
using Velkor::Orm::CRepository;
using Velkor::Orm::CRepositoryParamList;

inline const VariantValue& NullValue()
{
    return Velkor::Utility::ValueNull<VariantValue>::GetNull();
}

class CProjectBaseRepository : public CRepository
{
public:
    StaticObjectType GetStaticObjectType() const override { return CProjectEntity::Get().GetStaticObjectType(); }
    XOrmObjectBase GetById(int id) const
    {
        // The id is added after three null values here, while CDiagramBaseRepository passes it as
        // the first of the three, so both ways of filling a list are used.
        CRepositoryParamList params(NullValue(), NullValue(), NullValue());
        params.AddParam(VariantValue(id));
        return GetByIdParams(params, false);
    }
    XOrmObjectBase GetByName(XString name) const
    {
        CRepositoryParamList params(VariantValue(name), NullValue(), NullValue());
        return GetByUniqueIndex(CProjectNameIndex::Get().GetStaticObjectType(), params, false);
    }
    bool ExistsByName(XString name) const
    {
        CRepositoryParamList params(VariantValue(name), NullValue(), NullValue());
        return ExistsByUniqueIndex(CProjectNameIndex::Get().GetStaticObjectType(), params);
    }
};

class CDiagramBaseRepository : public CRepository
{
public:
    StaticObjectType GetStaticObjectType() const override { return CDiagramEntity::Get().GetStaticObjectType(); }
    XOrmObjectBase GetById(int id) const
    {
        CRepositoryParamList params(VariantValue(id), NullValue(), NullValue());
        return GetByIdParams(params, false);
    }
    XOrmObjectBaseArray GetByName(XString name) const
    {
        CRepositoryParamList params(VariantValue(name), NullValue(), NullValue());
        return GetByIndex(CDiagramNameIndex::Get().GetStaticObjectType(), params, false);
    }
    XOrmObjectBaseArray GetByProject(IOrmObject* project) const
    {
        // The parent goes in as an object, not as an id, and the alias is the one that leads from
        // a project to its diagrams.
        CRepositoryParamList params;
        params.AddObject(project);
        return GetByParentId(CProjectDiagramsAlias::Get().GetStaticObjectType(), params);
    }
};

class CTagBaseRepository : public CRepository
{
public:
    StaticObjectType GetStaticObjectType() const override { return CTagEntity::Get().GetStaticObjectType(); }
};

// The schema's repositories (the link entity has none).
inline Velkor::Orm::CRepositoryMap* CreateTestRepositoryMap()
{
    // Nothing here keeps the new map, so it passes to the caller.
    Velkor::Orm::CRepositoryMap* map = new Velkor::Orm::CRepositoryMap();
    map->RegisterRepository(CProjectEntity::Get().GetStaticObjectType(), new CProjectBaseRepository());
    map->RegisterRepository(CDiagramEntity::Get().GetStaticObjectType(), new CDiagramBaseRepository());
    map->RegisterRepository(CTagEntity::Get().GetStaticObjectType(), new CTagBaseRepository());
    return map;
}
} // namespace TestSchema
