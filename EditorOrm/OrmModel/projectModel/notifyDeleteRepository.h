#pragma once

// The pre-remove hook shared by the hand-written repositories of the project model: the uid
// of every removed object is recorded in DeletedObject with the object's owner project.

#include "EditorBase/OrmModel/Behaviors/iNotifyDeleteRepository.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

namespace OrmModel
{
template <class TBaseRepository, class TObject>
class CNotifyDeleteRepository : public TBaseRepository, public Logic::INotifyDeleteRepository
{
public:
    void onPreRemove(Velkor::Orm::IOrmObject* object) const override
    {
        Velkor::SmartObject3::CSingleContainer<TObject, Velkor::SmartObject3::CMemoryManagerGraphImpl,
                                               Velkor::Orm::IOrmObject>
            handle;
        handle.Attach(object);
        onOrmObjectDelete(TBaseRepository::GetEntityManager(), handle->GetUid(), handle->GetVirtualOwnerProject());
    }
};
} // namespace OrmModel
