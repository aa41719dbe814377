#pragma once

// The repository of the table Index.

#include "EditorOrm/OrmModel/projectModel/CIndexBaseRepository.h"

namespace OrmModel
{
class CIndexRepository : public BaseObjects::CIndexBaseRepository
{
};
} // namespace OrmModel
