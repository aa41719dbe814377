#pragma once

// The repository of the table Association.

#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CAssociationRepository : public CNotifyDeleteRepository<BaseObjects::CAssociationBaseRepository, CAssociation>
{
};
} // namespace OrmModel
