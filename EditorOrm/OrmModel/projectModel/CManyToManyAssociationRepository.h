#pragma once

// The repository of the table ManyToManyAssociation.

#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationBaseRepository.h"

namespace OrmModel
{
class CManyToManyAssociationRepository : public BaseObjects::CManyToManyAssociationBaseRepository
{
};
} // namespace OrmModel
