#pragma once

// The repository of the table AssociationPolymorph.

#include "EditorOrm/OrmModel/projectModel/CAssociationPolymorphBaseRepository.h"

namespace OrmModel
{
class CAssociationPolymorphRepository : public BaseObjects::CAssociationPolymorphBaseRepository
{
};
} // namespace OrmModel
