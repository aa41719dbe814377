#pragma once

// The repository of the table Embedded.

#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CEmbeddedRepository : public CNotifyDeleteRepository<BaseObjects::CEmbeddedBaseRepository, CEmbedded>
{
};
} // namespace OrmModel
