/*
 * Finds, creates and checks entities, walks their inheritance chain and gathers names that belong
 * to them as one text. The walk in GetBaseEntitiesAndSelf follows linked objects and feeds the
 * primary-key test, which queries the store at most once per entity of the chain. The list methods
 * send their SQL through GroupConcat, which needs the separator as the first placeholder and a
 * result column called names. Lists built from two queries are joined by AppendWithSeparator, so
 * an empty half leaves no stray separator.
 */
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"

#include "EditorBase/OrmModel/ormModelHolders.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "EditorOrm/OrmModel/projectModel/relationRepositorySupport.h"
#include "EditorOrm/OrmModel/projectModel/repositoryLoadHelper.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <set>

namespace OrmModel
{
XEntity CEntityRepository::SearchForEntity(XProject project, XModule module, XString name, ObjectNamespaceSearch mode)
{
    return SearchObject(project, module, name, mode);
}

XEntity CEntityRepository::CreateUnique(XModule module, XString name)
{
    XProject project = module->GetProject(false);
    // A candidate is taken when the lookup over the module's whole project finds it, so a name
    // used only in another module of the project is passed over too.
    const XString free = RepositoryLoadHelper::FreeName(
        name, [&](const XString& candidate) { return !GetByNameAndProject(candidate, project).IsEmpty(); });
    return GetOrCreateObject(XProject(), module, free, SearchFullName, false);
}

bool CEntityRepository::CheckNameUniqueness(long projectId, long entityId, const XString& name)
{
    // The types go entity first and project second, while the ids go project first and entity
    // second. Both ids are plain longs, so the compiler would not notice a swap.
    return RepositoryLoadHelper::CheckModelNameUniqueness(
        GetEntityManager(), ProjectModel::Entity::Get().GetStaticObjectType(),
        ProjectModel::Project::Get().GetStaticObjectType(), projectId, entityId, name);
}

long CEntityRepository::GetProjectId(long entityId)
{
    using Table = ProjectModel::Entity;
    return RelationSupport::RowColumnId<Table, Table::OwnerProjectId>(GetEntityManager(), entityId);
}

// Climbs from an entity through its InheritanceChild link to the InheritanceParent and on to the
// base entity. The result is ordered from the entity upward, and an id that finds no entity gives
// an empty array.
XEntityArray CEntityRepository::GetBaseEntitiesAndSelf(long entityId)
{
    XEntityArray result;
    result.Get();
    XEntity current = GetById(static_cast<int>(entityId));
    std::set<CEntity*> visited;
    // The insert fails for an object already passed, which ends a cycle: with A based on B and B
    // based on A, the result is A, B and the second visit to A stops the loop. Objects are
    // compared by pointer, not by id.
    while (!current.IsEmpty() && visited.insert(current.GetPtr()).second)
    {
        result->Add(current.GetPtr());
        // The back link is read (and loaded when it was not yet) rather than tested.
        XInheritanceChild child = current->GetInheritanceChild(false);
        // Each hop may be empty, and an empty one must not be dereferenced. It makes current empty
        // instead, which ends the climb.
        XInheritanceParent parent = child.IsEmpty() ? XInheritanceParent() : child->GetInheritanceParent(false);
        current = parent.IsEmpty() ? XEntity() : parent->GetBaseEntity(false);
    }
    return result;
}

// An inherited key counts as well: the chain is tested from the entity upward, and the first level
// with a key field ends the search without querying the levels above.
bool CEntityRepository::HasPrimaryKeyField(long entityId)
{
    XEntityArray chain = GetBaseEntitiesAndSelf(entityId);
    for (size_t i = 0; i < chain->GetCount(); ++i)
    {
        Velkor::Orm::CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
        builder.SelectExpression("COUNT(f.id)", "cnt");
        builder.FromEntity<ProjectModel::Entity>("e");
        builder.JoinEntity<ProjectModel::Entity::Associations::Fields>("f", "e");
        builder.GetConditions().AddFieldCondition<ProjectModel::Field::PrimaryKey>("f", "1",
                                                                                   Velkor::Orm::enmOperatorEqual);
        builder.GetConditions().AddFieldCondition<ProjectModel::Entity::Id>("e", chain->GetAt(i)->GetId(),
                                                                            Velkor::Orm::enmOperatorEqual);
        // The name has to match the alias given to SelectExpression above.
        if (builder.CreateQuery().GetScalarResult("cnt").AsLong(false) > 0)
            return true;
    }
    return false;
}

bool CEntityRepository::HasPrimaryKeyField(XEntity entity)
{
    return HasPrimaryKeyField(entity->GetId());
}

// The module and the region are separate filters. A module alone selects its entities with a null
// region, a region alone selects by region id, and with both empty there is no condition, so
// entities of the whole table come back. Pass one of the two, since together they demand a region
// that is null and set at once.
XEntityArray CEntityRepository::GetEntitiesOrderedByLoadOrder(XModule module, XRegion region)
{
    Velkor::Orm::CQueryBuilder builder = GetEntityManager().GetQueryBuilder();
    builder.SelectEntity("e");
    builder.FromEntity<ProjectModel::Entity>("e");
    if (!module.IsEmpty())
    {
        builder.GetConditions().AddFieldCondition<ProjectModel::Entity::ModuleId>("e", module->GetId(),
                                                                                  Velkor::Orm::enmOperatorEqual);
        builder.GetConditions().AddFieldCondition<ProjectModel::Entity::RegionId>("e", String::NullString(),
                                                                                  Velkor::Orm::enmOperatorIsNull);
    }
    if (!region.IsEmpty())
        builder.GetConditions().AddFieldCondition<ProjectModel::Entity::RegionId>("e", region->GetId(),
                                                                                  Velkor::Orm::enmOperatorEqual);
    builder.AddOrderBy<ProjectModel::Entity::InnerLoadOrder>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    // The id settles the order of entities with the same load order, which the store could
    // otherwise return in any order.
    builder.AddOrderBy<ProjectModel::Entity::Id>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    return Detail::ToTypedArray<XEntityArray>(builder.CreateQuery().GetResult());
}
namespace
{
// The ids as decimal numbers joined by ", ", ascending; the empty text for an empty set.
std::string IdList(const std::set<long>& ids)
{
    std::string text;
    // The set iterates in ascending order, so {12, 3, 7} becomes "3, 7, 12".
    for (long id : ids)
    {
        if (!text.empty())
            text += ", ";
        text += std::to_string(id);
    }
    return text;
}

// The two texts with the separator between them once; an empty side adds nothing.
XString AppendWithSeparator(const XString& first, const XString& second, const XString& separator)
{
    // With the separator ", " the texts "a, b" and "c" give "a, b, c", while an empty first text
    // and "c" give just "c". Two null texts give the empty text, not null.
    if (first.IsNullOrEmpty())
        return second.IsNull() ? XString("") : second;
    if (second.IsNullOrEmpty())
        return first;
    return first + separator + second;
}

// An aggregate over no values is NULL in SQL; callers use this to carry on with an empty text.
XString NotNull(const XString& text)
{
    return text.IsNull() ? XString("") : text;
}
} // namespace

// The separator and the single id are bound; an id list holds only numbers.
XString CEntityRepository::GroupConcat(const std::string& sql, const XString& separator, const XString& id)
{
    Velkor::Database::CConnection* connection = GetEntityManager().GetDatabaseConnection();
    if (!connection)
        VK_THROW_EXCEPTION_MSG("The entity manager has no database connection");
    // Bound values follow the order of the placeholders: the separator stands in the select list,
    // so it comes before the id of the WHERE clause. A null id means the statement has the
    // separator as its only placeholder, and binding a second value would not match it.
    std::vector<XString> values{separator.IsNull() ? XString("") : separator};
    if (!id.IsNull())
        values.push_back(id);
    connection->QueryBound(sql.c_str(), values);
    // An aggregate without GROUP BY yields one row even when nothing matches, so "no names"
    // normally arrives as a null value in that row and not as a missing row.
    if (connection->GetRowsCount() == 0)
        return String::NullString();
    return connection->GetRowData(0, "names");
}

// The statement has no ORDER BY, so the names need not follow the order of the ids.
XString CEntityRepository::GetEntityNamesByIdsCsv(std::set<long>& ids, XString separator)
{
    const std::string list = IdList(ids);
    if (list.empty())
        return XString("");
    return GroupConcat("SELECT group_concat(e.localName, ?) AS names FROM Entity e WHERE e.id IN (" + list + ")",
                       separator, String::NullString());
}

XString CEntityRepository::GetEntityFieldNamesByIdsCsv(std::set<long>& ids, XString separator)
{
    const std::string list = IdList(ids);
    if (list.empty())
        return XString("");
    // The left join keeps an entity without fields as a row whose f.name is null, and group_concat
    // skips nulls, so such an entity adds neither a name nor a separator.
    return GroupConcat("SELECT group_concat(f.name, ?) AS names FROM Entity e LEFT JOIN Field f ON f.entity_id = e.id "
                       "WHERE e.id IN (" +
                           list + ")",
                       separator, String::NullString());
}

XString CEntityRepository::GetEntityAliasesByIdsCsv(std::set<long>& ids, XString separator)
{
    const std::string list = IdList(ids);
    if (list.empty())
        return XString("");
    // An association has two ends, so two queries are needed: the owner alias is read where the
    // entity is the target, the inverse alias where it is the source. For an association from 1 to
    // 2, the ids {2} give its owner alias only, and {1, 2} give both.
    XString owners = GroupConcat("SELECT group_concat(a.ownerAlias, ?) AS names FROM Entity e LEFT JOIN Association a "
                                 "ON a.toEntity_id = e.id WHERE e.id IN (" +
                                     list + ")",
                                 separator, String::NullString());
    XString inverses = GroupConcat("SELECT group_concat(a.inverseAlias, ?) AS names FROM Entity e LEFT JOIN "
                                   "Association a ON a.fromEntity_id = e.id WHERE e.id IN (" +
                                       list + ")",
                                   separator, String::NullString());
    return AppendWithSeparator(NotNull(owners), NotNull(inverses), separator);
}

XString CEntityRepository::GetEntityFieldNamesAndAliasesByIdsCsv(std::set<long>& ids, XString separator)
{
    if (ids.empty())
        return XString("");
    // Field names come first and aliases after them. Joining onto an empty text here adds no
    // separator, so the result starts directly with the first name.
    XString result = AppendWithSeparator(XString(""), NotNull(GetEntityFieldNamesByIdsCsv(ids, separator)), separator);
    return AppendWithSeparator(result, NotNull(GetEntityAliasesByIdsCsv(ids, separator)), separator);
}

XString CEntityRepository::GetEntityParentsNameByIdCsv(long id, XString separator)
{
    const XString key = XString::FromLong(id);
    // Without DISTINCT, a target reached by two associations is listed twice, and an association
    // of the entity with itself lists the entity's own name.
    XString targets = GroupConcat("SELECT group_concat(ep.localName, ?) AS names FROM Entity e LEFT JOIN Association a "
                                  "ON a.fromEntity_id = e.id LEFT JOIN Entity ep ON ep.id = a.toEntity_id "
                                  "WHERE e.id = ?",
                                  separator, key);
    // The base entity is two links away: the InheritanceChild row of this entity leads to an
    // InheritanceParent row, which holds the base entity's id.
    XString bases = GroupConcat("SELECT group_concat(ep.localName, ?) AS names FROM Entity e LEFT JOIN "
                                "InheritanceChild ich ON ich.childEntity_id = e.id LEFT JOIN InheritanceParent ip "
                                "ON ip.id = ich.inheritanceParent_id LEFT JOIN Entity ep ON ep.id = ip.baseEntity_id "
                                "WHERE e.id = ?",
                                separator, key);
    return AppendWithSeparator(NotNull(targets), NotNull(bases), separator);
}

// Mirrors GetEntityParentsNameByIdCsv with both relations followed backward, and repeats a name in
// the same way when several associations come from one entity.
XString CEntityRepository::GetEntityChildsNameByIdCsv(long id, XString separator)
{
    const XString key = XString::FromLong(id);
    XString sources = GroupConcat("SELECT group_concat(ech.localName, ?) AS names FROM Entity e LEFT JOIN Association "
                                  "a ON a.toEntity_id = e.id LEFT JOIN Entity ech ON ech.id = a.fromEntity_id "
                                  "WHERE e.id = ?",
                                  separator, key);
    // Starts from the InheritanceParent rows that name this entity as base and goes down to their
    // children. Only direct children are reached, not the entities derived from those.
    XString derived = GroupConcat("SELECT group_concat(ech.localName, ?) AS names FROM Entity e LEFT JOIN "
                                  "InheritanceParent ip ON ip.baseEntity_id = e.id LEFT JOIN InheritanceChild ich "
                                  "ON ich.inheritanceParent_id = ip.id LEFT JOIN Entity ech ON ech.id = "
                                  "ich.childEntity_id WHERE e.id = ?",
                                  separator, key);
    return AppendWithSeparator(NotNull(sources), NotNull(derived), separator);
}
} // namespace OrmModel
