#pragma once

// The repository of the table Project.

#include "EditorOrm/OrmModel/projectModel/CProjectBaseRepository.h"

namespace OrmModel
{
class CProjectRepository : public BaseObjects::CProjectBaseRepository
{
};
} // namespace OrmModel
