#pragma once

// The repository of the table AssociationCollection.

#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollectionBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CAssociationCollectionRepository
    : public CNotifyDeleteRepository<BaseObjects::CAssociationCollectionBaseRepository, CAssociationCollection>
{
};
} // namespace OrmModel
