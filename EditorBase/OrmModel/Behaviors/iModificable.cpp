/*
 * Routes the instance call to the static one, which refuses a null project and does nothing while
 * the project is already marked.
 */
#include "EditorBase/OrmModel/Behaviors/iModificable.h"

#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

namespace Logic
{
void IModelObjectModificable::onOrmObjectModified(OrmModel::CProject* project)
{
    onOrmObjectModifiedStatic(project);
}

void IModelObjectModificable::onOrmObjectModifiedStatic(OrmModel::CProject* project)
{
    if (!VK_CHECK(project != nullptr, "onOrmObjectModifiedStatic"))
        return;
    if (project->GetTmpModifiedFlag() != 0)
        return;
    // Set before Persist, so the project handed over already carries the mark.
    project->SetTmpModifiedFlag(1);
    project->GetOwnerEntityManagerRef().Persist(project);
}
} // namespace Logic
