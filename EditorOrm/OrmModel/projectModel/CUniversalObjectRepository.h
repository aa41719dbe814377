#pragma once

// The repository of the table UniversalObject.

#include "EditorOrm/OrmModel/projectModel/CUniversalObjectBaseRepository.h"

namespace OrmModel
{
class CUniversalObjectRepository : public BaseObjects::CUniversalObjectBaseRepository
{
};
} // namespace OrmModel
