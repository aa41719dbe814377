#pragma once

// The repository of the table Association.

#include "EditorOrm/OrmModel/projectModel/CAssociationBaseRepository.h"

namespace OrmModel
{
class CAssociationRepository : public BaseObjects::CAssociationBaseRepository
{
};
} // namespace OrmModel
