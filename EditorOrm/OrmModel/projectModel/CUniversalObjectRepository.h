#pragma once

// The repository of the table UniversalObject.

#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObjectBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CUniversalObjectRepository
    : public CNotifyDeleteRepository<BaseObjects::CUniversalObjectBaseRepository, CUniversalObject>
{
};
} // namespace OrmModel
