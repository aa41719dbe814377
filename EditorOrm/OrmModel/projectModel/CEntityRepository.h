#pragma once

// The repository of the table Entity: find-or-create by namespace-qualified name, free names, the
// name check, the inheritance chain upward, the primary-key test and the load-order lists.

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/namespacedRepository.h"

#include <set>
#include <string>

namespace OrmModel
{
class CEntityRepository : public CNamespacedRepository<BaseObjects::CEntityBaseRepository, CEntity, CEntityRepository,
                                                       XEntity, XEntityArray>
{
    friend class INamespaceSearchable<CEntityRepository, XEntity, XEntityArray>;

public:
    XEntity SearchForEntity(XProject project, XModule module, XString name, ObjectNamespaceSearch mode);
    // A new entity in the module under the first free name of the row name, name2, ...
    XEntity CreateUnique(XModule module, XString name);
    bool CheckNameUniqueness(long projectId, long entityId, const XString& name);
    long GetProjectId(long entityId);
    // The entity, then its base entity, and so on up; a cycle ends at the first entity seen again.
    XEntityArray GetBaseEntitiesAndSelf(long entityId);
    bool HasPrimaryKeyField(long entityId);
    bool HasPrimaryKeyField(XEntity entity);
    // The module's entities outside regions, or the region's, by load order (nulls first), then id.
    XEntityArray GetEntitiesOrderedByLoadOrder(XModule module, XRegion region);

    // Names that belong to entities as one text joined by the separator, each list computed by
    // the store in one aggregate query; an empty id set runs no query and gives the empty text.
    XString GetEntityNamesByIdsCsv(std::set<long>& ids, XString separator);
    XString GetEntityFieldNamesByIdsCsv(std::set<long>& ids, XString separator);
    // Owner aliases of the associations that point to the entities, then inverse aliases of
    // those that start from them.
    XString GetEntityAliasesByIdsCsv(std::set<long>& ids, XString separator);
    XString GetEntityFieldNamesAndAliasesByIdsCsv(std::set<long>& ids, XString separator);
    // The entities the entity's associations point to, then its base entity.
    XString GetEntityParentsNameByIdCsv(long id, XString separator);
    // The entities whose associations point to the entity, then its derived entities.
    XString GetEntityChildsNameByIdCsv(long id, XString separator);

private:
    XString GroupConcat(const std::string& sql, const XString& separator, const XString& id);
};
} // namespace OrmModel
