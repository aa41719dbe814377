#pragma once

// The repository of the table DeletedObject.

#include "EditorBase/OrmModel/CDeletedObjectBaseRepository.h"

namespace OrmModel
{
class CDeletedObjectRepository : public BaseObjects::CDeletedObjectBaseRepository
{
};
} // namespace OrmModel
