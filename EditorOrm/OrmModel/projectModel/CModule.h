#pragma once

// The model class of a row of the table Module.

#include "EditorOrm/OrmModel/projectModel/CBaseModule.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseModule>;
extern template class CAttributableModelObject<BaseObjects::CBaseModule>;

class CModule : public CAttributableModelObject<BaseObjects::CBaseModule>
{
public:
    // Sets the owner project and then the project link, both to the project.
    void SetProject(XProject project);

    // The module's objects that lie in no region of it.
    XEntityArray GetEntitiesInModule();
    XCollectionArray GetCollectionsInModule();
    XUniversalObjectArray GetUniversalObjectsInModule();

    // The module's own file: the project folder joined with relativeStoragePath. Raises when
    // the joined path leaves the project folder.
    Velkor::CFilePath GetAbsoluteStoragePath();
    // The folder the module's export path is relative to: that of its file, else the project's.
    Velkor::CFilePath GetAbsoluteParentExportPath();
    // relativeImportExportPath, absolute or under the parent export path.
    Velkor::CFilePath GetAbsoluteExportPath();
    // relativeStoragePath := the path relative to the project folder (null for an empty path).
    void SetAbsoluteStoragePath(Velkor::CFilePath path);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    // The namespace this object's local namespace hangs under.
    virtual XString GetParentNamespace();
    XString GetOrmObjectIdentification() override;
    void onObjectDuplicated() override;

protected:
    TenmNamespaceHookOrder GetNamespaceHookOrder() const override { return enmNamespaceHookBeforeModifiedMark; }
    void ApplyNamespaceLogic(int action) override;
};
} // namespace OrmModel
