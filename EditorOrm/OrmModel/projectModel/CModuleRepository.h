#pragma once

// The repository of the table Module: find-or-create by name within a project, free names, the
// project's temporary module "tmp", the name check and the objects lying directly in a module.

#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CModuleBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CModuleRepository : public CNotifyDeleteRepository<BaseObjects::CModuleBaseRepository, CModule>
{
public:
    // The project's module of that name (ASCII case ignored), else a new persisted one with
    // that name and local name.
    XModule GetOrCreate(XProject project, XString name);
    // A new module under the first free name of the row name, name2, name3, ...
    XModule CreateUnique(XProject project, XString name);
    // The module "tmp"; created only when the flag is true, else an empty handle when missing.
    XModule GetTemporaryModule(XProject project, bool create);
    // The module's project_id, 0x7FFFFFFE when there is no such row.
    long GetProjectId(long moduleId);
    bool CheckNameUniqueness(long parentId, long moduleId, const XString& name);
    // Modules of the project with both an import/export format and path.
    long GetNumberOfModulesWithExportSettings(long projectId);
    // The module's objects that lie in no region, by id.
    XEntityArray GetDirectModuleEntities(long moduleId);
    XEntityArray GetDirectModuleEntities(XModule module);
    XCollectionArray GetDirectModuleCollections(long moduleId);
    XCollectionArray GetDirectModuleCollections(XModule module);
    XUniversalObjectArray GetDirectModuleUniversalObjects(long moduleId);
    XUniversalObjectArray GetDirectModuleUniversalObjects(XModule module);
};
} // namespace OrmModel
