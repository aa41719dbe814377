#pragma once

// The repository of the table ProjectCfg: the configuration of a project or of an entity's
// project, and the values of its application settings.

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfgBaseRepository.h"

namespace OrmModel
{
class CProjectCfgRepository : public BaseObjects::CProjectCfgBaseRepository
{
public:
    // 0x7FFFFFFE when there is no such project or it has no configuration.
    long GetProjectCfgIdFromProjectId(long projectId);
    long GetProjectCfgIdFromEntityId(long entityId);
    // Empty when there is none.
    XProjectCfg GetProjectCfgFromProjectId(long projectId);
    XProjectCfg GetProjectCfgFromEntityId(long entityId);
    // The stored value of the setting; the default when it is missing, null or empty.
    XString GetConfigurationValueForProjectAndName(long projectCfgId, XString name, XString defaultValue);
};
} // namespace OrmModel
