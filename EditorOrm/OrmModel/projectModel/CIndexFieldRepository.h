#pragma once

// The repository of the table IndexField.

#include "EditorOrm/OrmModel/projectModel/CIndexFieldBaseRepository.h"

namespace OrmModel
{
class CIndexFieldRepository : public BaseObjects::CIndexFieldBaseRepository
{
};
} // namespace OrmModel
