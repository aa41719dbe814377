#pragma once

// The repository of the table EmbeddedCollection.

#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollectionBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CEmbeddedCollectionRepository
    : public CNotifyDeleteRepository<BaseObjects::CEmbeddedCollectionBaseRepository, CEmbeddedCollection>
{
};
} // namespace OrmModel
