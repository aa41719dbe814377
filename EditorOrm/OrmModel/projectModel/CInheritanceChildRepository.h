#pragma once

// The repository of the table InheritanceChild.

#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChildBaseRepository.h"
#include "EditorOrm/OrmModel/projectModel/notifyDeleteRepository.h"

namespace OrmModel
{
class CInheritanceChildRepository
    : public CNotifyDeleteRepository<BaseObjects::CInheritanceChildBaseRepository, CInheritanceChild>
{
};
} // namespace OrmModel
