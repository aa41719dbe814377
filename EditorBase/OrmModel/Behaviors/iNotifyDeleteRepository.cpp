#include "EditorBase/OrmModel/Behaviors/iNotifyDeleteRepository.h"

#include "EditorBase/OrmModel/Behaviors/iModificable.h"
#include "EditorBase/OrmModel/CDeletedObject.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueue.h"

namespace Logic
{
void INotifyDeleteRepository::onOrmObjectDelete(Velkor::Orm::IOrmEntityManager& manager, long uid,
                                                OrmModel::XProject project)
{
    // A record belongs to its project and goes with it: nothing is recorded for an object
    // without a project, nor while the project itself is being removed.
    if (project.IsEmpty() || manager.GetObjectState(project.GetPtr()) == Velkor::Orm::ObjectStateDelete)
        return;
    OrmModel::XDeletedObject record;
    record->SetOwnerProject(project);
    record->SetObjectUid(static_cast<int>(uid));
    manager.Persist(record.GetPtr());
    IModelObjectModificable::onOrmObjectModifiedStatic(project.GetPtr());
}
} // namespace Logic
