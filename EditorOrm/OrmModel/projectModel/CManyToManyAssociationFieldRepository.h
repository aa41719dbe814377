#pragma once

// The repository of the table ManyToManyAssociationField.

#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationFieldBaseRepository.h"

namespace OrmModel
{
class CManyToManyAssociationFieldRepository : public BaseObjects::CManyToManyAssociationFieldBaseRepository
{
};
} // namespace OrmModel
