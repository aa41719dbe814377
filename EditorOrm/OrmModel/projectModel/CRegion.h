#pragma once

// The model class of a row of the table Region.

#include "EditorOrm/OrmModel/projectModel/CBaseRegion.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseRegion>;
extern template class CAttributableModelObject<BaseObjects::CBaseRegion>;

class CRegion : public CAttributableModelObject<BaseObjects::CBaseRegion>
{
public:
    // Gives the object the parent's owner project, then sets the link.
    void SetModule(XModule module);

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    // The namespace this object's local namespace hangs under.
    virtual XString GetParentNamespace();
    XString GetOrmObjectIdentification() override;
    // relativeImportExportPath when it is absolute, else joined to the parent export path.
    Velkor::CFilePath GetAbsoluteExportPath();
    // The owner region's export path, else the module's.
    Velkor::CFilePath GetAbsoluteParentExportPath();
    void onObjectDuplicated() override;

protected:
    TenmNamespaceHookOrder GetNamespaceHookOrder() const override { return enmNamespaceHookBeforeModifiedMark; }
    void ApplyNamespaceLogic(int action) override;
};
} // namespace OrmModel
