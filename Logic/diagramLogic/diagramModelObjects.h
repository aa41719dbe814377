#pragma once

// Model-object look-ups of the diagram load: objects by type and UID (one query for a set of
// UIDs), and the UIDs of a project's deleted objects, read and cleared.

#include "vkLibraries/vkOrm/interfaces/ormForward.h"
#include "vkLibraries/vkOrm/interfaces/ormHandles.h"
#include "vkLibraries/vkOrm/interfaces/ormTypes.h"

#include <list>
#include <set>

namespace Logic
{
namespace DiagramModelObjects
{
// The object of the table with that UID (empty when there is none); a loaded object is
// returned from the identity map.
Velkor::Orm::XOrmObjectBase GetModelObjectByTypeAndUid(Velkor::Orm::IOrmEntityManager& entityManager,
                                                       Velkor::Orm::StaticObjectType type, long uid);
// All objects of the table whose UIDs are in the set, with one query.
Velkor::Orm::XOrmObjectBaseArray GetModelObjectsByTypeAndUids(Velkor::Orm::IOrmEntityManager& entityManager,
                                                              Velkor::Orm::StaticObjectType type,
                                                              const std::set<long>& uids);
// Appends the UIDs recorded as deleted for the project, in the order of their records, then
// removes the records.
void GetAndClearListOfDeletedObjectUids(Velkor::Orm::IOrmEntityManager& entityManager, std::list<long>& uids,
                                        long projectId);
} // namespace DiagramModelObjects
} // namespace Logic
