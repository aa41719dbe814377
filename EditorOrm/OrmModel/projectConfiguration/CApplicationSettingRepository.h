#pragma once

// The repository of the table ApplicationSetting.

#include "EditorOrm/OrmModel/projectConfiguration/CApplicationSettingBaseRepository.h"

namespace OrmModel
{
class CApplicationSettingRepository : public BaseObjects::CApplicationSettingBaseRepository
{
};
} // namespace OrmModel
