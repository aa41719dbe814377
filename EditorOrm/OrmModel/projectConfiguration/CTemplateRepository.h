#pragma once

// The repository of the table Template.

#include "EditorOrm/OrmModel/projectConfiguration/CTemplateBaseRepository.h"

namespace OrmModel
{
class CTemplateRepository : public BaseObjects::CTemplateBaseRepository
{
};
} // namespace OrmModel
