#pragma once

// The repository of the table ApplicationSetting: name and value pairs of a project
// configuration.

#include "EditorOrm/OrmModel/projectConfiguration/CApplicationSettingBaseRepository.h"

namespace OrmModel
{
class CApplicationSettingRepository : public BaseObjects::CApplicationSettingBaseRepository
{
public:
    // The configuration's setting of that name, exactly as given, else a new persisted one.
    XApplicationSetting GetOrCreate(XProjectCfg configuration, XString name);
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
