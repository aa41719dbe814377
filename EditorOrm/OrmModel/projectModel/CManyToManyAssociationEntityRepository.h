#pragma once

// The repository of the table ManyToManyAssociationEntity.

#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntityBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CManyToManyAssociationEntityRepository
    : public CNotifyDeleteRepository<BaseObjects::CManyToManyAssociationEntityBaseRepository,
                                     CManyToManyAssociationEntity>
{
};
} // namespace OrmModel
