#pragma once

// The repository of the table Collection: find-or-create by namespace-qualified name, free names,
// the name check, the owner project of a collection and whether it holds an entity.

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/namespacedRepository.h"

namespace OrmModel
{
class CCollectionRepository : public CNamespacedRepository<BaseObjects::CCollectionBaseRepository, CCollection,
                                                           CCollectionRepository, XCollection, XCollectionArray>
{
    friend class INamespaceSearchable<CCollectionRepository, XCollection, XCollectionArray>;

public:
    // A new collection in the module under the first name of the row name, name2, ... that no
    // collection of the project has.
    XCollection CreateUnique(XModule module, XString name);
    bool CheckNameUniqueness(long projectId, long collectionId, const XString& name);
    long GetProjectId(long collectionId);
    bool ExistsCollectionEntity(long collectionId, long entityId);
};
} // namespace OrmModel
