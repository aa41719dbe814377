#pragma once

// The repository of the table ScriptFile: the scripts of a project configuration, in the
// order in which they are evaluated.

#include "EditorOrm/OrmModel/projectConfiguration/CScriptFileBaseRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/configurationRowRepository.h"

#include <list>

namespace OrmModel
{
class CScriptFileRepository
    : public CConfigurationRowRepository<BaseObjects::CScriptFileBaseRepository, CScriptFile, XScriptFile>
{
public:
    typedef std::list<XString> TlistOfScriptFiles;

    // GetOrCreate takes the script's resolved path as its name.
    // The names of the configuration's scripts in the order they were stored.
    TlistOfScriptFiles GetListOfScriptFiles(XProjectCfg configuration);
    // The same by id; an unknown id raises "Invalid ProjectCfgId [%d]".
    TlistOfScriptFiles GetListOfScriptFiles(long configurationId);
};
} // namespace OrmModel
