#pragma once

// The model class of a row of the table ApplicationSetting.

#include "EditorOrm/OrmModel/projectConfiguration/CBaseApplicationSetting.h"

namespace OrmModel
{
class CApplicationSetting : public BaseObjects::CBaseApplicationSetting
{
};
} // namespace OrmModel
