#pragma once

// The repository of the table Collection: find-or-create by namespace-qualified name, free names,
// the name check, the owner project of a collection and whether it holds an entity.

#include "EditorBase/OrmModel/Behaviors/iNamespaceSearchable.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CCollectionRepository : public CNotifyDeleteRepository<BaseObjects::CCollectionBaseRepository, CCollection>,
                              private INamespaceSearchable<CCollectionRepository, XCollection, XCollectionArray>
{
    friend class INamespaceSearchable<CCollectionRepository, XCollection, XCollectionArray>;

public:
    CCollectionRepository();

    XCollection GetOrCreate(XProject project, XModule module, XString name, ObjectNamespaceSearch mode,
                            bool temporaryModule);
    // By full name; a missing collection goes into the project's "tmp".
    XCollection GetOrCreate(XProject project, XString name);
    // By full name in the module's project; a missing collection goes into the module.
    XCollection GetOrCreate(XModule module, XString name);
    // A new collection in the module under the first name of the row name, name2, ... that no
    // collection of the project has.
    XCollection CreateUnique(XModule module, XString name);
    bool CheckNameUniqueness(long projectId, long collectionId, const XString& name);
    long GetProjectId(long collectionId);
    bool ExistsCollectionEntity(long collectionId, long entityId);
};
} // namespace OrmModel
