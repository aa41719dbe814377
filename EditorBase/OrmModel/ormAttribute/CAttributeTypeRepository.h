#pragma once

// The repository of the table AttributeType.

#include "EditorBase/OrmModel/ormAttribute/CAttributeTypeBaseRepository.h"

namespace OrmModel
{
class CAttributeTypeRepository : public BaseObjects::CAttributeTypeBaseRepository
{
};
} // namespace OrmModel
