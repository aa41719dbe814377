#pragma once

// The repository of the table AssociationCollection.

#include "EditorOrm/OrmModel/projectModel/CAssociationCollectionBaseRepository.h"

namespace OrmModel
{
class CAssociationCollectionRepository : public BaseObjects::CAssociationCollectionBaseRepository
{
};
} // namespace OrmModel
