#pragma once

// Records, in the internal table DeletedObject, the uid of every model object removed through
// a repository's pre-remove hook.

#include "EditorBase/OrmModel/ormModelHandles.h"

namespace Logic
{
class INotifyDeleteRepository
{
public:
    static void onOrmObjectDelete(Velkor::Orm::IOrmEntityManager& manager, long uid, OrmModel::XProject project);

protected:
    ~INotifyDeleteRepository() = default;
};
} // namespace Logic
