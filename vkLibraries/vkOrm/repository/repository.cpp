/*
 * Answers look-ups for one entity type, mostly from the identity map first and from a query when
 * memory has no sufficient answer. Parameters are hashed for the identity map, or flattened to
 * plain values that FillQuery pairs by position with the fields of a key, an index or an
 * association. An entity manager must be set before the first look-up, as each of them goes
 * through GetEntityManager. The repository map at the end finds and owns the repositories by
 * entity type.
 */
#include "vkLibraries/vkOrm/repository/repository.h"
#include "vkLibraries/vkOrm/ormObject/object/objectHolder.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/utility/keyHashCreator.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"

#include <set>

namespace Velkor
{
namespace Orm
{
using ModelMap::CFieldMap;
using ModelMap::CIndexMap;

IOrmEntityManager& CRepository::GetEntityManager() const
{
    // The typeid of *this names the concrete repository class rather than this base.
    if (!m_entityManager)
        VK_THROW_EXCEPTION_MSG("Entity manager for repository [%s] is NULL.", typeid(*this).name());
    return *m_entityManager;
}

XOrmObjectBaseArray CRepository::NewList() const
{
    COrmObjectBaseArray* list = GetEntityManager().GetObjectFactory().CreateOrmObjectArray(GetStaticObjectType());
    if (!list)
        VK_THROW_EXCEPTION_MSG(
            "Invalid XOrmBaseArray container creation. Dynamic factory returns invalid inner Array object "
            "for entity [%s]",
            GetStaticObjectType());
    XOrmObjectBaseArray result;
    result.Attach(list);
    list->SetParentObject(&result);
    return result;
}

void CRepository::FillQuery(CQueryBuilder& builder, bool count, const std::vector<const CFieldMap*>& fields,
                            const CRepositoryParamList& values) const
{
    // A count selects one number that can be read as a scalar, so no entity has to be built for an
    // existence check.
    if (count)
        builder.SelectExpression("count(*)", "cnt");
    else
        builder.SelectEntity("e");
    builder.FromEntity(GetStaticObjectType(), "e");
    CQueryBuilderGroup& conditions = builder.GetConditions();
    auto value = values.begin();
    // Fields and values are matched by position, and the loop ends with the shorter list: two
    // fields and one value give one condition. With no fields there is no condition, which
    // GetFirstAvailableObject relies on.
    for (auto field = fields.begin(); field != fields.end() && value != values.end(); ++field, ++value)
    {
        // Given a pointer, boost::get returns null for another alternative instead of throwing.
        // Callers pass lists of plain values, so the null string is only a fallback.
        const VariantValue* plain = boost::get<VariantValue>(&*value);
        const XString text = plain ? VariantValueToString(*plain) : XString(String::CStringBase::GetNullString());
        conditions.AddFieldCondition((*field)->GetStaticObjectType(), "e", text, enmOperatorEqual);
    }
}

bool CRepository::QueryByIndex(const CIndexMap& index, const CRepositoryParamList& params, bool count,
                               const std::function<void(CQuery&)>& read) const
{
    CRepositoryParamList values;
    params.ConvertToListOfVariantValues(values);
    // The check must see the flattened list, since an object with a two-column key counts as two
    // values against the index fields. It throws when the counts differ.
    if (!values.IsParamListQueryable(index))
        return false;
    CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
    FillQuery(builder, count, index.GetFields(), values);
    CQuery query = builder.CreateQuery();
    // The query and its builder are local, so read has to take its result out before it returns.
    read(query);
    return true;
}

namespace
{
std::vector<const CFieldMap*> KeyFields(const ModelMap::CEntityMap& entity)
{
    return std::vector<const CFieldMap*>(entity.GetPrimaryKeyFields().begin(), entity.GetPrimaryKeyFields().end());
}
} // namespace

XOrmObjectBase CRepository::FindByUniqueIndex(StaticObjectType indexType, const CRepositoryParamList& params) const
{
    XOrmObjectBase result;
    IOrmObject* found = GetEntityManager().GetIdentityMap().GetSingleObjectByIndex(
        GetStaticObjectType(), indexType, params.CalculateHashForRepositoryParamList(), IdentityMapBoth, false);
    if (found)
        result.Attach(found);
    return result;
}

XOrmObjectBaseArray CRepository::FindByIndex(StaticObjectType indexType, const CRepositoryParamList& params) const
{
    const std::list<IOrmObject*> found = GetEntityManager().GetIdentityMap().GetObjectsByIndex(
        GetStaticObjectType(), indexType, params.CalculateHashForRepositoryParamList(), IdentityMapBoth);
    // A miss returns an array with no list attached, so callers test IsEmpty before they
    // dereference it.
    if (found.empty())
        return XOrmObjectBaseArray();
    XOrmObjectBaseArray result = NewList();
    for (IOrmObject* object : found)
        result->Add(object);
    return result;
}

XOrmObjectBase CRepository::GetByIdParams(const CRepositoryParamList& params, bool identityMapOnly) const
{
    // A null index type stands for the primary key in the identity map.
    XOrmObjectBase found = FindByUniqueIndex(nullptr, params);
    if (!found.IsEmpty() || identityMapOnly)
        return found;
    CRepositoryParamList values;
    params.ConvertToListOfVariantValues(values);
    const ModelMap::CEntityMap& entity =
        GetEntityManager().GetStaticMap().GetModelElementByType<ModelMap::CEntityMap>(GetStaticObjectType());
    CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
    FillQuery(builder, false, KeyFields(entity), values);
    return builder.CreateQuery().GetSingleResult(true);
}

XOrmObjectBase CRepository::GetByUniqueIndex(StaticObjectType indexType, const CRepositoryParamList& params,
                                             bool identityMapOnly) const
{
    const CIndexMap& index = GetEntityManager().GetStaticMap().GetModelElementByType<CIndexMap>(indexType);
    XOrmObjectBase found = FindByUniqueIndex(indexType, params);
    // A hit ends the search, and so does a memory-only request. A parameter object that was never
    // written ends it too, since no stored row can refer to it.
    if (!found.IsEmpty() || identityMapOnly || !params.IsParamListWithoutNonFlushedObjects())
        return found;
    // The return value can be ignored: if the values can't be queried, read isn't run and found
    // stays empty.
    QueryByIndex(index, params, false, [&](CQuery& query) { found = query.GetSingleResult(true); });
    return found;
}

XOrmObjectBaseArray CRepository::GetByIndex(StaticObjectType indexType, const CRepositoryParamList& params,
                                            bool identityMapOnly) const
{
    const CIndexMap& index = GetEntityManager().GetStaticMap().GetModelElementByType<CIndexMap>(indexType);
    XOrmObjectBaseArray inMemory = FindByIndex(indexType, params);
    // A unique index has at most one row: the object in memory is the answer.
    if ((!inMemory.IsEmpty() && index.IsUnique()) || identityMapOnly || !params.IsParamListWithoutNonFlushedObjects())
        return inMemory;
    XOrmObjectBaseArray result;
    // False means a null was given for a field that doesn't allow one. No row can match that, so
    // what memory holds is the answer.
    if (!QueryByIndex(index, params, false, [&](CQuery& query) { result = query.GetResult(); }))
        return inMemory;
    // Matches that only memory knows (unflushed objects, or values changed in memory) join the rows.
    if (!inMemory.IsEmpty())
        for (IOrmObject* object : *inMemory)
            result->Add(object);
    return result;
}

bool CRepository::ExistsByUniqueIndex(StaticObjectType indexType, const CRepositoryParamList& params) const
{
    const CIndexMap& index = GetEntityManager().GetStaticMap().GetModelElementByType<CIndexMap>(indexType);
    if (!FindByUniqueIndex(indexType, params).IsEmpty())
        return true;
    // Memory has already said no, and a row can't refer to an unwritten object.
    if (!params.IsParamListWithoutNonFlushedObjects())
        return false;
    bool exists = false;
    // A count of 0 gives false and a count of 3 gives true. If the query isn't run, exists stays
    // false.
    QueryByIndex(index, params, true, [&](CQuery& query) { exists = query.GetScalarResult().AsLong(true) > 0; });
    return exists;
}

bool CRepository::ExistsByIndex(StaticObjectType indexType, const CRepositoryParamList& params) const
{
    // The count is tested for being above zero, not for being one, so several matching rows also
    // count as existing.
    return ExistsByUniqueIndex(indexType, params);
}

XOrmObjectBaseArray CRepository::GetByParentId(StaticObjectType aliasType, const CRepositoryParamList& params) const
{
    const ModelMap::CAssociationAliasMap& alias =
        GetEntityManager().GetStaticMap().GetModelElementByType<ModelMap::CAssociationAliasMap>(aliasType);
    // The conditions below are set on the owning fields, which are columns of this repository's
    // entity only when the alias points to the owner.
    if (!alias.IsToOwnerDirection())
        VK_THROW_EXCEPTION_MSG(
            "Invalid association alias, can't use GetByParentId without correct owner direction alias");
    std::vector<const CFieldMap*> fields;
    // The values must follow the order of the association fields, as FillQuery pairs them by
    // position. This look-up goes straight to the query and doesn't consult the identity map.
    for (const ModelMap::CAssociationFieldMap* field : alias.GetAssociation().GetAssociationFields())
        fields.push_back(&field->GetOwningField());
    CRepositoryParamList values;
    params.ConvertToListOfVariantValues(values);
    CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
    FillQuery(builder, false, fields, values);
    return builder.CreateQuery().GetResult();
}

XOrmObjectBase CRepository::ReloadObject(IOrmObject* object) const
{
    object->DetachAllAssociationParentEntities();
    CRepositoryParamList values;
    // Uses the loaded key values, not the current ones: if the key was loaded as 5 and then set to
    // 7 in memory, the row is still found under 5.
    for (const IOrmObjectProperty* property : object->GetPrimaryKeyInterface()->GetPropertyList())
        values.AddParam(VariantValue(property->GetValueAsString(SerializationLoaded)));
    CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
    FillQuery(builder, false, KeyFields(object->GetEntityMap()), values);
    CQuery query = builder.CreateQuery();
    // Must be set before the result is fetched, so that the row may refill an object that is
    // already in memory.
    query.SetAllowRehydrateObjects(true);
    return query.GetSingleResult(true);
}

XOrmObjectBase CRepository::GetFirstAvailableObject() const
{
    CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
    // No condition and no order are given, so which object comes back is up to the database.
    FillQuery(builder, false, {}, CRepositoryParamList());
    return builder.CreateQuery().GetSingleResult(true);
}

// The map owns its repositories: a pointer passed to RegisterRepository must come from new and
// must not be deleted elsewhere.
CRepositoryMap::~CRepositoryMap()
{
    for (auto& entry : m_repositories)
        delete entry.second;
}

IOrmObjectRepository& CRepositoryMap::GetRepositoryInterface(StaticObjectType type) const
{
    // Keys are compared as pointers, not as text. A type is found only through the same pointer it
    // was registered with; an equal string at another address is a miss.
    auto found = m_repositories.find(type);
    if (found == m_repositories.end())
        VK_THROW_EXCEPTION_MSG("Missing repository for object [%s] ", type ? type : "(null)");
    return *found->second;
}

void CRepositoryMap::RegisterRepository(StaticObjectType type, IOrmObjectRepository* repository)
{
    m_repositories[type] = repository;
}
} // namespace Orm
} // namespace Velkor
