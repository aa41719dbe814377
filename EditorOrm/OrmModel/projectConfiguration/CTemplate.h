#pragma once

// The model class of a row of the table Template.

#include "EditorOrm/OrmModel/projectConfiguration/CBaseTemplate.h"

namespace OrmModel
{
class CTemplate : public BaseObjects::CBaseTemplate
{
};
} // namespace OrmModel
