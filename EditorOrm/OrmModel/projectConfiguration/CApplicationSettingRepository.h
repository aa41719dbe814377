#pragma once

// The repository of the table ApplicationSetting: name and value pairs of a project
// configuration.

#include "EditorOrm/OrmModel/projectConfiguration/CApplicationSettingBaseRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/configurationRowRepository.h"

namespace OrmModel
{
class CApplicationSettingRepository : public CConfigurationRowRepository<BaseObjects::CApplicationSettingBaseRepository,
                                                                         CApplicationSetting, XApplicationSetting>
{
public:
    // GetOrCreate takes the name exactly as given.
    // CProjectCfgRepository::GetConfigurationValueForProjectAndName.
    XString GetValue(long projectCfgId, XString name, XString defaultValue);
    // Stores the value under the name, with "/" put in front when it has none.
    void SaveSettingValue(XProjectCfg configuration, const XString& name, const XString& value, bool flush);
    void SaveSettingValue(XProjectCfg configuration, const XString& a, const XString& b, const XString& value,
                          bool flush);
    void SaveSettingValue(XProjectCfg configuration, const XString& a, const XString& b, const XString& c,
                          const XString& value, bool flush);
    // Removes every setting of the configuration with that id, then flushes.
    void ClearAll(long projectCfgId);
};
} // namespace OrmModel
