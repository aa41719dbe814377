#pragma once

// The model class of a row of the table Field.

#include "EditorOrm/OrmModel/projectModel/CBaseField.h"

namespace OrmModel
{
class CField : public BaseObjects::CBaseField
{
};
} // namespace OrmModel
