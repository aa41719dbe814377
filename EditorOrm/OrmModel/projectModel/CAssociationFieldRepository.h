#pragma once

// The repository of the table AssociationField.

#include "EditorOrm/OrmModel/projectModel/CAssociationFieldBaseRepository.h"

namespace OrmModel
{
class CAssociationFieldRepository : public BaseObjects::CAssociationFieldBaseRepository
{
};
} // namespace OrmModel
