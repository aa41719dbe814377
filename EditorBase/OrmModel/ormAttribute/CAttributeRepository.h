#pragma once

// The repository of the table Attribute.

#include "EditorBase/OrmModel/ormAttribute/CAttributeBaseRepository.h"

namespace OrmModel
{
class CAttributeRepository : public BaseObjects::CAttributeBaseRepository
{
};
} // namespace OrmModel
