/*
 * Models the project itself: it hands out load-order numbers to entities, gives the folder that
 * the modules' relative paths start from, and has the project configuration as its model parent.
 */
#include "EditorOrm/OrmModel/projectModel/CProject.h"

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "vkCore/vkString/nullInteger.h"

namespace OrmModel
{
CProject::CProject()
{
    SetTmpDirtyFlag(0);
    SetTmpModifiedFlag(0);
}

int CProject::GetAndIncreaseEntityOrder()
{
    int counter = GetInnerEntityCounter();
    // A null counter first returns 1 and stores 2; the next call returns 2 and stores 3.
    if (counter == Velkor::kNullInteger)
        counter = 1;
    SetInnerEntityCounter(counter + 1);
    return counter;
}

Velkor::CFilePath CProject::GetRootDirectory() const
{
    return Velkor::CFilePath(GetFullFileName()).GetPath();
}

Velkor::Orm::XOrmObjectBase CProject::GetModelDirectParent()
{
    return Detail::AsObjectHandle(GetProjectCfg(false));
}

XString CProject::GetOrmObjectIdentification()
{
    return VK_MODEL_IDENTIFICATION("Project", GetName());
}
} // namespace OrmModel
