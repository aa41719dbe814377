#pragma once

// The repository of the table EmbeddedCollection.

#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollectionBaseRepository.h"

namespace OrmModel
{
class CEmbeddedCollectionRepository : public BaseObjects::CEmbeddedCollectionBaseRepository
{
};
} // namespace OrmModel
