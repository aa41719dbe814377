#pragma once

// The repository of the table Field.

#include "EditorOrm/OrmModel/projectModel/CFieldBaseRepository.h"

namespace OrmModel
{
class CFieldRepository : public BaseObjects::CFieldBaseRepository
{
};
} // namespace OrmModel
