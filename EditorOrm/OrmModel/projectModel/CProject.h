#pragma once

// The model class of a row of the table Project.

#include "EditorOrm/OrmModel/projectModel/CBaseProject.h"
#include "EditorOrm/OrmModel/projectModel/modelObjectFrame.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

namespace OrmModel
{
extern template class CModelObjectFrame<BaseObjects::CBaseProject>;
extern template class CAttributableModelObject<BaseObjects::CBaseProject>;

class CProject : public CAttributableModelObject<BaseObjects::CBaseProject>
{
public:
    CProject();

    // The next load order of the project's entities: the counter (null counting as 1); the
    // counter plus one is stored in the object.
    int GetAndIncreaseEntityOrder();
    // The folder of the project file.
    Velkor::CFilePath GetRootDirectory() const;

    Velkor::Orm::XOrmObjectBase GetModelDirectParent() override;
    XString GetOrmObjectIdentification() override;
};
} // namespace OrmModel
