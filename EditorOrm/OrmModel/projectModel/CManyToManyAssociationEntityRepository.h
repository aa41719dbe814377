#pragma once

// The repository of the table ManyToManyAssociationEntity.

#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntityBaseRepository.h"

namespace OrmModel
{
class CManyToManyAssociationEntityRepository : public BaseObjects::CManyToManyAssociationEntityBaseRepository
{
};
} // namespace OrmModel
