#pragma once

// The repository of the table ManyToManyAssociation.

#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CManyToManyAssociationRepository
    : public CNotifyDeleteRepository<BaseObjects::CManyToManyAssociationBaseRepository, CManyToManyAssociation>
{
};
} // namespace OrmModel
