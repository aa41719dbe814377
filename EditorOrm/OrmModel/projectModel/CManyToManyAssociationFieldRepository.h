#pragma once

// The repository of the table ManyToManyAssociationField.

#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationFieldBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CManyToManyAssociationFieldRepository
    : public CNotifyDeleteRepository<BaseObjects::CManyToManyAssociationFieldBaseRepository,
                                     CManyToManyAssociationField>
{
};
} // namespace OrmModel
